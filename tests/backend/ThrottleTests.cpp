#include "BackendTest.h"
#include "RawHttp.h"
#include "backend/core/Throttle.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

constexpr int RateReached = 1009;
constexpr int Locked = 1111;
constexpr int WrongPassword = 1112;
constexpr int UnknownCode = 5001;

/// The backend's bounds on what callers may repeat, from addresses of their own.
class BackendBounds : public BackendTest {
protected:
    /// A guest's account made from that loopback address; returns the answer's code.
    int CreateFrom(const std::string& address) {
        const std::string body =
            Json{{"appId", AppId}, {"credentials", {{{"credentialType", 1}, {"credentialKey", NewDeviceKey()}}}}}
                .dump();
        RawConnection connection(PortOf(Backend->Url()), address.c_str());
        connection.Send(RequestHead("POST", "/Identity?Action=CreateAccount", std::ssize(body)) + body);
        const RawConnection::Answer answer = connection.Read();
        EXPECT_EQ(answer.status, 200) << address;
        return answer.status == 200 ? Code(Json::parse(answer.body)) : -1;
    }

    std::string NewDeviceKey() { return fmt::format("a device key of guest number {}", ++_devices); }

    Json Guess(const Guest& guest, const std::string& code) {
        return Post(guest, "/PromoCodes", "PromoCode", {{"PromoCode", code}});
    }

private:
    int _devices = 0;
};

TEST_F(BackendBounds, AFloodFromAFewNetworksLeavesTheBoundInAllToNewcomersFromOthers) {
    constexpr int InAll = 40;
    Reconfigure({{"NewAccountsInAll", {{"Free", InAll}, {"WindowSeconds", 900}}}});
    // Two addresses in each of three networks make accounts in turn, as fast as they may, until each is refused.
    const std::vector<std::string> flooders{"127.0.1.1", "127.0.1.2", "127.0.2.1",
                                            "127.0.2.2", "127.0.3.1", "127.0.3.2"};
    int made = 0;
    for (int refusedInARow = 0; refusedInARow < std::ssize(flooders);) {
        const bool isMade = CreateFrom(flooders[(made + refusedInARow) % flooders.size()]) == 0;
        made += isMade;
        refusedInARow = isMade ? 0 : refusedInARow + 1;
    }
    EXPECT_GT(made, 3 * 4) << "each network makes some";
    EXPECT_LT(made, InAll / 2) << "but leaves most of the bound to others";

    // A newcomer from any other network is let in while the bound holds any room.
    int newcomers = 0;
    while (newcomers < InAll && CreateFrom(fmt::format("127.0.{}.1", 10 + newcomers)) == 0) {
        ++newcomers;
        EXPECT_EQ(CreateFrom(flooders[newcomers % flooders.size()]), RateReached) << "a flooder stays refused";
    }
    EXPECT_EQ(made + newcomers, InAll) << "the bound in all is kept";
}

TEST_F(BackendBounds, EachCountOutlivesARestartAndEndsWithItsWindow) {
    Reconfigure({{"NewAccountsPerAddress", {{"Free", 2}, {"WindowSeconds", 3600}}},
                 {"NewAccountsInAll", {{"Free", 4}, {"WindowSeconds", 3600}}},
                 {"NewAccountsNetworkHeadroom", 1},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}},
                 {"PromoCodeGuessesPerAddress", {{"Free", 2}, {"WindowSeconds", 3600}}}});
    const Guest ann = NewGuest();
    NewGuest();
    Ok(AttachEmail(ann, "ann@example.org", "right"));
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "wrong")), WrongPassword);
    EXPECT_EQ(Code(Guess(ann, "NOPE1")), UnknownCode);
    EXPECT_EQ(Code(Guess(ann, "NOPE2")), UnknownCode);
    EXPECT_EQ(CreateFrom("127.0.5.1"), 0);
    EXPECT_EQ(CreateFrom("127.0.6.1"), 0);

    const auto expectAllRefused = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(CreateFrom("127.0.0.1"), RateReached) << "the address has made its accounts";
        EXPECT_EQ(CreateFrom("127.0.7.1"), RateReached) << "all addresses have made theirs";
        EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), Locked);
        EXPECT_EQ(Code(Guess(ann, "NOPE3")), RateReached);
    };
    expectAllRefused("before the restart");
    Backend->Restart();
    expectAllRefused("after the restart");

    Backend->AdvanceTime(1h);
    Backend->Restart();
    EXPECT_EQ(CreateFrom("127.0.0.1"), 0);
    EXPECT_EQ(CreateFrom("127.0.7.1"), 0);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), 0);
    EXPECT_EQ(Code(Guess(ann, "NOPE3")), UnknownCode);
}

TEST_F(BackendBounds, AFullThrottleForgetsTheQuietestKeyButNeverOneThatMustStillWait) {
    Reconfigure({{"MaxKeysPerThrottle", 3},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}}});
    const auto wrong = [&](const std::string& address) {
        Backend->AdvanceTime(1s);
        return Code(LoginByEmail(address, "wrong"));
    };
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword);
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword);
    EXPECT_EQ(wrong("locked@example.org"), Locked);
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword);
    for (int other = 0; other < 10; ++other) {
        EXPECT_EQ(wrong(fmt::format("other{}@example.org", other)), WrongPassword);
    }

    EXPECT_EQ(wrong("locked@example.org"), Locked) << "its lock has not run out";
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword) << "it was forgotten, and has its free attempts again";
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword);
    EXPECT_EQ(wrong("quiet@example.org"), Locked);
    Backend->AdvanceTime(600s);
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword) << "once its time is up";
}

TEST(NetworkOf, IsThe24OfAnIpv4AddressAndThe64OfAnIpv6One) {
    for (const auto& [address, network] :
         {std::pair("203.0.113.77", "203.0.113.0/24"), std::pair("::ffff:198.51.100.9", "198.51.100.0/24"),
          std::pair("2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"), std::pair("2001:db8:1:3::1", "2001:db8:1:3::/64")}) {
        EXPECT_EQ(backend::NetworkOf(address), network) << address;
    }
}

} // namespace
} // namespace glimmer::test
