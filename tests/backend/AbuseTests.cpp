#include "BackendTest.h"
#include "RawHttp.h"
#include "Saves.h"
#include "SeparateBackend.h"

#include <QUuid>
#include <fmt/format.h>

#include <atomic>
#include <regex>
#include <thread>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t MiB = 1 << 20;
constexpr int Attackers = 40;
/// The room for requests' bytes that the tests of memory set, as the project's settings do.
constexpr std::int64_t Room = 32 * MiB;
/// A head's worth, which a socket reads past the room that its request holds.
constexpr std::int64_t HeadBytes = 16 << 10;
/// What a connection's own objects take in the backend, its socket's and its parser's first buffers included.
constexpr std::int64_t PerConnection = 64 << 10;

/// The most that the requests held, and the bodies that were coming in then, of what the backend logged as it
/// refused or cut short requests.
struct Held {
    std::int64_t bytes = 0;
    int bodies = 0;
};

Held MostHeld(const std::string& log) {
    static const std::regex line(R"((\d+) bodies are coming in, their requests hold (\d+) bytes)");
    Held most;
    for (auto match = std::sregex_iterator(log.begin(), log.end(), line); match != std::sregex_iterator(); ++match) {
        const std::int64_t bytes = std::stoll((*match)[2]);
        if (bytes >= most.bytes) {
            most = {bytes, std::stoi((*match)[1])};
        }
    }
    return most;
}

/// What hostile clients do to a backend in a process of its own, with the project's settings and on the real clock.
class BackendUnderAbuse : public BackendTest {
protected:
    /// Posts a signed command on the connection, and returns its answer.
    static Json Command(RawConnection& connection, const std::string& target, const std::string& body) {
        connection.Send(RequestHead("POST", target, std::ssize(body), "Session-Id: " + Sign(body) + "\r\n") + body);
        const RawConnection::Answer answer = connection.Read(30s);
        EXPECT_EQ(answer.status, 200) << target;
        return answer.status == 200 ? Json::parse(answer.body) : Json{{"Successful", false}, {"ErrorCode", -1}};
    }

    static Json Identity(RawConnection& connection, const std::string& action, Json keys) {
        keys["appId"] = AppId;
        return Command(connection, "/Identity?Action=" + action + "&__cb=" + NewKey(), keys.dump());
    }

    static Json LoginByEmail(RawConnection& connection, const std::string& address, const std::string& password) {
        return Identity(
            connection, "Login",
            {{"credentials", {{"credentialType", 2}, {"credentialKey", address}, {"credentialValue", password}}}});
    }

    static Guest NewGuest(RawConnection& connection, const Json& email = nullptr) {
        Json credentials{{{"credentialType", 1}, {"credentialKey", NewKey()}}};
        if (!email.is_null()) {
            credentials.push_back(email);
        }
        return Guest::From(Identity(connection, "CreateAccount", {{"credentials", credentials}}));
    }

    static std::string NewKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

    /// Sends the head at once and the bytes of the body from many threads together, and leaves them unfinished.
    static std::vector<RawConnection> StallUploads(std::uint16_t port, std::int64_t declared, std::int64_t sent) {
        std::vector<RawConnection> uploads;
        for (int count = 0; count < Attackers; ++count) {
            uploads.emplace_back(port).Send(RequestHead("PUT", "/Blobs?grant=forged", declared));
        }
        std::vector<std::jthread> senders;
        for (RawConnection& upload : uploads) {
            senders.emplace_back([&upload, sent] {
                const std::string megabyte(MiB, 'x');
                for (std::int64_t done = 0; done < sent && upload.Send(megabyte); done += MiB) {
                }
            });
        }
        return uploads;
    }
};

TEST_F(BackendUnderAbuse, StalledUploadsStayWithinTheMemoryBoundAndGiveItBackOnceClosed) {
    if (!IsMeasurable) {
        GTEST_SKIP() << "The sanitizer's allocator keeps what is freed";
    }
    const SeparateBackend backend(Folder() / "separate");
    const std::int64_t idle = backend.ResidentBytes();
    std::int64_t stalling = 0;
    std::int64_t after = 0;
    int refusals = 0;
    // The largest body that an unbounded server would take in, and then twice the largest that these limits let
    // through: the allocator keeps what the first wave freed unless it is told to give it back.
    for (const auto& [declared, sent, refusal] :
         {std::tuple(12'000'000, 11 * MiB, 413), std::tuple(8'000'000, 7 * MiB, 503),
          std::tuple(8'000'000, 7 * MiB, 503)}) {
        std::vector<RawConnection> uploads = StallUploads(backend.Port(), declared, sent);
        stalling = std::max(stalling, backend.ResidentBytes());
        for (RawConnection& upload : uploads) {
            refusals += upload.Read(refusal == 413 ? 5s : 100ms).status == refusal;
        }
        uploads.clear();
        after = backend.ResidentBytes();
        for (int poll = 0; poll < 50 && after > idle + 5 * MiB; ++poll) {
            std::this_thread::sleep_for(20ms);
            after = backend.ResidentBytes();
        }
    }

    RecordProperty("idle_mb", static_cast<int>(idle / MiB));
    RecordProperty("stalled_mb", static_cast<int>(stalling / MiB));
    RecordProperty("closed_mb", static_cast<int>(after / MiB));
    EXPECT_LT(stalling, 100 * MiB);
    EXPECT_LT(after, idle + 5 * MiB) << "from " << idle / MiB << " MB";
    EXPECT_GE(refusals, Attackers + 2 * (Attackers * 3 / 4)) << "the oversized ones and most of the others";
}

TEST_F(BackendUnderAbuse, BodiesFromManyNetworksTakeNoMoreMemoryThanTheirRoom) {
    if (!IsMeasurable) {
        GTEST_SKIP() << "The sanitizer's allocator keeps what is freed";
    }
    const SeparateBackend backend(Folder() / "separate", {{"Web", {{"MaxBufferedBytes", Room}}}});
    const std::int64_t idle = backend.ResidentBytes();
    // Each network sends a body of the largest size as fast as it can: the room fills, and the bodies of the networks
    // that hold the most give way to the others' bytes, over and over, or are refused once none holds more.
    constexpr int Networks = 200;
    constexpr std::int64_t Declared = 8'000'000;
    std::vector<RawConnection> uploads;
    for (int network = 0; network < Networks; ++network) {
        const std::string from = fmt::format("127.{}.{}.2", 10 + network / 250, network % 250);
        uploads.emplace_back(backend.Port(), from.c_str()).Send(RequestHead("PUT", "/Blobs?grant=forged", Declared));
    }
    std::atomic<bool> isSending = true;
    std::int64_t largest = idle;
    std::jthread sampler([&] {
        while (isSending) {
            largest = std::max(largest, backend.ResidentBytes());
            std::this_thread::sleep_for(10ms);
        }
    });
    {
        std::vector<std::jthread> senders;
        for (RawConnection& upload : uploads) {
            senders.emplace_back([&upload] {
                const std::string megabyte(MiB, 'x');
                for (int sent = 0; sent < 7 && upload.Send(megabyte); ++sent) {
                }
            });
        }
    }
    isSending = false;
    sampler.join();
    const Held held = MostHeld(ReadFile(Folder() / "separate/backend.log"));
    RecordProperty("idle_mb", static_cast<int>(idle / MiB));
    RecordProperty("largest_mb", static_cast<int>(largest / MiB));
    RecordProperty("held_mb", static_cast<int>(held.bytes / MiB));
    // Qt keeps each byte that the room holds twice until its request is whole: in the socket's buffer, and in its
    // parser's, which grows by doubling. Besides, each connection's own objects and the head's worth that its socket
    // reads past its room, and the bodies that gave way in one turn of the event loop, which go at the next: at most
    // the largest body and what one turn reads. A refused body, whose client still sends, keeps none of it.
    constexpr std::int64_t Bound = 3 * Room + Networks * PerConnection + 2 * (Declared + Networks * HeadBytes);
    EXPECT_LT(largest, idle + Bound) << fmt::format(
        "{} MiB resident at the peak, {} MiB idle, within {} MiB of it; the room held at most {} MiB in {} bodies",
        largest / MiB, idle / MiB, Bound / MiB, held.bytes / MiB, held.bodies);
}

TEST_F(BackendUnderAbuse, ABodyRefusedForWantOfRoomLetsGoOfItsMemoryWhileItsClientStillSends) {
    if (!IsMeasurable) {
        GTEST_SKIP() << "The sanitizer's allocator keeps what is freed";
    }
    // A room of 4 MiB, so that each body, alone, fills it and is refused with 4 MiB read.
    constexpr std::int64_t Small = 4 * MiB;
    const SeparateBackend backend(Folder() / "separate", {{"Web", {{"MaxBufferedBytes", Small}}}});
    // What the backend took for itself, which the allocator gives back once a large request has gone: not the pages of
    // its code, which it touches as it serves its first requests.
    const std::int64_t idle = backend.AnonymousResidentBytes();
    constexpr int Bodies = 8;
    std::vector<RawConnection> uploads;
    std::int64_t largest = idle;
    int refused = 0;
    const std::string chunk(256 << 10, 'x');
    for (int body = 0; body < Bodies; ++body) {
        RawConnection& upload = uploads.emplace_back(backend.Port(), fmt::format("127.0.{}.2", 1 + body).c_str());
        upload.Send(RequestHead("PUT", "/Blobs?grant=forged", 8'000'000));
        // Past the room, and then some that the backend reads and drops; the connection stays open.
        for (std::int64_t sent = 0; sent < Small + MiB && upload.Send(chunk); sent += std::ssize(chunk)) {
        }
        const RawConnection::Answer answer = upload.Read(10s);
        refused += answer.status == 503 && answer.body == "The server is busy";
        largest = std::max(largest, backend.AnonymousResidentBytes());
    }
    // What the backend lets go of at a later turn of its event loop is gone within a few requests after it, each
    // answered in its network's turn; far sooner than the two seconds for which a refused connection drains, for
    // which Qt's copy of each body was once kept.
    RawConnection other(backend.Port(), "127.0.99.2");
    std::int64_t after = largest;
    for (int request = 0; request < 10 && after >= idle + Small; ++request) {
        other.Send(RequestHead("GET", "/Nothing", 0));
        EXPECT_EQ(other.Read(10s).status, 404);
        if (request >= 1) {
            std::this_thread::sleep_for(50ms);
            after = backend.AnonymousResidentBytes();
        }
    }
    RecordProperty("idle_mb", static_cast<int>(idle / MiB));
    RecordProperty("largest_mb", static_cast<int>(largest / MiB));
    RecordProperty("after_mb", static_cast<int>(after / MiB));
    EXPECT_EQ(refused, Bodies);
    // Were what Qt read of each refused body kept while its client sends, it would be some 6 MiB a body, 48 for the
    // eight; nothing but a room's worth of what the first requests leave, and less, stays.
    EXPECT_LT(after, idle + Small) << fmt::format(
        "{} MiB of its own resident after {} refused bodies of {} MiB, {} MiB idle", after / MiB, refused, Small / MiB,
        idle / MiB);
}

TEST_F(BackendUnderAbuse, ReadersWhoLeaveLargeAnswersUnreadTakeNoMoreMemoryThanTheRoomForWhatIsUnsent) {
    if (!IsMeasurable) {
        GTEST_SKIP() << "The sanitizer's allocator keeps what is freed";
    }
    const SeparateBackend backend(Folder() / "separate", {{"Web", {{"MaxUnsentBytes", Room}}}});
    RawConnection setup(backend.Port());
    const Guest guest = NewGuest(setup);
    const auto address = [&](const char* action) {
        const Json wanted{
            {"BlobName", "GameSave"}, {"BlobId", "PlayerState-11"}, {"Action", action}, {"UrlRequestId", "r"}};
        const Json answer = Command(setup, "/Storage?Action=GenerateSignedUrl&__cb=" + NewKey(),
                                    BodyOf(guest, {{"RequestedUrls", Json::array({wanted})}}));
        const std::string url = answer["Urls"]["r"]["FullUrl"];
        return url.substr(url.find('/', url.find("//") + 2));
    };
    constexpr std::int64_t Save = 2 * MiB;
    const std::string read = "GET " + address("Get") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    setup.Send(RequestHead("PUT", address("Post"), Save) + SaveOf(Save));
    ASSERT_EQ(setup.Read(30s).status, 200);
    const std::int64_t idle = backend.ResidentBytes();
    // Forty networks each open four connections, pipeline two reads of the save through a small receive buffer, and
    // read nothing: every answer would stay in the backend whole.
    constexpr int Readers = 160;
    std::vector<RawConnection> readers;
    for (int index = 0; index < Readers; ++index) {
        const std::string from = fmt::format("127.{}.{}.2", 10 + index / 4 / 250, index / 4 % 250);
        readers.emplace_back(backend.Port(), from.c_str(), 4096).Send(read + read);
    }
    std::int64_t largest = idle;
    for (int sample = 0; sample < 150; ++sample) {
        largest = std::max(largest, backend.ResidentBytes());
        std::this_thread::sleep_for(20ms);
    }
    RecordProperty("idle_mb", static_cast<int>(idle / MiB));
    RecordProperty("largest_mb", static_cast<int>(largest / MiB));
    // The room, and the copy of a save that is being read meanwhile; besides, each connection's own objects and the
    // piece of its answer that its socket holds.
    constexpr std::int64_t Bound = 2 * Room + Readers * 2 * PerConnection;
    EXPECT_LT(largest, idle + Bound) << fmt::format("{} MiB resident at the peak, {} MiB idle, within {} MiB of it",
                                                    largest / MiB, idle / MiB, Bound / MiB);
}

TEST_F(BackendUnderAbuse, GuessingClientsSlowNobodyElseAndCannotTellAnUnknownAddress) {
    // The guessers and the player beside them all come from this machine's address, as fast as they can.
    const SeparateBackend backend(Folder() / "separate", {{"Web", UnboundedRequests()}});
    RawConnection mine(backend.Port());
    const Guest victim = NewGuest(mine);
    NewGuest(mine, {{"credentialType", 2}, {"credentialKey", "owner@example.org"}, {"credentialValue", "secret"}});

    std::vector<double> unknown;
    std::vector<double> wrong;
    for (int round = 0; round < 3; ++round) {
        for (auto& [address, times] : {std::pair("nobody" + NewKey() + "@example.org", &unknown),
                                       std::pair(std::string("owner@example.org"), &wrong)}) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Code(LoginByEmail(mine, address, "guess")), 1112);
            times->push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // The quickest of each, as the least disturbed by whatever else the machine does.
    const double unknownTime = std::ranges::min(unknown);
    const double wrongTime = std::ranges::min(wrong);
    RecordProperty("unknown_address_ms", std::to_string(unknownTime));
    RecordProperty("wrong_password_ms", std::to_string(wrongTime));
    EXPECT_GT(unknownTime, wrongTime / 3) << "an unknown address takes as long as a wrong password";
    EXPECT_GT(wrongTime, unknownTime / 3);

    std::atomic<int> turnedAway = 0;
    std::atomic<bool> isOver = false;
    std::vector<std::jthread> guessers;
    for (int guesser = 0; guesser < 4; ++guesser) {
        guessers.emplace_back([&, guesser] {
            RawConnection connection(backend.Port());
            bool isTurnedAway = false;
            while (!isOver) {
                const std::string address = guesser % 2 == 0 ? "owner@example.org" : NewKey() + "@example.org";
                const int code = Code(LoginByEmail(connection, address, "guess" + NewKey()));
                EXPECT_TRUE(code == 1112 || code == 1111) << code;
                if (code == 1111 && !std::exchange(isTurnedAway, true)) {
                    ++turnedAway;
                }
            }
        });
    }

    std::vector<double> latencies;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((turnedAway < 4 || latencies.size() < 200) && std::chrono::steady_clock::now() < deadline) {
        const auto start = std::chrono::steady_clock::now();
        const std::string body = BodyOf(victim, {});
        Ok(Command(mine, "/SocialCompressed?Action=Match&MatchAction=RefreshMatches&__cb=" + NewKey(), body));
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    isOver = true;
    guessers.clear();

    std::ranges::sort(latencies);
    const double p99 = latencies[latencies.size() * 99 / 100];
    RecordProperty("refresh_p50_ms", std::to_string(latencies[latencies.size() / 2]));
    RecordProperty("refresh_p99_ms", std::to_string(p99));
    EXPECT_TRUE(p99 < 50.0 || !IsMeasurable) << p99 << " ms over " << latencies.size() << " calls";
    EXPECT_EQ(turnedAway, 4) << "each guesser is made to wait in the end";
}

TEST_F(BackendUnderAbuse, AccountsFromManyAddressesStopAtTheBoundInAllAndAKnownDeviceStillSignsIn) {
    constexpr int InAll = 20;
    const SeparateBackend backend(Folder() / "separate",
                                  {{"NewAccountsInAll", {{"Free", InAll}, {"WindowSeconds", 3600}}}});
    // Each address, in a network of its own, stays well within its own bound and its network's share.
    std::vector<RawConnection> addresses;
    for (int network = 0; network < 30; ++network) {
        addresses.emplace_back(backend.Port(), fmt::format("127.0.{}.2", 1 + network).c_str());
    }
    const Json device{{"credentialType", 1}, {"credentialKey", NewKey()}};
    const Guest known = Guest::From(Identity(addresses[0], "CreateAccount", {{"credentials", {device}}}));

    std::vector<int> codes;
    for (RawConnection& connection : addresses) {
        codes.push_back(Code(Identity(connection, "CreateAccount",
                                      {{"credentials", {{{"credentialType", 1}, {"credentialKey", NewKey()}}}}})));
    }
    EXPECT_EQ(std::ranges::count(codes, 0), InAll - 1);
    EXPECT_EQ(std::ranges::count(codes, 1009), std::ssize(codes) - (InAll - 1));
    RawConnection newcomer(backend.Port(), "127.0.99.9");
    EXPECT_EQ(Code(Identity(newcomer, "GoogleConnect", {{"AuthToken", "a user of the provider"}, {"AppId", AppId}})),
              1009)
        << "from a network that has made none";

    EXPECT_EQ(Guest::From(Identity(newcomer, "CreateAccount", {{"credentials", {device}}})).id, known.id);
    EXPECT_EQ(Guest::From(Identity(newcomer, "Login", {{"credentials", device}})).id, known.id);
    EXPECT_THAT(ReadFile(Folder() / "separate/backend.log"),
                testing::HasSubstr("refused a new account over those made from all addresses"));
}

} // namespace
} // namespace glimmer::test
