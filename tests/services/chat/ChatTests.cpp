/*
 * Tests the chat client over a socket from two sides. ChatTest plays against the full backend: it
 * creates a match, takes the room membership from the answer, joins, and then drops connections,
 * leaves or brings in a second player. ScriptedChatTest starts a ChatManager from a handmade
 * start-up answer and writes the service's frames itself, which allows orders and contents that a
 * backend would not produce on demand. Nothing arrives unless events are pumped or frames run, so
 * checks wait through PumpUntil or RunUntil.
 */
#include "base/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/UpdateManager.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "support/LoopbackSocketServer.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> TextsOf(const ChatRoom& room) {
    std::vector<std::string> texts;
    std::ranges::transform(room.LoadedMessages(), std::back_inserter(texts), &ChatMessage::Text);
    return texts;
}

/// Creates a match, for the sake of its room.
struct CreateRoomCommand {
    struct Response : BaseSocialCommandResponse {
        // Stays empty unless ParseResponse fills it, so calling value() on it stops a test whose
        // match was not created.
        std::optional<ChatRoomMembership> Room;
    };
    static constexpr char ActionName[] = "Match";
    static constexpr char SubActionKey[] = "MatchAction";
    static constexpr char SubAction[] = "CreateCustomMatch";

    Json PostBody() const { return {{"OpponentPlayerId", 101}}; }
    void ParseResponse(const Json& answer, Response& response) const {
        // at() throws if either key is absent, so an answer without a room is not mistaken for a
        // match.
        response.Room = ChatRoomMembership::Parse(answer.at("NewMatch").at("ChatRoomConfiguration"));
    }
};

class ChatTest : public SocialTest {
protected:
    ChatManager& Chat() const { return *_social->Chat(); }
    // Looks the room up anew at each call. A reconnect replaces the room object, and the result is
    // null once the room has been left, so a kept pointer can be out of date.
    ChatRoomPtr Room() const { return Chat().GetFirstRoomByType(_membership.RoomType); }

    // Initialized after the SocialTest base, whose `_social` it needs. Every test therefore gets a
    // match of its own, but has yet to join the room.
    const ChatRoomMembership _membership = Await(_social->PostCommand(CreateRoomCommand())).Room.value();
};

TEST_F(ChatTest, ADroppedSocketRejoinsAndThenSendsWhatWasHeldBack) {
    Await(Chat().BeginJoinRoom(_membership));
    const ChatRoomPtr first = Room();
    first->SendUserMessage("before");
    ASSERT_TRUE(RunUntil([&] { return first->LoadedMessages().size() == 1; }));

    _backend.Stop();
    ASSERT_TRUE(PumpUntil([&] { return !Chat().IsConnected(); }));
    // Written while the socket is down, so the message has to be held until the room is joined
    // again.
    first->SendUserMessage("meanwhile");
    RunFrames(); // This attempt fails, and the next is due in ten seconds.
    RunFor(1s);
    _backend.Start();
    RunFor(8s);
    // Nine seconds have run since the failed attempt, one short of the next, so the client is
    // still offline although the backend is back.
    EXPECT_EQ(Chat().SocketStatus(), "Disconnected");

    // Two more seconds take the clock past the ten-second mark. The rejoined room then shows
    // "before" from its history and "meanwhile" from the held messages.
    ASSERT_TRUE(RunUntil([&] { return Room()->LoadedMessages().size() == 2; }, 2s));
    EXPECT_NE(Room(), first);
    EXPECT_THAT(TextsOf(*Room()), ElementsAre("before", "meanwhile"));
    // The held message is counted once in spite of its delay, and the player's own lines coming
    // back are not counted as received.
    EXPECT_EQ(_stats.Of(StatsAction::chat_send_message).size(), 2);
    EXPECT_TRUE(_stats.Of(StatsAction::chat_receive_message).empty());
}

TEST_F(ChatTest, WhatAPlayerWritesStaysOutOfTheLog) {
    Await(Chat().BeginJoinRoom(_membership));
    Room()->SendUserMessage("Meet me by the pond");
    Room()->SendUserMessageWithSubType("pond again", ChatMessageSubType::PurchaseExtraTeamEventScores);
    ASSERT_TRUE(RunUntil([&] { return Room()->LoadedMessages().size() == 2; }));
    EXPECT_THAT(TextsOf(*Room()), ElementsAre("Meet me by the pond", "pond again"));
    // "Meet me by the pond" is 19 letters long. The log may give the length but not the words, and
    // since "pond" occurs in both messages the next check covers the two at once.
    EXPECT_TRUE(Logged("Posting a message of 19 letters to"));
    EXPECT_FALSE(Logged("pond"));
}

TEST_F(ChatTest, ALeftRoomIsNotJoinedAgain) {
    int left = 0;
    // The relay is set up before the room is joined and left, so that it is there to pass the
    // event on.
    auto& relay = ServiceLocator::Chat.Emplace();
    relay.Init();
    relay.OnChatRoomLeft.Subscribe(&_sandbox, [&] { ++left; });
    Await(Chat().BeginJoinRoom(_membership));
    Room()->LeaveChatRoom();
    RunFrames();

    // Just the sockets are cut and the service stays up, so one second is enough to reconnect. The
    // room stays away even so, and the reconnect does not report the leaving a second time.
    _backend.DropChatSockets();
    ASSERT_TRUE(PumpUntil([&] { return !Chat().IsConnected(); }));
    RunFor(1s);
    EXPECT_TRUE(Chat().IsConnected());
    EXPECT_FALSE(Room());
    EXPECT_EQ(left, 1);
}

TEST_F(ChatTest, TheRelayTakesItsPeriodicTurnOnceStarted) {
    auto& relay = ServiceLocator::Chat.Emplace();
    // Creating the relay does not register it for updates; Init does.
    EXPECT_FALSE(UpdateManager::Instance().IsRegistered(&relay));
    relay.Init();
    EXPECT_TRUE(UpdateManager::Instance().IsRegistered(&relay));
    EXPECT_EQ(relay.UpdateFrequencySeconds(), 15);
}

TEST_F(ChatTest, AStrangerCannotJoinButIsSeenToComeAndGo) {
    const SignedInDevice device = SignInOn("tablet");
    // Subscribing comes before the other device connects, so the first answer is false and the
    // later change to online has to arrive as a notice.
    EXPECT_EQ(Await(Chat().DoPresenceSubscribe(device.PlayerId())), (PresenceMap{{device.PlayerId(), false}}));

    auto stranger = StartSocial(device);
    EXPECT_TRUE(PumpUntil([&] { return Chat().IsPlayerOnline(device.PlayerId()); }));
    EXPECT_EQ(stranger->Chat()->LastCCUCount(), 2);
    // The membership was issued to the first player, so the service refuses it to this one. The
    // join ends with a log line and no room, not with an exception.
    Await(stranger->Chat()->BeginJoinRoom(_membership));
    EXPECT_TRUE(Logged("which the player is no longer in"));
    EXPECT_FALSE(stranger->Chat()->GetFirstRoomByType(_membership.RoomType));

    // Destroying the second client closes its connection, which the first player must see as going
    // offline.
    stranger.reset();
    EXPECT_TRUE(PumpUntil([&] { return !Chat().IsPlayerOnline(device.PlayerId()); }));
}

/// A chat service that says only what the test tells it to.
class ScriptedChatTest : public SocialTest {
protected:
    void Start(const std::string& url) {
        const Json room{
            {"RoomId", "r"}, {"MaxHistory", 0}, {"Signature", "s"}, {"RoomType", "Team"}, {"Language", "en"}};
        InitSocialResult init;
        // Json::array keeps a single room wrapped in an array.
        init.RawResponse["Chat"] = {{"ChatUrl", url}, {"Enabled", true}, {"Rooms", Json::array({room})}};
        WrapErrors(_chat->Init(*_social, "token", init));
        RunFrames(2);
    }

    void Send(const std::string& type, const Json& payload, const std::string& requestId = "") {
        // The payload travels as JSON text inside the frame, hence the inner dump(). A reply has
        // to repeat the id of the request it answers, while a notice from the service leaves it
        // empty.
        _server.Send(Json{{"RequestId", requestId}, {"MessageType", type}, {"Payload", payload.dump()}}.dump());
    }

    static Json Line(const std::string& text) {
        // The text doubles as the UniqueId, so two lines with the same text count as the same
        // message.
        return {{"UniqueId", text}, {"MessageType", "UserMessage"},
                {"SentBy", 5},      {"SentOn", 1},
                {"RoomId", "r"},    {"Language", "en"},
                {"Text", text}};
    }

    // Declared before `_chat`, so the fixture lets go of the client before the server is
    // destroyed.
    LoopbackSocketServer _server;
    std::shared_ptr<ChatManager> _chat = std::make_shared<ChatManager>();
};

TEST_F(ScriptedChatTest, EarlyMessagesFollowTheHistoryOnceEachAndBadFramesAreDropped) {
    Start(_server.Url());
    // Both lines come before the join is answered and have to be held. The history then brings
    // "old" itself, so that copy is dropped, while "early" is added after the history.
    Send("NewMessage", Line("old"));
    Send("NewMessage", Line("early"));
    _server.Send("not json");
    Send("FromTheFuture", Json::object());
    Send("NewMessage", {{"UniqueId", "x"}, {"MessageType", "DataUpdate"}});
    // Answers the client's join request, taking the id from the first frame it sent. The 4 in the
    // history is not a message and must be skipped without losing the room.
    Send("RoomJoinResult",
         {{"Successful", true}, {"RoomId", "r"}, {"RoomType", "Team"}, {"History", Json::array({Line("old"), 4})}},
         ParseJson(_server.Received().at(0))["RequestId"]);
    Send("NewMessage", Line("early"));
    Json typed = Line("typed");
    // The localized text wins over Text: the room shows "Former Player", not "typed".
    typed["LocBlob"] = R"({"key":{"sheet":"System","key":"deleted_user"}})";
    Send("NewMessage", typed);
    // Sent last on purpose: once player 5 is seen online, the frames before it have been handled
    // too.
    Send("PresenceUpdate", {{"PlayerId", 5}, {"Joined", true}, {"RoomId", "r"}});

    ChatRoomPtr room;
    ASSERT_TRUE(PumpUntil([&] {
        room = _chat->GetFirstRoomByType(ChatRoomType::Team);
        return room && room->IsPlayerOnline(5);
    }));
    EXPECT_THAT(TextsOf(*room), ElementsAre("old", "early", "Former Player"));
    EXPECT_TRUE(TookError("Caught parse exception for message"));
    EXPECT_TRUE(TookError("Chat message was missing sent on"));

    Send("KickedFromRoom", {{"RoomId", "r"}});
    EXPECT_TRUE(PumpUntil([&] { return !_chat->GetFirstRoomByType(ChatRoomType::Team); }));
    EXPECT_TRUE(Logged("GOT KICKED!"));
}

// A room that the service refuses to one who is not its member, as a team's that was left while the connection was
// away and heard no notice of it, is not asked for again at the next connection.
TEST_F(ScriptedChatTest, ARoomRefusedToANonMemberIsNotAskedForAgain) {
    Start(_server.Url());
    ASSERT_TRUE(PumpUntil([&] { return !_server.Received().empty(); }));
    // The refusal gives the type as Private although the room was announced as Team, so the client
    // has to recognize the room by its id or by that of the request.
    Send("RoomJoinResult", {{"Successful", false}, {"ErrorCode", 1008}, {"RoomId", "r"}, {"RoomType", "Private"}},
         ParseJson(_server.Received().at(0))["RequestId"]);
    ASSERT_TRUE(PumpUntil([&] { return Logged("which the player is no longer in"); }));
    const std::size_t asked = _server.Received().size();

    // Stands for a new connection without cutting the socket. Events are pumped afterwards so that
    // a repeated join would have time to reach the server and raise the count.
    _chat->OnConnected();
    RunFor(1s);
    Engine::PumpEvents(50);
    EXPECT_EQ(_server.Received().size(), asked) << "no join of the room again";
    EXPECT_FALSE(_chat->GetFirstRoomByType(ChatRoomType::Team));
}

// A flood takes no more than a room keeps: its newest lines, each once, also one that its history held twice.
TEST_F(ScriptedChatTest, ARoomKeepsItsNewestLinesEachOnce) {
    Start(_server.Url());
    constexpr int kept = static_cast<int>(ChatRoom::MaxLoadedMessages);
    // The history holds exactly `kept` entries: "twice" at both ends and `kept` - 2 numbered lines
    // between them.
    Json history = Json::array({Line("twice")});
    for (int line = 1; line < kept - 1; ++line) {
        history.push_back(Line(fmt::format("history {}", line)));
    }
    history.push_back(Line("twice"));
    ASSERT_TRUE(PumpUntil([&] { return !_server.Received().empty(); }));
    Send("RoomJoinResult", {{"Successful", true}, {"RoomId", "r"}, {"RoomType", "Team"}, {"History", history}},
         ParseJson(_server.Received().at(0))["RequestId"]);
    for (int line = 0; line < 50; ++line) {
        Send("NewMessage", Line(fmt::format("live {}", line)));
    }
    // Its older copy has gone, its newer one is still held.
    Send("NewMessage", Line("twice"));
    Send("NewMessage", Line("the newest"));

    ChatRoomPtr room;
    ASSERT_TRUE(PumpUntil([&] {
        room = _chat->GetFirstRoomByType(ChatRoomType::Team);
        return room && room->LoadedMessages().back().Text == "the newest";
    }));
    const std::vector<std::string> texts = TextsOf(*room);
    EXPECT_EQ(texts.size(), kept);
    // After the numbered history come the newer "twice", 50 live lines and "the newest", 52 in
    // all. That leaves room for `kept` - 52 of the `kept` - 2 numbered lines, so 1 to 50 have
    // gone.
    EXPECT_EQ(texts.front(), "history 51");
    EXPECT_EQ(std::ranges::count(texts, "twice"), 1);
    // Were the late "twice" added again, it would stand here in place of "live 49".
    EXPECT_EQ(texts.at(texts.size() - 2), "live 49");
}

TEST_F(ScriptedChatTest, SilenceTimesRequestsOutAndThePingGoesOn) {
    Start(_server.Url());
    // The server never answers the join. After 9 seconds that is not yet an error; after 11 it is.
    RunFor(9s);
    EXPECT_FALSE(TookError("timeout happened when joining"));
    RunFor(2s);
    EXPECT_TRUE(TookError("timeout happened when joining"));
    EXPECT_EQ(_server.Received().size(), 2);

    Jump(80s);
    RunFrames();
    ASSERT_EQ(_server.Received().size(), 3);
    EXPECT_THAT(_server.Received()[2], testing::HasSubstr(R"("Target":"","CommandType":"Ping","Payload":"{}")"));
    // The ping was sent but got no answer, so there is no latency to report.
    EXPECT_FALSE(_chat->LastLatencyReading());
}

// A developer's own chat service, named by the deployment, is talked to whatever address the start-up answer names,
// and also when it names none.
TEST_F(ScriptedChatTest, TheDeploymentsChatServiceStandsForTheNamedOne) {
    const DeploymentSettings settings = DeploymentSettings::Current();
    // The settings are shared by the whole process, so the guard puts them back even when an
    // ASSERT or an exception ends the test early.
    const ScopeGuard restore([settings] { DeploymentSettings::SetCurrent(settings); });
    DeploymentSettings own = settings;
    own.ChatOverrideUrl = _server.Url();
    DeploymentSettings::SetCurrent(own);

    for (const std::string named : {"ws://elsewhere.example/", ""}) {
        // Ends the previous client before it is replaced, so that its frames do not mix with those
        // of the next.
        _chat->TearDown();
        _chat = std::make_shared<ChatManager>();
        // Only frames after this point count; otherwise the join from the first round would
        // satisfy the second.
        const std::size_t before = _server.Received().size();
        Start(named);
        EXPECT_TRUE(_chat->Enabled()) << named;
        EXPECT_TRUE(TookError("Using override url " + _server.Url())) << named;
        EXPECT_TRUE(PumpUntil([&] {
            return std::any_of(_server.Received().begin() + static_cast<std::ptrdiff_t>(before),
                               _server.Received().end(), [](const std::string& frame) {
                                   return frame.find(R"("CommandType":"JoinRoom")") != std::string::npos;
                               });
        })) << named;
    }
}

TEST_F(ScriptedChatTest, AConnectThatThrowsIsTriedAgain) {
    Start("ws://elsewhere.example/");
    RunFor(1s);
    // Start passes "token" as the token, so this text in the log would mean that the connection
    // address was written out with it.
    EXPECT_FALSE(Logged("token=token"));
    EXPECT_TRUE(TookError(""));
    // An error is expected again after ten more seconds, as the sign that the client made another
    // attempt after the first one threw.
    RunFor(10s);
    EXPECT_TRUE(TookError(""));
}

} // namespace
} // namespace glimmer::test
