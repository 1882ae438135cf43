#include "BackendTest.h"
#include "RawHttp.h"

#include <fmt/format.h>

#include <set>
#include <thread>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

class ChatService : public BackendTest {
protected:
    Json Line(const std::string& id, const std::string& text, bool persist = true) {
        return {{"UniqueId", id},     {"Text", text},         {"Room", JoinRequest(match)["RoomId"]},
                {"Persist", persist}, {"ShouldCensor", true}, {"SentBy", 1}};
    }

    Json Join(ChatSocket& socket, const Guest& guest) {
        return Ok(socket.Ask("JoinRoom", JoinRequest(Listed(guest, match))));
    }

    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Json match = Challenge(ann, bob);
};

TEST_F(ChatService, APlayerIsOnlineUntilTheirLastSocketCloses) {
    const auto watcher = Connect(ann);
    EXPECT_EQ(watcher->Ask("RegisterForPresence", {{"PersonsOfInterest", {ann.id, bob.id}}}),
              (Json{{"OnlineUsers", {ann.id}}, {"OfflineUsers", {bob.id}}}));

    auto first = Connect(bob);
    auto second = Connect(bob);
    EXPECT_EQ(watcher->Next("PresenceUpdate"), (Json{{"PlayerId", bob.id}, {"Joined", true}, {"RoomId", ""}}));
    first.reset();
    EXPECT_EQ(second->Ask("Ping", Json::object())["CCU"], 2);
    EXPECT_THAT(watcher->Take("PresenceUpdate"), IsEmpty());
    second.reset();
    EXPECT_EQ(watcher->Next("PresenceUpdate")["Joined"], false);
}

TEST_F(ChatService, ARoomRelaysMessagesAndGivesItsHistoryToADroppedSocket) {
    auto anns = Connect(ann);
    const auto bobs = Connect(bob);
    Join(*anns, ann);
    EXPECT_EQ(Join(*bobs, bob)["OtherPlayers"].size(), 2);
    EXPECT_EQ(anns->Next("PresenceUpdate")["PlayerId"], bob.id);

    anns->Send("PostUserMessage", Line("1", "Oh shit, a Q"));
    anns->Send("PostUserMessage", Line("1", "sent again"));
    anns->Send("PostUserMessage", Line("2", std::string(751, 'x')));
    anns->Send("PostUserLocalizedTypedMessage", Line("3", "fleeting", false));
    const std::vector<Json> echoed = anns->Take("NewMessage");
    ASSERT_EQ(echoed.size(), 2);
    EXPECT_EQ(echoed[0]["Text"], "Oh ****, a Q");
    EXPECT_EQ(echoed[0]["SentBy"], ann.id);
    EXPECT_EQ(echoed[1]["MessageType"], "UserLocalizedTypedMessage");
    EXPECT_EQ(bobs->Take("NewMessage"), echoed);

    bobs->Ask("LeaveRoom", JoinRequest(match));
    EXPECT_EQ(anns->Next("PresenceUpdate")["Joined"], false);
    anns->Send("PostUserMessage", Line("4", "Bob?"));
    anns->Next("NewMessage");
    EXPECT_THAT(bobs->Take("NewMessage"), IsEmpty());

    Backend->DropChatSockets();
    EXPECT_TRUE(anns->WaitUntilClosed());
    anns = Connect(ann);
    Json history = Join(*anns, ann)["History"];
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0], echoed[0]);
    EXPECT_EQ(history[1]["Text"], "Bob?");
}

TEST_F(ChatService, APlayersFramesAreCountedOverAllTheirSocketsOldAndNew) {
    constexpr int Burst = 10;
    Reconfigure({{"Chat", {{"FrameBurst", Burst}, {"FramesPerSecond", 1}}}});
    const auto bobs = Connect(bob);
    Join(*bobs, bob);
    const auto start = std::chrono::steady_clock::now();
    // Ann opens a fresh socket for each burst, as if each were a new client.
    std::vector<RawChatSocket> sockets;
    for (int socket = 0; socket < 5; ++socket) {
        ASSERT_TRUE(sockets.emplace_back(PortOf(Backend->Url()), ann.gameToken).IsOpen());
        std::vector<std::string> lines;
        for (int line = 0; line < Burst; ++line) {
            lines.push_back(Line(std::to_string(socket) + "-" + std::to_string(line), "hop").dump());
        }
        sockets.back().SendAll("PostUserMessage", lines);
    }
    // Ann's frames come on sockets of her own, which the backend reads in their turns, so Bob's next pong says
    // nothing of whether it has read them yet: he waits for the burst (each `Next` fails after a while), and then
    // takes what came with it.
    for (int line = 0; line < Burst; ++line) {
        bobs->Next("NewMessage");
    }
    const std::size_t relayed = Burst + bobs->Take("NewMessage").size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(relayed, Burst + static_cast<std::size_t>(seconds) + 1) << "over " << seconds << " s";

    // Ann's frames that wait still come a frame a second while her sockets are open.
    const Json line = Line("bob", "my turn");
    bobs->Send("PostUserMessage", line);
    Json next;
    do {
        next = bobs->Next("NewMessage");
    } while (next["SentBy"] == ann.id);
    EXPECT_EQ(next["UniqueId"], "bob") << "each player has frames of their own";
}

TEST_F(ChatService, ASocketNeedsAGameTokenAndSurvivesNonsense) {
    const std::string url = Init(ann)["Chat"]["ChatUrl"];
    for (const std::string& token : {std::string(), ann.userToken, ann.gameToken + "x"}) {
        EXPECT_TRUE(ChatSocket(url, token).WaitUntilClosed());
    }

    const auto socket = Connect(ann);
    for (const char* frame : {"", "[1", "{}", R"({"CommandType":"JoinRoom","Payload":7})"}) {
        socket->SendRaw(frame);
    }
    EXPECT_EQ(socket->Ask("Ping", Json::object())["CCU"], 1);
    socket->SendRaw(std::string(100'000, ' '));
    EXPECT_TRUE(socket->WaitUntilClosed());
}

TEST_F(ChatService, AFrameWithoutAMaskClosesItsSocketAsAProtocolErrorUnanswered) {
    const auto ping = [](const std::string& id, std::size_t padding = 0) {
        return std::string(padding, ' ') + ChatFrameText("Ping", "{}", id);
    };
    // Masked frames of each length of head, a control frame among them, which the backend answers in order up to the
    // one without a mask, whether they come apart from it or together with it.
    const std::string masked = ClientFrame(ping("short")) + ClientFrame("hi", /*opcode=*/9) +
                               ClientFrame(ping("long", 300)) + ClientFrame(ping("longer", 40'000));
    const std::set<std::string> maskedIds{"short", "long", "longer"};
    const struct {
        const char* what;
        std::string before;
        bool isTogether;
    } cases[] = {
        {"the first frame", "", false},
        {"after masked frames", masked, false},
        {"in one write with masked frames", masked, true},
    };
    for (const auto& [what, before, isTogether] : cases) {
        SCOPED_TRACE(what);
        RawChatSocket socket(PortOf(Backend->Url()), ann.gameToken);
        ASSERT_TRUE(socket.IsOpen());
        std::set<std::string> answered;
        const auto note = [&](std::string_view text) {
            answered.insert(Json::parse(text).value("RequestId", ""));
            return answered != maskedIds;
        };
        const auto noteAll = [&](std::string_view text) {
            answered.insert(Json::parse(text).value("RequestId", ""));
            return true;
        };
        const std::string unmasked = ClientFrame(ping("unmasked"), 1, /*isMasked=*/false) + ClientFrame(ping("after"));
        if (isTogether) {
            ASSERT_TRUE(socket.Connection().Send(before + unmasked));
        } else {
            ASSERT_TRUE(socket.Connection().Send(before));
            if (!before.empty()) {
                ASSERT_TRUE(socket.ReadTexts(5s, note));
                EXPECT_EQ(answered, maskedIds);
            }
            ASSERT_TRUE(socket.Connection().Send(unmasked));
        }
        EXPECT_FALSE(socket.ReadTexts(5s, noteAll)) << "closed";
        EXPECT_EQ(socket.CloseCode(), 1002);
        EXPECT_EQ(answered, before.empty() ? std::set<std::string>() : maskedIds) << "nothing from the unmasked on";
        EXPECT_TRUE(socket.Connection().WaitForClose());
    }
    EXPECT_EQ(Connect(ann)->Ask("Ping", Json::object())["CCU"], 1) << "the player's other sockets are served";
}

TEST_F(ChatService, APlayersFramesUsedUpStayUsedUpAcrossARestart) {
    Reconfigure({{"Chat", {{"FrameBurst", 3}, {"FramesPerSecond", 0}}}});
    const auto answeredPing = [&](const Guest& player, std::chrono::milliseconds within) {
        RawChatSocket socket(PortOf(Backend->Url()), player.gameToken);
        EXPECT_TRUE(socket.IsOpen());
        socket.Connection().Send(ClientFrame(ChatFrameText("Ping", "{}", "asked")));
        bool isAnswered = false;
        socket.ReadFrames(within, [&](int opcode, std::string_view payload) {
            isAnswered = opcode == 1 && Json::parse(payload).value("RequestId", "") == "asked";
            return !isAnswered;
        });
        return isAnswered;
    };
    for (int ping = 0; ping < 3; ++ping) {
        ASSERT_TRUE(answeredPing(ann, 5s)) << ping;
    }
    EXPECT_FALSE(answeredPing(ann, 300ms)) << "her allowance is used up";
    Backend->Restart();
    EXPECT_FALSE(answeredPing(ann, 300ms)) << "and a restart gives her none";
    EXPECT_TRUE(answeredPing(bob, 5s)) << "another player has their own";
}

TEST_F(ChatService, ASocketThatAnswersNoPingIsClosedAtTheNextAndOneThatAnswersStays) {
    Reconfigure({{"Chat", {{"PingSeconds", 10}}}});
    RawChatSocket silent(PortOf(Backend->Url()), ann.gameToken);
    RawChatSocket answering(PortOf(Backend->Url()), bob.gameToken);
    ASSERT_TRUE(silent.IsOpen() && answering.IsOpen());
    // Reads until the backend's ping, and answers it if it is to.
    const auto awaitPing = [](RawChatSocket& socket, bool answers) {
        std::optional<std::string> ping;
        const bool isOpen = socket.ReadFrames(5s, [&](int opcode, std::string_view payload) {
            ping = opcode == 9 ? std::optional(std::string(payload)) : ping;
            return !ping;
        });
        if (ping && answers) {
            socket.Connection().Send(ClientFrame(*ping, /*opcode=*/10));
        }
        return isOpen && ping.has_value();
    };
    Backend->AdvanceWireTime(10s);
    ASSERT_TRUE(awaitPing(silent, false));
    ASSERT_TRUE(awaitPing(answering, true));
    Backend->AdvanceWireTime(10s);
    EXPECT_TRUE(silent.Connection().WaitForClose()) << "it answered no ping";
    ASSERT_TRUE(awaitPing(answering, true));
    EXPECT_FALSE(answering.Connection().WaitForClose(300ms));
}

TEST_F(ChatService, ControlFramesCountAgainstTheAllowanceAndAFramePastItWaitsUnread) {
    Reconfigure({{"Chat", {{"FrameBurst", 10}, {"FramesPerSecond", 2}}}});
    RawChatSocket socket(PortOf(Backend->Url()), ann.gameToken);
    ASSERT_TRUE(socket.IsOpen());
    std::string frames;
    for (int ping = 0; ping < 10; ++ping) {
        frames += ClientFrame("are you there", /*opcode=*/9);
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(socket.Connection().Send(frames + ClientFrame(ChatFrameText("Ping", "{}", "after"))));
    int pongs = 0;
    std::string answered;
    EXPECT_TRUE(socket.ReadFrames(5s, [&](int opcode, std::string_view payload) {
        pongs += opcode == 10;
        answered = opcode == 1 ? Json::parse(payload).value("RequestId", "") : "";
        return answered.empty();
    }));
    EXPECT_EQ(answered, "after") << "read once the allowance has come back, not dropped";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "the pings took the allowance";
    EXPECT_GE(pongs, 1);

    // A held frame whose head was the last that came is read once the allowance comes back, with nothing after it.
    ASSERT_TRUE(socket.Connection().Send(ClientFrame("1", 9) + ClientFrame("", 9)));
    std::optional<std::string> last;
    EXPECT_TRUE(socket.ReadFrames(10s, [&](int opcode, std::string_view payload) {
        last = opcode == 10 ? std::optional(std::string(payload)) : last;
        return last != "";
    }));
    EXPECT_EQ(last, "") << "the empty ping is answered";
}

TEST_F(ChatService, AClientThatReadsNoPongsIsOwedOnlyTheLatest) {
    Reconfigure({{"Chat", {{"FrameBurst", 1'000'000}, {"FramesPerSecond", 1'000'000}}}});
    RawChatSocket socket(PortOf(Backend->Url()), ann.gameToken);
    ASSERT_TRUE(socket.IsOpen());
    // 4 MB of pings, far more than the system buffers of pongs, read only once the backend has taken nearly all:
    // what the system holds of them either way is far less than a quarter.
    socket.Connection().LimitSendBuffer(16 << 10);
    constexpr int Pings = 32'000;
    std::string frames;
    for (int ping = 0; ping < Pings; ++ping) {
        frames += ClientFrame(fmt::format("{:0125}", ping), /*opcode=*/9);
    }
    ASSERT_TRUE(socket.Connection().Send(frames + ClientFrame(ChatFrameText("Ping", "{}", "after"))));
    int pongs = 0;
    std::string last;
    bool isAnswered = false;
    EXPECT_TRUE(socket.ReadFrames(10s, [&](int opcode, std::string_view payload) {
        if (opcode == 10) {
            ++pongs;
            last = payload;
        }
        isAnswered = isAnswered || opcode == 1;
        return !isAnswered || last != fmt::format("{:0125}", Pings - 1);
    }));
    EXPECT_TRUE(isAnswered);
    EXPECT_EQ(last, fmt::format("{:0125}", Pings - 1)) << "the latest ping is answered";
    EXPECT_LT(pongs, Pings / 4) << "no pong waits for another to be read";
}

TEST_F(ChatService, ARefusedCommandAnnouncesNothing) {
    const auto socket = Connect(ann);
    // The title is read only after the move has been stored and its announcement queued.
    const Json pass{{"MatchId", match["UniqueId"]}, {"SerializedGameState", "ABB"}, {"PushNotifTitle", 7}};
    EXPECT_EQ(Code(Social(bob, "Match/PassTurn", pass)), 1002);
    EXPECT_EQ(Listed(ann, match)["ActivePlayer"], bob.id);
    EXPECT_THAT(socket->Take("NewMessage"), IsEmpty());
}

/// A room whose members' sockets may hold little unread, on the wire's clock that the test moves: each member's system
/// takes what it reads through a small buffer, so that what it leaves unread stays in the backend.
class ChatOverPausingNetworks : public BackendTest {
protected:
    static constexpr std::int64_t Window = 5;
    static constexpr std::int64_t LeastRate = 4096;

    ChatOverPausingNetworks() {
        Reconfigure({{"Chat",
                      {{"FrameBurst", 2000},
                       {"MaxUnsentBytes", 16 << 10},
                       {"HoardingSeconds", 1},
                       {"ReadingWindowSeconds", Window},
                       {"MinReadBytesPerSecond", LeastRate}}}});
        anns = Connect(ann);
        const Json founded = FoundTeam(ann, "Pausing Networks");
        room = founded.at("ChatRoom");
        team = founded.at("NewTeam").at("TeamId");
        Ok(anns->Ask("JoinRoom", room));
    }

    /// A new member's socket in the room, once it has read the answer to its join.
    std::unique_ptr<RawChatSocket> Member() {
        const Guest guest = NewGuest();
        const Json membership =
            Ok(Social(guest, "Team/Join", {{"TeamId", team}, {"Level", 1}, {"ProgressionScore", 0}})).at("ChatRoom");
        auto socket = std::make_unique<RawChatSocket>(PortOf(Backend->Url()), guest.gameToken, nullptr, 4 << 10);
        socket->Send("JoinRoom", membership.dump());
        socket->ReadTexts(5s, [](std::string_view text) { return text.find("RoomJoinResult") == text.npos; });
        return socket;
    }

    void Post(int count) {
        for (int post = 0; post < count; ++post) {
            anns->Send(
                "PostUserMessage",
                {{"UniqueId", std::to_string(post)}, {"Text", std::string(750, 'p')}, {"Room", room.at("RoomId")}});
        }
        // Once this is answered, the backend has read the posts.
        Ok(anns->Ask("JoinRoom", room));
    }

    /// Reads that many of the room's posts; false when the backend closed the socket first.
    static bool ReadPosts(RawChatSocket& socket, int count) {
        int read = 0;
        return socket.ReadTexts(10s, [&](std::string_view text) {
            read += text.find("NewMessage") != text.npos ? 1 : 0;
            return read < count;
        }) && read == count;
    }

    /// Whether the backend holds sockets of no more than that many players within the time, as a ping counts them,
    /// which asks no faster than a player's frames come back.
    bool AreOnline(std::int64_t players, std::chrono::milliseconds within = 20s) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (anns->Ask("Ping", Json::object()).at("CCU") > players) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    const Guest ann = NewGuest();
    std::unique_ptr<ChatSocket> anns;
    Json room;
    std::int64_t team = 0;
};

TEST_F(ChatOverPausingNetworks, AMemberWhoReadsIsSparedItsNetworksPausesWithinTheWindowAndNotOneLonger) {
    const auto phone = Member();
    const auto hoarder = Member();
    ASSERT_EQ(anns->Ask("Ping", Json::object()).at("CCU"), 3);
    // Far more than either may hold unread, or their systems hold for them.
    Post(1000);
    // The phone reads a part of it through its small buffer every half a second, far more than the least rate brings,
    // while the hoarder reads none; what each system takes in the first second it may take unread.
    for (int step = 0; step < 8; ++step) {
        ASSERT_TRUE(ReadPosts(*phone, 20)) << "cut off at " << step;
        std::this_thread::sleep_for(250ms);
        Backend->AdvanceWireTime(500ms);
    }
    // Its network then pauses for longer than the hoarding time, as the real clock runs too.
    std::this_thread::sleep_for(2s);
    Backend->AdvanceWireTime(3s);
    EXPECT_TRUE(AreOnline(2)) << "the hoarder was cut off";
    EXPECT_TRUE(ReadPosts(*phone, 60)) << "the phone was cut off within its pause";

    // A pause longer than the window is reading none, however much the phone read before it; the sweeps may come
    // late on a busy machine, but each moves the window on.
    for (std::int64_t second = 0; second <= Window && !AreOnline(1, 500ms); ++second) {
        Backend->AdvanceWireTime(1s);
    }
    EXPECT_TRUE(AreOnline(1)) << "the phone was cut off once it had paused for longer than the window";
}
} // namespace
} // namespace glimmer::test
