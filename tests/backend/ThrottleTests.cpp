#include "BackendTest.h"
#include "RawHttp.h"
#include "backend/core/Budgets.h"
#include "backend/core/Database.h"
#include "backend/core/Throttle.h"

#include <fmt/format.h>

#include <fstream>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

// These codes come in the body of an answer. IdentityFrom expects HTTP status 200 for a refusal
// too, so only the code tells a bound that was reached from a success, which is 0. New accounts,
// reset mails and guesses past a bound get RateReached, while sign-ins get Locked.
constexpr int RateReached = 1009;
constexpr int Locked = 1111;
constexpr int WrongPassword = 1112;
constexpr int UnknownCode = 5001;

/// The backend's bounds on what callers may repeat, from addresses of their own.
class BackendBounds : public BackendTest {
protected:
    /// An identity action sent from that loopback address; returns the answer's code.
    int IdentityFrom(const std::string& address, const std::string& action, Json keys) {
        // The keys are taken by value, so the app's id is added to a copy and the caller's object
        // stays as it was.
        keys["appId"] = AppId;
        const std::string body = keys.dump();
        // The connection is bound to the given address, which is what the backend counts by. A
        // connection per call also means that nothing carries over from one request to the next
        // but what the backend itself remembers.
        RawConnection connection(PortOf(Backend->Url()), address.c_str());
        connection.Send(RequestHead("POST", "/Identity?Action=" + action, std::ssize(body)) + body);
        const RawConnection::Answer answer = connection.Read();
        EXPECT_EQ(answer.status, 200) << address;
        // An answer with another status fails the expectation above and gives -1, which equals
        // neither success nor one of the codes above, so the caller's own comparison fails as
        // well.
        return answer.status == 200 ? Code(Json::parse(answer.body)) : -1;
    }

    /// A guest's account made from that loopback address, with an e-mail address if one is given.
    int CreateFrom(const std::string& address, const std::string& email = {}) {
        // The key is new on each call, so a refusal cannot come from an account that exists
        // already. The e-mail credential, if there is one, has the password "right", which the
        // tests sign in with later.
        Json credentials{{{"credentialType", 1}, {"credentialKey", NewDeviceKey()}}};
        if (!email.empty()) {
            credentials.push_back({{"credentialType", 2}, {"credentialKey", email}, {"credentialValue", "right"}});
        }
        return IdentityFrom(address, "CreateAccount", {{"credentials", credentials}});
    }

    // Signs in from a chosen address, so that a test can tell a bound on the account from one on
    // the address or its network: the same e-mail address can be tried from several networks.
    int LoginFrom(const std::string& address, const std::string& email, const std::string& password) {
        return IdentityFrom(
            address, "Login",
            {{"credentials", {{"credentialType", 2}, {"credentialKey", email}, {"credentialValue", password}}}});
    }

    // The count goes up before it is used, so a test's first key ends in 1. The fixture is made
    // anew for each test, and the numbers start again with it.
    std::string NewDeviceKey() { return fmt::format("a device key of guest number {}", ++_devices); }

    // Returns the whole answer, which the caller passes to Code. It sends the code as it is given
    // and from no chosen address; the test of the bounds per network has a lambda of its own for
    // that.
    Json Guess(const Guest& guest, const std::string& code) {
        return Post(guest, "/PromoCodes", "PromoCode", {{"PromoCode", code}});
    }

    // Numbers the codes guessed in the test of the bounds per player and network, so that they run
    // NOPE1, NOPE2 and so on and none is guessed twice.
    int _guesses = 0;

private:
    int _devices = 0;
};

// Forty accounts are allowed in all, and six addresses in three networks try to take them. They
// must end with 13 to 19, and single addresses from fresh networks must get exactly what is left.
TEST_F(BackendBounds, AFloodFromAFewNetworksLeavesTheBoundInAllToNewcomersFromOthers) {
    constexpr int InAll = 40;
    Reconfigure({{"NewAccountsInAll", {{"Free", InAll}, {"WindowSeconds", 900}}}});
    // Two addresses in each of three networks make accounts in turn, as fast as they may, until each is refused.
    const std::vector<std::string> flooders{"127.0.1.1", "127.0.1.2", "127.0.2.1",
                                            "127.0.2.2", "127.0.3.1", "127.0.3.2"};
    int made = 0;
    // The index moves on by one after a refusal, so six refusals in a row ask six different
    // addresses. With 14 made, for example, the remainders are 2, 3, 4, 5, 0 and 1. An account
    // that is made sets the run back to zero, so the loop ends only when no flooder gets in any
    // more.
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
    // The sum also shows that refused attempts use up nothing: flooders were refused between the
    // newcomers, and the forty places still all went to accounts that were made.
    EXPECT_EQ(made + newcomers, InAll) << "the bound in all is kept";
}

TEST_F(BackendBounds, TheDeployedBoundInAllLeavesNewcomersRoomBesideOneGuestFromEachOfFourHundredNetworks) {
    // The bounds are read from the deployed configuration rather than written out here, so a
    // change of those three settings is put to this test. The file must hold all three of them.
    const Json deployed = Json::parse(ReadFile(backend::BackendOptions::DefaultConfigFolder() / "backend.json"));
    Reconfigure({{"NewAccountsPerAddress", deployed["NewAccountsPerAddress"]},
                 {"NewAccountsInAll", deployed["NewAccountsInAll"]},
                 {"NewAccountsNetworkHeadroom", deployed["NewAccountsNetworkHeadroom"]}});
    int made = 0;
    for (int network = 0; network < 400; ++network) {
        made += CreateFrom(fmt::format("127.{}.{}.1", 1 + network / 200, network % 200)) == 0;
    }
    EXPECT_EQ(made, 400);
    int newcomers = 0;
    for (int network = 0; network < 20; ++network) {
        // These twenty networks under 127.9 are apart from the four hundred, and come after them
        // without the clock being moved on, so they need room that the first ones left.
        newcomers += CreateFrom(fmt::format("127.9.{}.1", network)) == 0;
    }
    EXPECT_EQ(newcomers, 20);
}

// Three bounds overlap here: 3 guesses for an address, 4 for a player and 6 for a network. No
// address is used more than twice, so a refusal must come from the player's count or the
// network's, and the order of guesses shows which.
TEST_F(BackendBounds, PromotionCodeGuessesAreBoundPerPlayerAndPerNetworkWhateverTheAddresses) {
    Reconfigure({{"PromoCodeGuessesPerAddress", {{"Free", 3}, {"WindowSeconds", 600}}},
                 {"PromoCodeGuessesPerPlayer", {{"Free", 4}, {"WindowSeconds", 600}}},
                 {"PromoCodeGuessesPerNetwork", {{"Free", 6}, {"WindowSeconds", 600}}}});
    const auto guessFrom = [&](const Guest& guest, const std::string& address) {
        // The signature in the Session-Id header is made over this very body, so the body has to
        // be complete before the head is put together.
        const std::string body = BodyOf(guest, {{"PromoCode", "NOPE" + std::to_string(++_guesses)}});
        RawConnection connection(PortOf(Backend->Url()), address.c_str());
        connection.Send(RequestHead("POST", CommandUrl("/PromoCodes", "PromoCode"), std::ssize(body),
                                    "Session-Id: " + Sign(body) + "\r\n") +
                        body);
        return Code(Json::parse(connection.Read().body));
    };
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Guest carl = NewGuest();
    // Four guesses from four addresses use up Ann's own allowance, and four of the six that the
    // network has.
    for (const char* address : {"127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4"}) {
        EXPECT_EQ(guessFrom(ann, address), UnknownCode) << address;
    }
    EXPECT_EQ(guessFrom(ann, "127.0.1.5"), RateReached) << "the player has guessed enough, wherever from";
    // Bob's guess is the network's fifth and Carl's its sixth. Ann's refused guess before them was
    // not counted, or Carl's would already be refused.
    EXPECT_EQ(guessFrom(bob, "127.0.1.5"), UnknownCode);
    EXPECT_EQ(guessFrom(carl, "127.0.1.6"), UnknownCode);
    EXPECT_EQ(guessFrom(carl, "127.0.1.7"), RateReached) << "the network has guessed enough, whoever guesses";
    // Bob has made only one guess that counted, so it is the network that refuses him here.
    EXPECT_EQ(guessFrom(bob, "127.0.1.8"), RateReached);
    EXPECT_EQ(guessFrom(carl, "127.0.2.1"), UnknownCode) << "another network is served";

    // After the restart Ann guesses from a network not used before, which leaves only her own
    // count to refuse her. Bob is well within his, which leaves only the network's.
    Backend->Restart();
    EXPECT_EQ(guessFrom(ann, "127.0.3.1"), RateReached) << "the player's count outlives a restart";
    EXPECT_EQ(guessFrom(bob, "127.0.1.9"), RateReached) << "and so does the network's";
    // The 600 seconds are the length of all three windows. Ann then guesses from the network that
    // was full, so one answer shows that her count and the network's have both ended.
    Backend->AdvanceTime(600s);
    EXPECT_EQ(guessFrom(ann, "127.0.1.9"), UnknownCode);
}

// Anyone may ask for a reset mail to any address, so the mails are bound per network as well: a caller who takes a
// new address for each mail sends no more of them than the network may.
TEST_F(BackendBounds, ResetMailsAreBoundPerNetworkWhateverTheAddresses) {
    Reconfigure({{"ResetMailsPerAddress", {{"Count", 2}, {"Seconds", 3600}}},
                 {"ResetMailsPerNetwork", {{"Count", 3}, {"Seconds", 3600}}}});
    int recipients = 0;
    const auto askFrom = [&](const std::string& address) {
        return IdentityFrom(address, "ResetPassword", {{"email", fmt::format("n{}@example.org", ++recipients)}});
    };
    EXPECT_EQ(askFrom("127.0.1.1"), 0);
    EXPECT_EQ(askFrom("127.0.1.1"), 0);
    EXPECT_EQ(askFrom("127.0.1.1"), RateReached) << "the address has asked enough";
    // This is the network's third mail, since the refused one before it did not count. The next
    // address has asked for none itself, so its refusal is the network's.
    EXPECT_EQ(askFrom("127.0.1.2"), 0);
    EXPECT_EQ(askFrom("127.0.1.3"), RateReached) << "the network has asked enough, from whichever address";
    EXPECT_EQ(askFrom("127.0.2.1"), 0) << "another network is served";

    Backend->Restart();
    EXPECT_EQ(askFrom("127.0.1.4"), RateReached) << "the network's count outlives a restart";
    Backend->AdvanceTime(3600s);
    EXPECT_EQ(askFrom("127.0.1.4"), 0);
}

// Fills four bounds at once, each to its last free attempt, and then asks each for one more:
// before a restart, after it, and after the windows have ended.
TEST_F(BackendBounds, EachCountOutlivesARestartAndEndsWithItsWindow) {
    Reconfigure({{"NewAccountsPerAddress", {{"Free", 2}, {"WindowSeconds", 3600}}},
                 {"NewAccountsInAll", {{"Free", 4}, {"WindowSeconds", 3600}}},
                 {"NewAccountsNetworkHeadroom", 1},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}},
                 {"PromoCodeGuessesPerAddress", {{"Free", 2}, {"WindowSeconds", 3600}}}});
    const Guest ann = NewGuest();
    NewGuest();
    // Attaching the address counts as the first attempt for it and the wrong password below as the
    // second, which uses up the two free ones.
    Ok(AttachEmail(ann, "ann@example.org", "right"));
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "wrong")), WrongPassword);
    EXPECT_EQ(Code(Guess(ann, "NOPE1")), UnknownCode);
    EXPECT_EQ(Code(Guess(ann, "NOPE2")), UnknownCode);
    EXPECT_EQ(CreateFrom("127.0.5.1"), 0);
    EXPECT_EQ(CreateFrom("127.0.6.1"), 0);

    // Expects the same four refusals whenever it is called. The sign-in uses the right password,
    // so that Locked shows the attempt being refused for the count and not for what was typed.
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

    // The backend restarts again after the hour, so the checks below also show that counts whose
    // window is over do not come back from the store.
    Backend->AdvanceTime(1h);
    Backend->Restart();
    EXPECT_EQ(CreateFrom("127.0.0.1"), 0);
    EXPECT_EQ(CreateFrom("127.0.7.1"), 0);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), 0);
    EXPECT_EQ(Code(Guess(ann, "NOPE3")), UnknownCode);
}

// The throttle has room for three keys and meets twelve. The quietest of them is to be given up,
// but not the locked one, although that one has been quiet for longer.
TEST_F(BackendBounds, AFullThrottleForgetsTheQuietestKeyButNeverOneThatMustStillWait) {
    Reconfigure({{"MaxKeysPerThrottle", 3},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}}});
    // The second that passes before each attempt gives the keys different times, so that it is
    // settled which of them has been quiet the longest.
    const auto wrong = [&](const std::string& address) {
        Backend->AdvanceTime(1s);
        return Code(LoginByEmail(address, "wrong"));
    };
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword);
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword);
    EXPECT_EQ(wrong("locked@example.org"), Locked);
    // A single attempt leaves this key without a lock, so it may be given up. The ten keys that
    // follow are far more than the throttle has room for.
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword);
    for (int other = 0; other < 10; ++other) {
        EXPECT_EQ(wrong(fmt::format("other{}@example.org", other)), WrongPassword);
    }

    EXPECT_EQ(wrong("locked@example.org"), Locked) << "its lock has not run out";
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword) << "it was forgotten, and has its free attempts again";
    // This second wrong password tells forgotten from kept. Had the attempt before the flood still
    // counted, it would be the third and be answered Locked.
    EXPECT_EQ(wrong("quiet@example.org"), WrongPassword);
    EXPECT_EQ(wrong("quiet@example.org"), Locked);
    // The wait is 600 seconds, as BackOffSeconds has it. Its start was some seconds earlier still,
    // so it is over by now.
    Backend->AdvanceTime(600s);
    EXPECT_EQ(wrong("locked@example.org"), WrongPassword) << "once its time is up";
}

TEST_F(BackendBounds, AFloodThatLocksAllTheKeysThatAThrottleHoldsShutsOutOnlyItsOwnNetwork) {
    Reconfigure({{"MaxKeysPerThrottle", 4},
                 {"EmailSignInsPerAddress", {{"Free", 2}, {"WindowSeconds", 600}}},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}}});
    // Four addresses of one network each lock an account of their own and themselves, with wrong passwords: the
    // throttles by address and by account each hold as many keys as they may, all of which must wait.
    for (int flooder = 1; flooder <= 4; ++flooder) {
        // Addresses and accounts go in pairs, so two wrong passwords use up the free attempts of
        // both. The second that passes after each pair makes the locks end one after another, the
        // first flooder's first.
        const std::string address = fmt::format("127.0.1.{}", flooder);
        const std::string email = fmt::format("locked{}@example.org", flooder);
        EXPECT_EQ(LoginFrom(address, email, "wrong"), WrongPassword);
        EXPECT_EQ(LoginFrom(address, email, "wrong"), WrongPassword);
        EXPECT_EQ(LoginFrom(address, email, "wrong"), Locked);
        Backend->AdvanceTime(1s);
    }
    // Neither this address nor this account has been tried before, so the answer comes from
    // throttles that are full of keys that must wait.
    EXPECT_EQ(LoginFrom("127.0.1.5", "more@example.org", "wrong"), Locked) << "its network takes no more keys";

    // A newcomer from another network signs up with an e-mail address, and signs in from a third.
    EXPECT_EQ(CreateFrom("127.0.9.1", "new@example.org"), 0);
    EXPECT_EQ(LoginFrom("127.0.10.1", "new@example.org", "right"), 0);
    EXPECT_EQ(LoginFrom("127.0.1.5", "more@example.org", "wrong"), Locked) << "and the flood stays shut out";
    EXPECT_EQ(LoginFrom("127.0.9.1", "locked4@example.org", "wrong"), Locked)
        << "the locks given up were those of the flood that were to end first";
}

TEST_F(BackendBounds, AnAccountsLockOutlivesAFloodFromAnotherNetworkAndARestart) {
    Reconfigure({{"MaxKeysPerThrottle", 3},
                 {"EmailSignInsPerAccount",
                  {{"Free", 2}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}}});
    // Attaching an address counts as an attempt for it.
    for (const char* address :
         {"ann@example.org", "x@example.org", "y@example.org", "z1@example.org", "z2@example.org", "z3@example.org"}) {
        // Six guests each attach an address, which leaves every one of these accounts one attempt
        // short of a lock, since two are free.
        Ok(AttachEmail(NewGuest(), address, "right"));
    }
    // One network locks three accounts, as many keys as a throttle may hold, and another floods it with more.
    for (const char* address : {"ann@example.org", "x@example.org", "y@example.org"}) {
        EXPECT_EQ(LoginFrom("127.0.1.1", address, "wrong"), WrongPassword);
        EXPECT_EQ(LoginFrom("127.0.1.1", address, "wrong"), Locked) << address;
        Backend->AdvanceTime(1s);
    }
    // The last address belongs to no guest, and its answer is the same WrongPassword that the
    // accounts get.
    for (const char* address : {"z1@example.org", "z2@example.org", "z3@example.org", "nobody@example.org"}) {
        EXPECT_EQ(LoginFrom("127.0.2.1", address, "wrong"), WrongPassword) << address;
    }

    for (const char* when : {"after the flood", "after a restart"}) {
        SCOPED_TRACE(when);
        for (const char* address : {"ann@example.org", "x@example.org", "y@example.org"}) {
            // The right password from a third network is refused as well, so the lock belongs to
            // the account and not to the address that caused it.
            EXPECT_EQ(LoginFrom("127.0.3.1", address, "right"), Locked) << address;
        }
        EXPECT_EQ(LoginFrom("127.0.3.1", "z1@example.org", "wrong"), Locked) << "the flood's own count stays too";
        // The restart ends each round, so the first round sees the counts as the flood left them
        // and the second sees them read back from the store.
        Backend->Restart();
    }
    Backend->AdvanceTime(600s);
    EXPECT_EQ(LoginFrom("127.0.3.1", "ann@example.org", "right"), 0) << "once its wait is over";
}

// Two sign-ins from one network and one from another arrive together, while a network may have one
// piece of slow work in hand.
TEST_F(BackendBounds, ANetworkPastItsShareOfTheSlowWorkIsAnsweredBusyWhileAnotherIsServed) {
    // One worker, and checks that keep it a second or so, long past the time that the backend takes to read requests
    // sent together.
    Reconfigure({{"SlowWorkThreads", 1}, {"SlowWorkPerNetwork", 1}, {"PasswordIterations", 6'000'000}});
    // Sends the sign-in and returns the connection without reading, since waiting for the answer
    // would let the check finish and give the network its share back.
    const auto login = [&](const char* from) {
        const std::string body =
            Json{{"appId", AppId},
                 {"credentials",
                  {{"credentialType", 2}, {"credentialKey", "nobody@example.org"}, {"credentialValue", "wrong"}}}}
                .dump();
        RawConnection connection(PortOf(Backend->Url()), from);
        connection.Send(RequestHead("POST", "/Identity?Action=Login", std::ssize(body)) + body);
        return connection;
    };
    // The three requests are sent before an answer is read, so the backend has them in hand at the
    // same time.
    std::vector<RawConnection> sent;
    for (const char* from : {"127.0.1.1", "127.0.1.2", "127.0.2.1"}) {
        sent.push_back(login(from));
    }
    std::vector<RawConnection::Answer> answers;
    for (RawConnection& connection : sent) {
        // The one worker makes the checks one after another, so the last answer may take several
        // seconds, and the wait is long enough for that.
        answers.push_back(connection.Read(30s));
    }
    // Which of the two neighbours is refused is not settled, so their statuses are put in order:
    // 200 and then 503. The names refer to the elements of answers, which must stay in place while
    // they are used.
    const auto [first, second] = std::minmax(answers[0].status, answers[1].status);
    EXPECT_EQ(first, 200) << "one of the network's checks is made";
    EXPECT_EQ(second, 503) << "and the other is refused as by a busy backend";
    EXPECT_EQ((answers[0].status == 503 ? answers[0] : answers[1]).body, "The server is busy");
    ASSERT_EQ(answers[2].status, 200) << "another network has a share of its own";
    EXPECT_EQ(Code(Json::parse(answers[2].body)), WrongPassword);
}

// Takes the store back to a form without the holder column, and expects the backend to open it and
// still know the attempt counted before.
TEST_F(BackendBounds, AStoreFromBeforeKeysWereHeldForANetworkKeepsItsCounts) {
    const Json settings{{"EmailSignInsPerAccount",
                         {{"Free", 1}, {"WindowSeconds", 3600}, {"BackOffSeconds", 600}, {"MaxWaitSeconds", 900}}}};
    Reconfigure(settings);
    EXPECT_EQ(LoginFrom("127.0.1.1", "locked@example.org", "wrong"), WrongPassword);
    // The backend is stopped before its database is changed, and the block below closes the test's
    // own handle before the backend opens the file again.
    Backend->Stop();
    {
        backend::Database db(Folder() / "data" / "backend.sqlite");
        // The index goes first, because SQLite does not drop a column that an index still uses.
        db.Script("DROP INDEX throttles_by_holder; ALTER TABLE throttles DROP COLUMN holder");
    }
    Reconfigure(settings);
    // One attempt is free, so Locked shows that the one made before the change still counts,
    // though this one comes from another network. The fresh account below shows that new counts
    // are still taken.
    EXPECT_EQ(LoginFrom("127.0.2.1", "locked@example.org", "wrong"), Locked);
    EXPECT_EQ(LoginFrom("127.0.2.1", "other@example.org", "wrong"), WrongPassword);
}

TEST(NetworkOf, IsThe24OfAnIpv4AddressAndThe64OfAnIpv6One) {
    for (const auto& [address, network] :
         {std::pair("203.0.113.77", "203.0.113.0/24"), std::pair("::ffff:198.51.100.9", "198.51.100.0/24"),
          std::pair("2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"), std::pair("2001:db8:1:3::1", "2001:db8:1:3::/64")}) {
        EXPECT_EQ(backend::NetworkOf(address), network) << address;
    }
}

// The store keeps when each allowance was counted by the wall clock, and the real clock starts afresh with the process.
TEST_F(BackendBounds, AnAllowanceKeptInTheStoreRefillsForTheTimeThatPassedByTheWallClockAndNoMore) {
    // An empty file is a valid SQLite database without tables, and the allowance table is made in
    // it below.
    std::ofstream(Folder() / "allowances.sqlite").close();
    backend::Database db(Folder() / "allowances.sqlite");
    backend::CreateAllowanceTables(db);
    using Steady = std::chrono::steady_clock;
    // The steady clock reads 100 s here and 5 s in the later processes. A time stored by the
    // steady clock would then lie in the future, so only the wall clock can tell how long the
    // backend was down.
    const Steady::time_point before{100s};
    const std::chrono::system_clock::time_point wall{std::chrono::sys_days{std::chrono::year{2026} / 3 / 11}};
    // The allowance holds four and refills by two a second. Taking all four leaves it empty, so
    // what is served later is only what has come back.
    backend::Allowances<std::string> first(4, 2.0);
    for (int taken = 0; taken < 4; ++taken) {
        ASSERT_TRUE(first.Take("ann", before));
    }
    // Ann's was counted half a second before it was kept.
    first.Store(db, "asks", before + 500ms, wall);
    // Kept follows Store and tells the allowances that their changes are in the store, after which
    // HasChanged is false.
    first.Kept();
    EXPECT_FALSE(first.HasChanged());

    // At two a second, the half second before storing is worth 1. With one second down it is 1.5 s
    // and 3, and after a minute the allowance is full at 4. A clock set back by a minute gives 0.
    const struct {
        std::chrono::milliseconds down;
        int served;
    } restarts[] = {{0ms, 1}, {-60s, 0}, {1'000ms, 3}, {60s, 4}};
    for (const auto& [down, served] : restarts) {
        // A new process whose real clock has nothing to do with the last one's; a wall clock set back gives nothing
        // back.
        const Steady::time_point after{5s};
        backend::Allowances<std::string> again(4, 2.0);
        again.Load(db, "asks", after, wall + down);
        int taken = 0;
        // The limit of ten ends the loop even if Take never refused.
        while (taken < 10 && again.Take("ann", after)) {
            ++taken;
        }
        EXPECT_EQ(taken, served) << down.count() << " ms down";
    }
    backend::Allowances<std::string> filledUp(4, 2.0);
    filledUp.Load(db, "asks", Steady::time_point{5s}, wall + 60s);
    // Nothing is taken between loading and storing, and after a minute the allowance is full. A
    // full allowance is the same as none kept, so its row goes.
    filledUp.Store(db, "asks", Steady::time_point{5s}, wall + 60s);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM allowances"), 0) << "what has filled up is forgotten";
    backend::Allowances<std::string> other(4, 2.0);
    other.Load(db, "other purpose", Steady::time_point{5s}, wall);
    EXPECT_EQ(other.Keys(), 0);
}

} // namespace
} // namespace glimmer::test
