#include "BackendTest.h"
#include "RawHttp.h"
#include "SeparateBackend.h"

#include <QCryptographicHash>
#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int64_t MiB = 1 << 20;
constexpr int BadRequest = 1002;
constexpr int BadSignature = 1007;

std::string Sha256Hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string NewId() {
    static int count = 0;
    return std::to_string(++count) + "-";
}

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// What ordinary accounts can do to the social services of a backend in a process of its own, with the project's
/// settings and on the real clock.
class SocialServicesUnderAbuse : public BackendTest {
protected:
    explicit SocialServicesUnderAbuse(const Json& settings = Json::object())
        : backend(Folder() / "separate", settings) {
        AimAt(backend.Port());
    }

    Json Team(const Guest& guest, const std::string& action, const Json& keys = Json::object()) {
        return Social(guest, "Team/" + action, keys);
    }

    /// The founder's membership of a new team's room, and the team's id.
    std::pair<Json, std::int64_t> NewTeam(const Guest& founder, const std::string& name) {
        const Json founded = FoundTeam(founder, name);
        return {founded.at("ChatRoom"), founded.at("NewTeam").at("TeamId")};
    }

    /// A new player in the team, and their membership of its room.
    std::pair<Guest, Json> NewMember(std::int64_t teamId) {
        const Guest guest = NewGuest();
        return {guest,
                Ok(Team(guest, "Join", {{"TeamId", teamId}, {"Level", 1}, {"ProgressionScore", 0}})).at("ChatRoom")};
    }

    Json Journal(const std::string& name) {
        return Json::parse(ReadFile(Folder() / "separate/data/logs" / (name + ".jsonl")));
    }

    SeparateBackend backend;
};

/// A message whose every field is as long as the client ever makes it, or, with `padding`, that many bytes.
Json Message(const Json& room, const std::string& id, std::size_t padding = 0) {
    const auto field = [padding](std::size_t clientBytes) { return std::string(padding ? padding : clientBytes, 'a'); };
    std::string blob = R"({"key":{"key":")" + field(1024 - 18) + R"("}})";
    std::string text;
    for (int unit = 0; unit < 750; ++unit) {
        text += "\u20AC"; // Three bytes for one UTF-16 unit.
    }
    return {{"UniqueId", (id + field(36)).substr(0, padding ? padding : 36)},
            {"Text", text},
            {"Room", room.at("RoomId")},
            {"Language", field(35)},
            {"Format", field(32)},
            {"MessageSubType", padding ? field(32) : "PurchaseExtraTeamEventScores"},
            {"LocBlob", blob},
            {"Persist", true},
            {"ShouldCensor", false}};
}

TEST_F(SocialServicesUnderAbuse, AFloodOfJoinsAndPresenceQueriesSlowsNobodyAndStaysSmall) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Flooders");
    // The room's history filled with the largest messages that it takes; larger ones are refused. Each member sends
    // within their rate.
    std::size_t relayed = 0;
    for (const std::size_t padding : {0, 0, 2048, 2048}) {
        const auto [member, membership] = NewMember(teamId);
        const auto socket = Connect(member);
        Ok(socket->Ask("JoinRoom", membership));
        for (int count = 0; count < 50; ++count) {
            socket->Send("PostUserLocalizedTypedMessage", Message(room, NewId(), padding));
        }
        relayed += socket->Take("NewMessage").size();
    }
    EXPECT_EQ(relayed, 100u);
    const auto anns = Connect(ann);
    EXPECT_EQ(Ok(anns->Ask("JoinRoom", room))["History"].size(), 100u);
    EXPECT_EQ(Ok(anns->Ask("JoinRoom", room))["History"], Json::array()) << "a repeated join brings no history";

    // A socket of another member's that reads nothing asks for the history again and again, then for many players'
    // presence.
    const auto [carl, membership] = NewMember(teamId);
    const std::string join = membership.dump();
    const std::string presence = Json{{"PersonsOfInterest", std::vector<std::int64_t>(1000, bob.id)}}.dump();
    RawChatSocket flood(backend.Port(), carl.gameToken);
    ASSERT_TRUE(flood.IsOpen());
    std::atomic<bool> isFlooding = true;
    std::jthread flooder([&] {
        bool isOpen = true;
        for (int count = 0; count < 300 && isOpen; ++count) {
            isOpen = flood.Send("LeaveRoom", join) && flood.Send("JoinRoom", join);
        }
        for (int count = 0; count < 1000 && isOpen; ++count) {
            isOpen = flood.Send("JoinRoom", join);
        }
        for (int count = 0; count < 300 && isOpen; ++count) {
            isOpen = flood.Send("RegisterForPresence", presence);
        }
        isFlooding = false;
    });

    // A call is slowed by the flood's work that the backend's thread does before it answers. That work is measured as
    // the thread's time on a core while the call waits, which a busy machine does not stretch as it does the call.
    using Milliseconds = std::chrono::duration<double, std::milli>;
    Milliseconds slowest{0};
    Milliseconds mostWorkInACall{0};
    std::int64_t largest = 0;
    int calls = 0;
    const Milliseconds workBefore = backend.ServingTime();
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((isFlooding || calls < 50) && std::chrono::steady_clock::now() < deadline) {
        const auto start = std::chrono::steady_clock::now();
        const auto work = backend.ServingTime();
        Ok(Social(bob, "Match/RefreshMatches"));
        mostWorkInACall = std::max<Milliseconds>(mostWorkInACall, backend.ServingTime() - work);
        slowest = std::max<Milliseconds>(slowest, std::chrono::steady_clock::now() - start);
        largest = std::max(largest, backend.ResidentBytes());
        ++calls;
    }
    flooder.join();
    const Milliseconds workInAll = backend.ServingTime() - workBefore;

    RecordProperty("slowest_call_ms", std::to_string(slowest.count()));
    RecordProperty("most_work_in_a_call_ms", std::to_string(mostWorkInACall.count()));
    RecordProperty("work_in_all_ms", std::to_string(workInAll.count()));
    RecordProperty("largest_mb", static_cast<int>(largest / MiB));
    EXPECT_FALSE(isFlooding);
    EXPECT_TRUE(mostWorkInACall < 1000ms || !IsMeasurable)
        << mostWorkInACall.count() << " ms of the backend's work in a call, " << workInAll.count() << " ms in all over "
        << calls << " calls";
    // The sanitizer's allocator keeps what is freed and shadows what is used, so only a plain build is measured.
    EXPECT_TRUE(largest < 250 * MiB || !IsMeasurable) << largest / MiB << " MB";
    EXPECT_EQ(Ok(anns->Ask("JoinRoom", room))["RoomId"], room.at("RoomId")) << "Ann's client goes on";
}

TEST_F(SocialServicesUnderAbuse, OneAccountsManySocketsLeaveRoomForEveryoneElse) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    std::vector<RawChatSocket> sockets;
    sockets.reserve(4 * 128);
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
        for (int count = 0; count < 128; ++count) {
            sockets.emplace_back(backend.Port(), ann.gameToken, from);
        }
    }
    EXPECT_TRUE(sockets.back().IsOpen());

    RawConnection newcomer(backend.Port(), "127.0.0.6");
    const std::string body = BodyOf(bob, {});
    newcomer.Send(RequestHead("POST", "/SocialCompressed?Action=Match&MatchAction=RefreshMatches&__cb=1",
                              std::ssize(body), "Session-Id: " + Sign(body) + "\r\n") +
                  body);
    EXPECT_EQ(newcomer.Read(5s).status, 200) << "a client from another address is served";

    // Ann's sign-in keeps its three newest sockets; the older ones were closed to make room.
    EXPECT_TRUE(sockets.front().Connection().WaitForClose(1s));
    EXPECT_TRUE(sockets.end()[-4].Connection().WaitForClose(1s));
    for (auto kept = sockets.end() - 3; kept != sockets.end(); ++kept) {
        EXPECT_FALSE(kept->Connection().WaitForClose(100ms));
    }
}

/// The system's sockets on the port's side whose peer is on the network, and what the system holds of their output.
struct HeldSockets {
    int count = 0;
    std::int64_t queued = 0;
};

HeldSockets HeldOnPort(std::uint16_t port, std::string_view network) {
    HeldSockets held;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        // Addresses are written as the system holds them, little-endian, and ports as they are.
        const auto address = [](const std::string& field) {
            const std::uint32_t value = std::stoul(field.substr(0, 8), nullptr, 16);
            return fmt::format("{}.{}.{}.", value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
        };
        if (std::stoul(local.substr(9), nullptr, 16) == port && address(remote) == network) {
            ++held.count;
            held.queued += std::stoll(queues.substr(0, 8), nullptr, 16);
        }
    }
    return held;
}

/// Each address may hold three connections, so that a socket that stays keeps its address from making another.
class ClosingChatSockets : public SocialServicesUnderAbuse {
protected:
    ClosingChatSockets() : SocialServicesUnderAbuse({{"Web", {{"MaxConnectionsPerAddress", 3}}}}) {}
};

// Ten players each close their three sockets with their answers unread, the first five by their client's closing
// frame and the others by a frame that the backend closes for: every one is gone within its grace, and gives back
// its place and what the system held for it, while Ann, from another network, is served throughout.
TEST_F(ClosingChatSockets, EverySocketThatClosesWithItsAnswersUnreadIsGoneWithinItsGrace) {
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Closers");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    for (int count = 0; count < 50; ++count) {
        anns->Send("PostUserLocalizedTypedMessage", Message(room, NewId()));
    }
    anns->Take("NewMessage");

    // Two joins of the room's history each, far more than the system holds for a socket with little room to read.
    std::vector<std::string> addresses;
    std::vector<RawChatSocket> sockets;
    for (int player = 0; player < 10; ++player) {
        const auto [member, membership] = NewMember(teamId);
        addresses.push_back(fmt::format("127.0.2.{}", 10 + player));
        for (int socket = 0; socket < 3; ++socket) {
            RawChatSocket& made = sockets.emplace_back(backend.Port(), member.gameToken, addresses.back().c_str(),
                                                       /*receiveBufferBytes=*/4 << 10);
            ASSERT_TRUE(made.IsOpen());
            made.Send("JoinRoom", membership.dump());
            made.Send("JoinRoom", membership.dump());
        }
    }
    std::this_thread::sleep_for(1s);
    const HeldSockets before = HeldOnPort(backend.Port(), "127.0.2.");
    EXPECT_GE(before.count, 30);
    EXPECT_GT(before.queued, 30 * 150'000) << "each socket's answers wait unread";

    for (std::size_t socket = 0; socket < sockets.size(); ++socket) {
        RawConnection& connection = sockets[socket].Connection();
        ASSERT_TRUE(socket < 15 ? connection.Send(ClientFrame(std::string("\x03\xE8", 2), /*opcode=*/8))
                                : connection.Send(ClientFrame("unmasked", 1, /*isMasked=*/false)));
    }
    const auto closed = std::chrono::steady_clock::now();
    HeldSockets after = before;
    while (after.count > 0 && std::chrono::steady_clock::now() - closed < 10s) {
        std::this_thread::sleep_for(100ms);
        after = HeldOnPort(backend.Port(), "127.0.2.");
        EXPECT_EQ(anns->Ask("Ping", Json::object())["CCU"].is_number(), true) << "Ann is served meanwhile";
    }
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closed);
    RecordProperty("gone_after_ms", std::to_string(gone.count()));
    EXPECT_EQ(after.count, 0) << after.queued << " bytes held after " << gone.count() << " ms";
    EXPECT_LT(gone, 4s) << "within the grace of 2 s and a sweep";

    // Each address has its three places again.
    for (const std::string& address : addresses) {
        for (int place = 0; place < 3; ++place) {
            RawConnection newcomer(backend.Port(), address.c_str());
            newcomer.Send(RequestHead("GET", "/Chat/none", 0));
            EXPECT_EQ(newcomer.Read(5s).status, 404) << address;
        }
    }
}

class ChatSocketsWithLittleRoom : public SocialServicesUnderAbuse {
protected:
    ChatSocketsWithLittleRoom() : SocialServicesUnderAbuse({{"Chat", {{"MaxUnsentBytes", MiB}}}}) {}
};

TEST_F(ChatSocketsWithLittleRoom, ASocketThatLeavesItsAnswersUnreadIsCutOff) {
    const Guest ann = NewGuest();
    const Json room = FoundTeam(ann, "Hoarders").at("ChatRoom");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    for (int count = 0; count < 50; ++count) {
        anns->Send("PostUserLocalizedTypedMessage", Message(room, NewId()));
    }
    anns->Take("NewMessage");

    RawChatSocket hoarder(backend.Port(), ann.gameToken);
    ASSERT_TRUE(hoarder.IsOpen());
    for (int count = 0; count < 10; ++count) {
        hoarder.Send("LeaveRoom", room.dump());
        hoarder.Send("JoinRoom", room.dump());
    }
    std::this_thread::sleep_for(2s); // Reading nothing meanwhile.
    EXPECT_TRUE(hoarder.Connection().WaitForClose(1s));
    EXPECT_EQ(anns->Ask("Ping", Json::object())["CCU"], 1) << "Ann's own client goes on";
}

/// The chat's own bounds are far off, and the web server's room for what is unsent is small.
class ChatSocketsInLittleRoomForWhatIsUnsent : public SocialServicesUnderAbuse {
protected:
    ChatSocketsInLittleRoomForWhatIsUnsent()
        : SocialServicesUnderAbuse({{"Web", {{"MaxUnsentBytes", MiB}}},
                                    {"Chat", {{"MaxUnsentBytes", 64 * MiB}, {"MaxUnsentBytesInAll", 64 * MiB}}}}) {}
};

TEST_F(ChatSocketsInLittleRoomForWhatIsUnsent, WhatASocketLeavesUnreadHoldsTheRoomForWhatIsUnsent) {
    const Guest ann = NewGuest();
    const Json room = FoundTeam(ann, "Hoarders").at("ChatRoom");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    for (int count = 0; count < 50; ++count) {
        anns->Send("PostUserLocalizedTypedMessage", Message(room, NewId()));
    }
    anns->Take("NewMessage");

    // Megabytes of the room's history, past what the system holds for the socket.
    RawChatSocket hoarder(backend.Port(), ann.gameToken, "127.0.0.2");
    ASSERT_TRUE(hoarder.IsOpen());
    for (int count = 0; count < 20; ++count) {
        hoarder.Send("LeaveRoom", room.dump());
        hoarder.Send("JoinRoom", room.dump());
    }
    std::this_thread::sleep_for(2s); // Reading nothing meanwhile.
    EXPECT_TRUE(hoarder.Connection().WaitForClose(1s)) << "cut off once it held the room";
    EXPECT_EQ(anns->Ask("Ping", Json::object())["CCU"], 1) << "Ann's own client goes on";
}

class ChatSocketsThatMayHoldLittle : public SocialServicesUnderAbuse {
protected:
    ChatSocketsThatMayHoldLittle() : SocialServicesUnderAbuse({{"Chat", {{"MaxUnsentBytes", 16 << 10}}}}) {}
};

TEST_F(ChatSocketsThatMayHoldLittle, AMemberWhoReadsKeepsUpWithABurstOfTheRoomAndOneWhoDoesNotIsCutOff) {
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Chatterers");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    std::vector<RawChatSocket> members;
    for (int count = 0; count < 2; ++count) {
        const auto [member, membership] = NewMember(teamId);
        members.emplace_back(backend.Port(), member.gameToken).Send("JoinRoom", membership.dump());
        anns->Next("PresenceUpdate");
    }
    anns->Ask("LeaveRoom", room);
    RawChatSocket& reader = members[0];
    RawChatSocket& silent = members[1];

    // Five players post as much as they may at once, each in one write: megabytes for every member.
    std::atomic<int> isReaderCutOff = -1;
    std::jthread reading([&] { isReaderCutOff = reader.Connection().WaitForClose(4s) ? 1 : 0; });
    std::vector<RawChatSocket> posters;
    for (int count = 0; count < 5; ++count) {
        const Guest poster = NewMember(teamId).first;
        std::vector<std::string> lines;
        for (int line = 0; line < 100; ++line) {
            lines.push_back(Message(room, NewId()).dump());
        }
        posters.emplace_back(backend.Port(), poster.gameToken).SendAll("PostUserLocalizedTypedMessage", lines);
    }
    reading.join();
    EXPECT_EQ(isReaderCutOff, 0);
    EXPECT_TRUE(silent.Connection().WaitForClose(1s)) << "cut off before it began to read";
}

class ChatThatMayHoldLittleInAll : public SocialServicesUnderAbuse {
protected:
    ChatThatMayHoldLittleInAll()
        : SocialServicesUnderAbuse({{"Chat", {{"MaxUnsentBytes", 64 * MiB}, {"MaxUnsentBytesInAll", 4 * MiB}}}}) {}
};

TEST_F(ChatThatMayHoldLittleInAll, TheSocketsThatHoldTheMostAreCutOffAndTheOthersServed) {
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Keepers");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    for (int half = 0; half < 2; ++half) {
        const auto [member, membership] = NewMember(teamId);
        const auto socket = Connect(member);
        Ok(socket->Ask("JoinRoom", membership));
        for (int count = 0; count < 50; ++count) {
            socket->Send("PostUserLocalizedTypedMessage", Message(room, NewId()));
        }
        socket->Take("NewMessage");
    }
    anns->Take("NewMessage");

    // Four members' sockets each ask for the room's history as often as they may, some 4 MB, and read none of it.
    std::vector<RawChatSocket> hoarders;
    for (int count = 0; count < 4; ++count) {
        const auto [member, membership] = NewMember(teamId);
        RawChatSocket& hoarder = hoarders.emplace_back(backend.Port(), member.gameToken);
        for (int join = 0; join < 10; ++join) {
            hoarder.Send("LeaveRoom", membership.dump());
            hoarder.Send("JoinRoom", membership.dump());
        }
    }
    // A socket is cut off once it has read none for a second, and those whose joins waited meanwhile a second later.
    // A socket that the test reads to see it closed reads, so the test waits for all of that first.
    std::this_thread::sleep_for(4s);
    int cutOff = 0;
    for (RawChatSocket& hoarder : hoarders) {
        cutOff += hoarder.Connection().WaitForClose(1s) ? 1 : 0;
    }
    EXPECT_GE(cutOff, 3);
    EXPECT_NO_THROW(anns->Ask("Ping", Json::object())) << "Ann's client goes on";
}

class ChatThatMayHoldAFewMegabytesInAll : public SocialServicesUnderAbuse {
protected:
    ChatThatMayHoldAFewMegabytesInAll()
        : SocialServicesUnderAbuse({{"Chat", {{"MaxUnsentBytes", MiB}, {"MaxUnsentBytesInAll", 4 * MiB}}}}) {}
};

TEST_F(ChatThatMayHoldAFewMegabytesInAll,
       MembersWhoReadReceiveEveryPostOfABurstFromFreshSocketsAndOneWhoDoesNotIsCutOff) {
    constexpr int Posters = 6;
    constexpr int Posts = 100; // As many as a player may send at once.
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Listeners");
    std::vector<RawChatSocket> members;
    for (int count = 0; count < 5; ++count) {
        const auto [member, membership] = NewMember(teamId);
        RawChatSocket& socket = members.emplace_back(backend.Port(), member.gameToken);
        socket.Send("JoinRoom", membership.dump());
        socket.ReadTexts(5s, [](std::string_view text) { return text.find("RoomJoinResult") == text.npos; });
    }
    RawChatSocket& silent = members.back();

    // Four members read as fast as they can: the posts come to some 12 MB for them, three times what the chat holds.
    std::vector<int> received(members.size() - 1, 0);
    std::vector<int> isCutOff(members.size() - 1, -1);
    std::vector<std::jthread> readers;
    for (std::size_t reader = 0; reader + 1 < members.size(); ++reader) {
        readers.emplace_back([&, reader] {
            const bool isOpen = members[reader].ReadTexts(20s, [&](std::string_view text) {
                received[reader] += text.find(R"("MessageType":"NewMessage")") != text.npos ? 1 : 0;
                return received[reader] < Posters * Posts;
            });
            isCutOff[reader] = isOpen ? 0 : 1;
        });
    }
    // Each poster posts as much as they may at once from a fresh socket, all of them together.
    std::vector<RawChatSocket> posters;
    for (int count = 0; count < Posters; ++count) {
        posters.emplace_back(backend.Port(), NewMember(teamId).first.gameToken);
    }
    for (RawChatSocket& poster : posters) {
        std::vector<std::string> lines;
        for (int line = 0; line < Posts; ++line) {
            lines.push_back(Message(room, NewId()).dump());
        }
        poster.SendAll("PostUserLocalizedTypedMessage", lines);
    }
    readers.clear();
    EXPECT_THAT(isCutOff, testing::Each(0));
    EXPECT_THAT(received, testing::Each(Posters * Posts));
    std::this_thread::sleep_for(1500ms); // Still reading nothing.
    EXPECT_TRUE(silent.Connection().WaitForClose(1s)) << "cut off before it began to read";
}

/// Frames may wait for a minute here, longer than the test lasts, so that how soon the machine serves the test's
/// threads decides nothing.
class ChatThatMayHoldAMegabyteAndAHalfInAll : public SocialServicesUnderAbuse {
protected:
    ChatThatMayHoldAMegabyteAndAHalfInAll()
        : SocialServicesUnderAbuse(
              {{"Chat",
                {{"MaxUnsentBytes", 64 * MiB}, {"MaxUnsentBytesInAll", 3 * MiB / 2}, {"MaxWaitSeconds", 60}}}}) {}
};

TEST_F(ChatThatMayHoldAMegabyteAndAHalfInAll,
       WhileAFloodWaitsForASlowReaderAPostWaitsBehindAtMostOneFrameOfEachFlooder) {
    constexpr int Flooders = 8;
    constexpr int Posts = 100; // As many as a player may send at once.
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Waiting in turn");
    const auto joined = [&] {
        const auto [member, membership] = NewMember(teamId);
        auto socket = std::make_unique<RawChatSocket>(backend.Port(), member.gameToken);
        socket->Send("JoinRoom", membership.dump());
        socket->ReadTexts(5s, [](std::string_view text) { return text.find("RoomJoinResult") == text.npos; });
        return socket;
    };
    const auto reader = joined();
    const auto slow = joined();
    std::vector<RawChatSocket> flooders;
    for (int count = 0; count < Flooders; ++count) {
        flooders.emplace_back(backend.Port(), NewMember(teamId).first.gameToken);
    }
    RawChatSocket poster(backend.Port(), NewMember(teamId).first.gameToken);

    // The reader reads as fast as it can, and counts the flood's posts that come after the member's.
    constexpr int Enough = Flooders * Posts / 10;
    int before = 0;
    int after = -1;
    bool isReaderOpen = false;
    std::jthread reading([&] {
        isReaderOpen = reader->ReadTexts(20s, [&](std::string_view text) {
            if (text.find(R"("MessageType":"NewMessage")") != text.npos) {
                if (text.find("posted-") != text.npos) {
                    after = 0;
                } else {
                    ++(after < 0 ? before : after);
                }
            }
            return after < Enough;
        });
    });
    // What its small buffer holds every quarter of a second, less often than the backend looks: the flood comes to
    // more than the chat may hold, and waits for some seconds.
    std::atomic<bool> isSlowOpen = true;
    std::jthread slowReading([&](const std::stop_token& stop) {
        std::string unread;
        while (!stop.stop_requested() && (isSlowOpen = slow->Connection().ReadSome(unread, 100ms))) {
            unread.clear();
            std::this_thread::sleep_for(250ms);
        }
    });
    for (RawChatSocket& flooder : flooders) {
        std::vector<std::string> lines;
        for (int line = 0; line < Posts; ++line) {
            lines.push_back(Message(room, NewId()).dump());
        }
        flooder.SendAll("PostUserLocalizedTypedMessage", lines);
    }
    // Once the whole flood has come, and some of it waits, a member who posts once.
    std::this_thread::sleep_for(1s);
    poster.Send("PostUserLocalizedTypedMessage", Message(room, "posted-").dump());
    reading.join();
    slowReading.request_stop();
    slowReading.join();

    EXPECT_TRUE(isReaderOpen);
    EXPECT_TRUE(isSlowOpen) << "a member who reads slowly holds the flood up, and stays";
    // The flood relayed after the post came before it, and waited; in the order in which the frames came, none would.
    EXPECT_EQ(after, Enough) << "the post came after " << before << " of the flood";
    RecordProperty("FloodRelayedBeforeThePost", std::to_string(before));
}

/// Little room for what the sockets leave unread in all, and so for the frames that wait meanwhile, and a high rate of
/// frames, so that one player's frames can fill it.
class ChatThatLetsFramesWaitInLittleRoom : public SocialServicesUnderAbuse {
protected:
    ChatThatLetsFramesWaitInLittleRoom()
        : SocialServicesUnderAbuse(
              {{"Chat",
                {{"MaxUnsentBytes", 64 * MiB},
                 {"MaxUnsentBytesInAll", 256 << 10},
                 {"FramesPerSecond", 1000},
                 // A slow member's system may take nothing for a second or two at a time under load, between reads
                 // of a quarter of a second: it must hold the room up, not be cut off as reading none.
                 {"HoardingSeconds", 5}}}}) {}

    /// A member's socket in the room, once the backend has answered the join.
    std::unique_ptr<RawChatSocket> Joined(std::int64_t teamId) {
        const auto [member, membership] = NewMember(teamId);
        auto socket = std::make_unique<RawChatSocket>(backend.Port(), member.gameToken);
        socket->Send("JoinRoom", membership.dump());
        socket->ReadTexts(5s, [](std::string_view text) { return text.find("RoomJoinResult") == text.npos; });
        return socket;
    }

    /// Reads what its small buffer holds every quarter of a second, as a slow network does, until the backend closes
    /// the socket or `isOver` turns true: it takes some well within the time that marks a reader as reading none, and
    /// far less than the backend relays to it even under the sanitizers on a busy machine.
    static void ReadSlowly(RawChatSocket& socket, const std::atomic<bool>& isOver) {
        while (!isOver && socket.ReadTexts(1ms, [](std::string_view) { return true; })) {
            std::this_thread::sleep_for(250ms);
        }
    }
};

TEST_F(ChatThatLetsFramesWaitInLittleRoom,
       AFloodersFramesAreDroppedPastTheirShareAndAnotherPlayersPostsReachEveryReader) {
    const Guest ann = NewGuest();
    const auto [room, teamId] = NewTeam(ann, "Fair shares");
    std::vector<std::unique_ptr<RawChatSocket>> readers;
    readers.push_back(Joined(teamId));
    readers.push_back(Joined(teamId));
    const auto slow = Joined(teamId);
    RawChatSocket flooder(backend.Port(), NewMember(teamId).first.gameToken);
    RawChatSocket poster(backend.Port(), NewMember(teamId).first.gameToken);

    // A slow member makes the sockets hold more than they may, so that the frames that come wait, and the flooder
    // sends the largest posts faster than the backend relays them, until the readers have the other player's posts.
    std::atomic<bool> isOver = false;
    std::atomic<int> flooded = 0;
    std::jthread flooding([&] {
        while (!isOver && flooded < 20'000 &&
               flooder.Send("PostUserLocalizedTypedMessage", Message(room, NewId()).dump())) {
            ++flooded;
        }
    });
    std::jthread slowReading([&] { ReadSlowly(*slow, isOver); });
    constexpr int Posts = 3;
    std::vector<int> received(readers.size(), 0);
    std::vector<std::jthread> reading;
    for (std::size_t reader = 0; reader < readers.size(); ++reader) {
        reading.emplace_back([&, reader] {
            readers[reader]->ReadTexts(30s, [&](std::string_view text) {
                received[reader] += text.find("posted-") != text.npos ? 1 : 0;
                return received[reader] < Posts;
            });
        });
    }
    // Each of the other player's posts weighs as much as one of the flood's, and comes once the flood has filled the
    // room for the frames that wait, however long that takes the backend.
    const bool isDropped = WaitUntil([&] {
        return ReadFile(Folder() / "separate/backend.log")
                   .find("dropped a chat frame past its player's share of those that wait") != std::string::npos;
    });
    EXPECT_TRUE(isDropped) << "the flood's frames past its share were dropped, after " << flooded << " of them";
    for (int post = 0; post < Posts; ++post) {
        std::this_thread::sleep_for(200ms);
        poster.Send("PostUserLocalizedTypedMessage", Message(room, "posted-" + std::to_string(post)).dump());
    }
    reading.clear();
    isOver = true;
    flooding.join();

    EXPECT_THAT(received, testing::Each(Posts)) << "of " << flooded << " frames of the flood";
}

class ChatSocketsUnderQuickPings : public SocialServicesUnderAbuse {
protected:
    ChatSocketsUnderQuickPings() : SocialServicesUnderAbuse({{"Chat", {{"PingSeconds", 1}}}}) {}
};

TEST_F(ChatSocketsUnderQuickPings, ASocketThatAnswersNoPingIsClosedAndOneThatDoesStays) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const auto bobs = Connect(bob);
    RawChatSocket silent(backend.Port(), ann.gameToken);
    ASSERT_TRUE(silent.IsOpen());

    std::atomic<int> isClosed = -1;
    std::jthread watcher([&] { isClosed = silent.Connection().WaitForClose(5s) ? 1 : 0; });
    // Bob's client answers the pings while the test waits, as a client's event loop does.
    WaitUntil([&] { return isClosed >= 0; });
    EXPECT_EQ(isClosed, 1);
    EXPECT_EQ(bobs->Ask("Ping", Json::object())["CCU"], 1);
}

TEST_F(SocialServicesUnderAbuse, ChatRelaysTextWithoutHiddenCharactersAndPhrasesThatShow) {
    const Guest ann = NewGuest();
    const Json room = FoundTeam(ann, "Quiet Ones").at("ChatRoom");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    const auto post = [&](const std::string& id, const std::string& text, const std::string& blob = {}) {
        anns->Send("PostUserLocalizedTypedMessage", {{"UniqueId", id},
                                                     {"Text", text},
                                                     {"Room", room.at("RoomId")},
                                                     {"Language", "en-US"},
                                                     {"LocBlob", blob},
                                                     {"Persist", true}});
    };
    post("1", std::string("a\u202Eb") + '\0' + "c\x07" + "d\u200Be\x1B" + "f");
    post("2", "\u200B\u200B");
    post("3", "name", R"({"key":{"key":"hi"},"substitutions":{"name":{"literal":"\u202Eevil"}}})");
    post("4", "fine", R"({"key":{"sheet":3,"key":"hi"},"substitutions":{"name":{"literal":"Ann"}}})");
    post("5", "bad label");
    anns->Send("PostUserMessage", {{"UniqueId", "6"}, {"Text", "x"}, {"Room", room.at("RoomId")}, {"Format", "a b"}});
    // A message says something, in its text or in its phrase.
    post("7", "");
    post("8", "", R"({"key":{"key":"hi"}})");
    anns->Send("PostUserMessage", {{"UniqueId", "9"}, {"Text", ""}, {"Room", room.at("RoomId")}});
    // A letter keeps the first four of its marks, which is what a language writes on one; more would draw up
    // through the lines above.
    std::string stacked = "Z";
    for (int mark = 0; mark < 29; ++mark) {
        stacked += "\u0301";
    }
    post("10", stacked + "o\u0302\u0323!");
    post("11", "name", R"({"key":{"key":"hi"},"substitutions":{"name":{"literal":")" + stacked + R"("}}})");

    std::vector<std::string> relayed;
    for (const Json& message : anns->Take("NewMessage")) {
        relayed.push_back(message.at("UniqueId").get<std::string>() + ":" + message.at("Text").get<std::string>());
    }
    EXPECT_THAT(relayed,
                ElementsAre("1:abcdef", "4:fine", "5:bad label", "8:", "10:Z\u0301\u0301\u0301\u0301o\u0302\u0323!"));
}

TEST_F(SocialServicesUnderAbuse, AMemberPostsOnlyTheKindsOfMessageThatPlayersPostAndNeverTheTeamsNews) {
    const Guest ann = NewGuest();
    const Json room = FoundTeam(ann, "Plain Speakers").at("ChatRoom");
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", room));
    const auto news = [](const std::string& sheet) {
        return R"({"key":{"sheet":)" + sheet +
               R"(,"key":"teams_news_joined"},"substitutions":{"name":{"literal":"Fake"}}})";
    };
    const struct {
        const char* id;
        const char* command;
        Json fields;
    } posts[] = {
        {"1", "PostUserLocalizedTypedMessage", {{"LocBlob", R"({"key":{"key":"hi"}})"}}},
        {"2", "PostUserLocalizedTypedMessage", {{"LocBlob", news(R"("General")")}}},
        {"3", "PostUserLocalizedTypedMessage", {{"LocBlob", news("2")}}},
        {"4",
         "PostUserLocalizedTypedMessage",
         {{"LocBlob", R"({"key":{"key":"hi"},"substitutions":{"name":{"blob":)" + news(R"("General")") + "}}}"}}},
        {"5", "PostUserMessage", {{"LocBlob", news(R"("General")")}}},
        {"6", "PostUserMessage", {{"LocBlob", ""}}},
        {"7", "PostUserMessage", {{"MessageSubType", "PurchaseExtraTeamEventScores"}}},
        {"8", "PostUserLocalizedTypedMessage", {{"MessageSubType", "TeamNews"}}},
        {"9", "PostUserMessage", {{"MessageSubType", "None"}}},
    };
    for (const auto& post : posts) {
        Json message{{"UniqueId", post.id}, {"Text", "line"}, {"Room", room.at("RoomId")}, {"Language", "en-US"}};
        message.update(post.fields);
        anns->Send(post.command, message);
    }

    std::vector<std::string> relayed;
    for (const Json& message : anns->Take("NewMessage")) {
        relayed.push_back(message.at("UniqueId").get<std::string>() + ":" +
                          message.at("MessageType").get<std::string>());
    }
    EXPECT_THAT(relayed, ElementsAre("1:UserLocalizedTypedMessage", "7:UserMessage", "9:UserMessage"));
}

TEST_F(SocialServicesUnderAbuse, RewardedPlayOrdersFromClientCompletionsWaitForApprovalAndOddTimesAreRefused) {
    const Guest ann = NewGuest();
    const auto complete = [&](std::int64_t offer, std::int64_t time) {
        const std::string hash =
            Sha256Hex(Sha256Hex(std::to_string(ann.id) + std::to_string(offer) + std::to_string(time)));
        return Post(ann, "/Rewarded", "DirectCompleteOffer",
                    {{"OfferId", offer}, {"CurrentTime", time}, {"Hash", hash}});
    };
    const std::int64_t now = UnixNow();
    for (const std::int64_t time : {now + std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max(), now - 3600, now + 3600}) {
        EXPECT_EQ(Code(complete(9804, time)), BadSignature) << time;
    }
    Ok(complete(9804, now - 60));

    const Json order = Ok(Post(ann, "/Rewarded", "Withdraw",
                               {{"Email", "ann@example.com"},
                                {"FullName", "Ann Able"},
                                {"CampaignId", "CAMPAIGN-DONATE"},
                                {"ProductId", ""}}));
    EXPECT_TRUE(order.at("RequiresApproval").get<bool>()) << "well below the approval limit";
    EXPECT_EQ(order.at("Me").at("PendingOrders").size(), 1u);
    EXPECT_THAT(order.at("Me").at("GiftcardHistory"), IsEmpty());
}

TEST_F(SocialServicesUnderAbuse, TeamsKeepTotalsAboveNothingAndAValidLanguage) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const std::int64_t teamId = FoundTeam(ann, "Climbers").at("NewTeam").at("TeamId");
    Ok(Team(bob, "Join", {{"TeamId", teamId}, {"Level", 1}, {"ProgressionScore", 0}}));
    for (const Guest* member : {&ann, &bob}) {
        const Json meta{{"ClientMeta", "{}"}, {"Level", 1}, {"ProgressionScore", -2'147'483'647}};
        EXPECT_EQ(Code(Social(*member, "UpdateMeta", meta)), BadRequest);
    }
    Ok(Social(ann, "UpdateMeta", {{"ClientMeta", "{}"}, {"Level", 1}, {"ProgressionScore", 40}}));
    const Json found = Ok(Team(bob, "Search", {{"SearchTerm", "Climbers"}, {"Count", 10}, {"Offset", 0}}));
    ASSERT_EQ(found.at("Results").size(), 1u);
    EXPECT_EQ(found.at("Results").at(0).at("TotalProgressionScore"), 40);

    for (const auto& [tag, code] : {std::pair("\u00E9a-FR", "en"), std::pair("\u65E5\u672C", "en"),
                                    std::pair("fr-CA", "fr"), std::pair("ZH_Hant", "zh"), std::pair("", "en")}) {
        const Guest founder = NewGuest();
        Ok(Social(founder, "Init",
                  {{"Language", tag}, {"Level", 1}, {"DefaultMatchmakingScores", {{"DefaultMatchmaking", 1200}}}}));
        EXPECT_EQ(FoundTeam(founder, "Speakers " + std::to_string(founder.id % 10000)).at("NewTeam").at("Language"),
                  code)
            << tag;
    }
}

TEST_F(SocialServicesUnderAbuse, ATraceJournalsOnlyWhatTheClientsTraceSends) {
    Json journaled{{"PlayerId", 7},
                   {"AppId", 98},
                   {"ColorCode", "Red"},
                   {"AppVersion", "1.0"},
                   {"DeviceModel", nullptr},
                   {"DeviceIDFA", "id"},
                   {"Platform", "Linux"},
                   {"IsLogs", true},
                   {"TraceEntries", {{{"Message", "Session Start"}, {"TimeSinceAppStart", 0.5}}}}};
    Json sent = journaled;
    sent["GameSessionToken"] = "secret-token";
    sent["Platform2"] = std::string(1000, 'x');
    sent["TraceEntries"][0]["Password"] = "hunter2";
    sent["TraceEntries"].push_back({{"Message", 7}, {"DedicatedChannel", false}});
    sent["TraceEntries"].push_back("loose text");
    EXPECT_EQ(Http("POST", "/Trace?Action=Trace", sent.dump()).status, 200);

    const Json entry = Journal("trace");
    journaled["TraceEntries"].push_back({{"DedicatedChannel", false}});
    journaled["ReceivedOn"] = entry.at("ReceivedOn");
    journaled["LineId"] = entry.at("LineId");
    EXPECT_EQ(entry, journaled);
}

} // namespace
} // namespace glimmer::test
