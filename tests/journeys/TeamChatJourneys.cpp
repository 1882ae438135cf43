#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/http/HttpRequestManager.h"
#include "content/KnownETs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/teams/GameTeamManager.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/game/TeamChat.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/teams/TeamDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// 750 characters of words, the longest message the keyboard takes.
std::string LongestMessage() {
    std::string text;
    while (text.size() < 750) {
        text += "ribbit ";
    }
    text.resize(749);
    return text + "!";
}

/// What the teams tab's badge over its chat says, or "hidden".
std::string TeamsTabBadge() {
    const Ref<GameObject> shown = IsShowing("TeamsTabContent/chatBadge") ? Find("TeamsTabContent/chatBadge") : nullptr;
    return shown ? shown->GetComponentInChildren<TextLabel>()->Text() : std::string("hidden");
}

bool HasEntryWithText(const TeamChatView& chat, std::string_view text) {
    return std::ranges::any_of(chat.CurrentData(), [&](const ChatItem& entry) { return entry->ItemText == text; });
}

class TeamChatJourneys : public TeamChatJourney {
protected:
    static std::string ShownName(std::string_view cell) {
        return WaitFor(fmt::format("{}/screenNameLabel", cell)).GetComponent<TextLabel>()->Text();
    }

    TeamChatJourneys() {
        _home = "ann";
        _bobsId = Enrol("bob");
        _annsId = Player().Id();
        _teamId = CreateMyTeam();
        _bob = Beside("bob");
        Join(*_bob, _teamId);
    }

    int64_t _annsId = 0;
    int64_t _bobsId = 0;
    int64_t _teamId = 0;
    std::shared_ptr<SocialManager> _bob;
};

TEST_F(TeamChatJourneys, AMessageReachesBothScreensOnlyThroughTheServersEcho) {
    TeamChatView& chat = ShowChat();
    const std::string longest = LongestMessage();
    RoomOf(*_bob)->SendUserMessage(longest);
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, longest); }));
    RunFor(1s);
    EXPECT_THAT(ChatText(), HasSubstr(longest));

    TapOn("TeamChatView/messageButton");
    TypeInto("FullScreenKeyboardDialog/textField", "  Hello \u201cteam\u201d!  ");
    TapOn("FullScreenKeyboardDialog/submitButton");
    EXPECT_EQ(chat.PartialTextBuffer(), "");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Hello \"team\"!"); }));
    RunFor(2s);
    // Drawn once, as the room handed it back: the view adds nothing of its own.
    EXPECT_EQ(std::ranges::count_if(chat.CurrentData(),
                                    [](const ChatItem& entry) { return entry->ItemText == "Hello \"team\"!"; }),
              1);
    const ChatItem& mine = chat.CurrentData().back();
    EXPECT_EQ(mine->ChatItemType, ChatItemType::MyMessage);
    EXPECT_EQ(mine->Author, _annsId);
    EXPECT_EQ(mine->UniqueId, ServiceLocator::Chat->TeamChat()->LoadedMessages().back().UniqueId);
    ASSERT_TRUE(PumpUntil([&] { return RoomOf(*_bob)->LoadedMessages().back().Text == "Hello \"team\"!"; }));

    // Bob opens his chat on his own phone: his message is his, mine a team-mate's.
    _bob.reset();
    HideChat();
    SwitchTo("bob");
    TeamChatView& his = ShowChat();
    EXPECT_THAT(ChatText(), HasSubstr("Hello \"team\"!"));
    const auto kindOf = [&](std::string_view text) {
        for (const ChatItem& entry : his.CurrentData()) {
            if (entry->ItemText == text) {
                return entry->ChatItemType;
            }
        }
        return ChatItemType::EmptyItem;
    };
    EXPECT_EQ(kindOf(longest), ChatItemType::MyMessage);
    EXPECT_EQ(kindOf("Hello \"team\"!"), ChatItemType::OtherMessage);
}

// What the game tells the team of a game goes to the team's room as a line of the gameplay format, and the developers'
// test line to every room that is loaded; without a team's room, a gameplay update goes nowhere.
TEST_F(TeamChatJourneys, AGameplayUpdateAndATestLineReachTheTeamsRoomAndNothingLeavesWithoutOne) {
    const auto lastLine = [&] { return RoomOf(*_bob)->LoadedMessages().back(); };
    ServiceLocator::Chat->PostGameplayUpdate("Ann played GLOW for 48");
    ASSERT_TRUE(PumpUntil([&] { return lastLine().Text == "Ann played GLOW for 48"; }));
    EXPECT_EQ(lastLine().Format, "GameplayUpdate");
    EXPECT_EQ(lastLine().SentBy, _annsId);

    ServiceLocator::Social->Chat()->SendTestMessage();
    EXPECT_TRUE(TookError("Starting test message send"));
    ASSERT_TRUE(PumpUntil([&] { return lastLine().Text.starts_with("Test message - "); }));
    EXPECT_EQ(lastLine().Text.size(), std::string_view("Test message - ").size() + 36) << "a new id in its text";

    // The founder hands the team over, and leaves it.
    ASSERT_TRUE(
        Await(ServiceLocator::Teams->AbdicateLeadershipTo(ServiceLocator::Teams->MyTeam()->GetMember(_bobsId))));
    ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
    ASSERT_TRUE(PumpUntil([] { return !ServiceLocator::Chat->TeamChat(); }));
    ServiceLocator::Chat->PostGameplayUpdate("Ann played HOP for 16");
    Say(*_bob, "Where did Ann go?");
    EXPECT_EQ(
        std::ranges::count(RoomOf(*_bob)->LoadedMessages(), std::string("Ann played HOP for 16"), &ChatMessage::Text),
        0);
}

// The chat says how many of the team are in its room, me among them, out of the team's places, and marks the lines of
// team-mates who are there; both follow them as they come and go.
TEST_F(TeamChatJourneys, TheChatCountsTheTeamMatesInItsRoomAndMarksTheirLinesWhileTheyAreThere) {
    TeamChatView& chat = ShowChat();
    const int places = ServiceLocator::Teams->MyTeam()->MaxCapacity;
    const auto online = [] { return WaitFor("TeamChatView/onlineMemberCountLabel").GetComponent<TextLabel>()->Text(); };
    const auto countOf = [&](int here) {
        return Loc::alize("guild_capacity_label", {{"curr", std::to_string(here)}, {"max", std::to_string(places)}});
    };
    ASSERT_TRUE(RunUntil([&] { return online() == countOf(2); })) << online() << ": Bob and I";
    Say(*_bob, "Hi Ann!");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Hi Ann!"); }));
    RunFor(1.5s);
    EXPECT_TRUE(IsShowing("TeamChatView/ChatMessageOther/onlineBadge")) << "Bob's line, while he is here";

    _bob.reset();
    ASSERT_TRUE(PumpUntil([&] { return !ServiceLocator::Chat->TeamChat()->IsPlayerOnline(_bobsId); }));
    RunFor(1.5s);
    EXPECT_EQ(online(), countOf(1));
    EXPECT_FALSE(IsShowing("TeamChatView/ChatMessageOther/onlineBadge")) << "within a second of his leaving";
}

// The chat left open tells how long ago a line came as the clock runs on.
TEST_F(TeamChatJourneys, TheLinesOfAnOpenChatTellHowLongAgoTheyCameAsTheClockRunsOn) {
    TeamChatView& chat = ShowChat();
    Say(*_bob, "Hi Ann!");
    ServiceLocator::Chat->TeamChat()->SendUserMessage("Hi Bob!");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Hi Ann!") && HasEntryWithText(chat, "Hi Bob!"); }));
    RunFor(1.5s);
    const auto sentOn = [] {
        std::vector<std::string> texts;
        for (const char* cell : {"ChatMessageOther", "ChatMessageMine"}) {
            texts.push_back(
                WaitFor(fmt::format("TeamChatView/{}/sentOnLabel", cell)).GetComponent<TextLabel>()->Text());
        }
        return texts;
    };
    ASSERT_THAT(sentOn(), testing::Each(testing::Eq("Just now")));

    Jump(5min);
    RunFor(1.5s);
    EXPECT_THAT(sentOn(), testing::Each(testing::Eq("5 minutes ago")));
    Jump(3h);
    RunFor(1.5s);
    EXPECT_THAT(sentOn(), testing::Each(testing::Eq("3 hours ago")));
}

TEST_F(TeamChatJourneys, WhileTheChatIsHiddenMessagesAndRequestsCountOnTheBadge) {
    TeamChatView& chat = ShowChat();
    chat.OnChatTabHidden();
    for (const char* line : {"Anyone up for a duel?", "I need an E", "Thanks!"}) {
        RoomOf(*_bob)->SendUserMessage(line);
    }
    const auto request = Await(_bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, ""));
    ASSERT_TRUE(request && request->Successful);
    ASSERT_TRUE(PumpUntil([&] { return chat.NumUnseenChats() == 4; }));
    RunFor(1s);
    EXPECT_EQ(chat.NumUnseenChats(), 4);
    EXPECT_TRUE(IsShowing("chatBadge"));
    EXPECT_EQ(WaitFor("chatBadge").GetComponentInChildren<TextLabel>()->Text(), "4");

    chat.Init();
    ASSERT_TRUE(RunUntil([&] { return !chat.IsReloading(); }));
    EXPECT_EQ(chat.NumUnseenChats(), 0);
    EXPECT_FALSE(IsShowing("chatBadge"));
}

// A team-mate asks for swaps while my chat waits for the profiles of those it shows: the request shows once the chat
// has them, though the chat had read the team before the request came, and it shows once.
TEST_F(TeamChatJourneys, ARequestThatComesWhileTheChatReloadsShowsOnceItIsDone) {
    TeamChatView& chat = ShowChat();
    RoomOf(*_bob)->SendUserMessage("Anyone up for a duel?");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Anyone up for a duel?"); }));
    const std::function<int()> held = ReloadWithItsProfilesHeld(chat);
    ASSERT_EQ(held(), 1);
    ASSERT_TRUE(chat.IsReloading());

    const auto posting = _bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, "");
    RunFramesWhileHeld(2s, held);
    ASSERT_TRUE(posting.IsCompleted());
    const auto posted = posting.Result();
    ASSERT_TRUE(posted && posted->Successful && posted->NewRequest);
    const std::string id = posted->NewRequest->UniqueId;
    const auto shown = [&] {
        return std::ranges::count_if(chat.CurrentData(), [&](const ChatItem& entry) {
            return entry->Request && entry->Request->UniqueId == id;
        });
    };
    ASSERT_TRUE(PumpUntil([&] {
        const TeamMemberPtr bob = ServiceLocator::Teams->MyTeam()->GetMember(_bobsId);
        return bob && bob->GetTeamMemberRequest(id);
    })) << "my copy of the team has the request";
    ASSERT_TRUE(chat.IsReloading());

    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return !chat.IsReloading() && shown() > 0; }, 10s)) << "shown after the reload";
    RunFor(1s);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(HasEntryWithText(chat, "Anyone up for a duel?"));
}

// The lobby's teams tab counts the messages that come while its chat is hidden. The team's regular refresh keeps the
// count, and seeing the chat clears it.
TEST_F(TeamChatJourneys, TheTeamsTabCountsUnseenMessagesOverTheTeamsRefreshesUntilTheChatIsSeen) {
    LobbyScreenView::Active()->OpenTab("teams");
    TapOn("TeamsTabContent/myTeamTab");
    RunFor(1s);
    const auto badge = TeamsTabBadge;
    for (const char* line : {"Anyone up for a duel?", "I need an E"}) {
        RoomOf(*_bob)->SendUserMessage(line);
    }
    ASSERT_TRUE(RunUntil([&] { return badge() == "2"; })) << badge();

    const int refreshes = Backend().RequestCount("TeamAction=Refresh");
    RunFor(125s);
    EXPECT_GT(Backend().RequestCount("TeamAction=Refresh"), refreshes);
    EXPECT_EQ(badge(), "2");

    TapOn("TeamsTabContent/chatTab");
    EXPECT_TRUE(RunUntil([&] { return badge() == "hidden"; })) << badge();
    TapOn("TeamsTabContent/myTeamTab");
    RoomOf(*_bob)->SendUserMessage("Thanks!");
    EXPECT_TRUE(RunUntil([&] { return badge() == "1"; })) << "counted from the chat seen on: " << badge();
}

// The chat's socket drops and its room is joined anew, as a new room: the teams tab's badge counts on in it at once,
// not from the team's next refresh on.
TEST_F(TeamChatJourneys, TheTeamsTabCountsOnInTheRoomThatItsChatJoinsAnew) {
    LobbyScreenView::Active()->OpenTab("teams");
    TapOn("TeamsTabContent/myTeamTab");
    RunFor(1s);
    const auto badge = TeamsTabBadge;
    const ChatRoomPtr before = ServiceLocator::Chat->TeamChat();
    const int refreshes = Backend().RequestCount("TeamAction=Refresh");
    DropChatSockets();
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Chat->TeamChat() != before; }, 30s));
    ASSERT_TRUE(RunUntil([&] { return RoomOf(*_bob) != nullptr; }, 30s));
    for (const char* line : {"Anyone up for a duel?", "I need an E"}) {
        Say(*_bob, line);
    }
    EXPECT_TRUE(RunUntil([&] { return badge() == "2"; }, 5s)) << badge();
    EXPECT_EQ(Backend().RequestCount("TeamAction=Refresh"), refreshes) << "counted before any refresh of the team";
}

TEST_F(TeamChatJourneys, TheTeamsChatOpensAtItsNewestLine) {
    for (int line = 1; line <= 30; ++line) {
        RoomOf(*_bob)->SendUserMessage(line % 3 == 0 ? LongestMessage().substr(0, 300) : fmt::format("line {}", line));
    }
    RoomOf(*_bob)->SendUserMessage("the newest");
    ASSERT_TRUE(PumpUntil([] {
        const ChatRoomPtr room = ServiceLocator::Chat->TeamChat();
        return room && !room->LoadedMessages().empty() && room->LoadedMessages().back().Text == "the newest";
    }));
    WrapErrors(TeamDialog::Display());
    WaitFor("TeamDialog");
    const auto atEnd = [] {
        const Ref<ChatListView> list = FindView<ChatListView>();
        return list && !list->Entries().empty() && list->Entries().back()->ItemText == "the newest" &&
               list->Scroller().MaxScrollPosition() > 0 &&
               list->Scroller().ScrollPosition() >= list->Scroller().MaxScrollPosition() - 1;
    };
    ASSERT_TRUE(RunUntil([] { return FindView<ChatListView>() && !FindView<TeamChatView>()->IsReloading(); }));
    RunFor(2s);
    EXPECT_TRUE(atEnd()) << ChatText();
    EXPECT_THAT(VisibleText(WaitFor("TeamDialog")), HasSubstr("the newest"));
}

// A flood of lines takes no more than the room keeps: the room and the list hold the newest lines, the newest shows at
// the end, a reader who scrolls back reads down from the oldest that is kept, and one who reads there stays on their
// line as the oldest go.
TEST_F(TeamChatJourneys, AFloodOfLinesLeavesTheNewestInTheRoomAndTheList) {
    const TeamChatView& chat = ShowChat();
    constexpr int kept = static_cast<int>(ChatRoom::MaxLoadedMessages);
    const auto say = [&](int from, int to) {
        for (int line = from; line < to; ++line) {
            RoomOf(*_bob)->SendUserMessage(fmt::format("line {}", line));
            if (line % 20 == 19) {
                RunFor(1s); // within what the backend relays of one player
            }
        }
        ASSERT_TRUE(RunUntil([&] { return HasEntryWithText(chat, fmt::format("line {}", to - 1)); }));
        RunFor(1s);
    };
    say(0, kept + 40);
    const ChatRoomPtr room = ServiceLocator::Chat->TeamChat();
    ASSERT_EQ(room->LoadedMessages().size(), kept);
    EXPECT_EQ(room->LoadedMessages().front().Text, "line 40");
    const ChatListView& list = *FindView<ChatListView>();
    ASSERT_EQ(list.Entries().size(), kept);
    EXPECT_EQ(chat.CurrentData().size(), kept);
    EXPECT_EQ(list.Entries().front()->ItemText, "line 40");
    EXPECT_TRUE(list.Scroller().GetCellViewAtDataIndex(kept - 1)) << "the newest line is in sight";

    list.Scroller().SetNormalizedPosition(0);
    RunFrames();
    ASSERT_TRUE(list.Scroller().GetCellViewAtDataIndex(0));
    EXPECT_EQ(list.Entries().at(list.Scroller().DataIndexAt(0))->ItemText, "line 40");

    Await(list.Scroller().JumpToDataIndex(100));
    const std::string reading = list.Entries().at(list.Scroller().DataIndexAt(0.5f))->ItemText;
    const Ref<ListCell> cell = list.Scroller().GetCellViewAtDataIndex(list.Scroller().DataIndexAt(0.5f));
    const float shownAt = cell->WorldRect().Min.Y;
    say(kept + 40, kept + 60);
    EXPECT_EQ(list.Entries().front()->ItemText, "line 60");
    EXPECT_EQ(list.Entries().at(list.Scroller().DataIndexAt(0.5f))->ItemText, reading);
    EXPECT_NEAR(cell->WorldRect().Min.Y, shownAt, 0.5);
}

TEST_F(TeamChatJourneys, MyNewNameShowsOnMyLinesMyRequestAndMyRowAtOnce) {
    TeamChatView& chat = ShowChat();
    ServiceLocator::Chat->TeamChat()->SendUserMessage("Ribbit!");
    TapOn("TeamChatView/requestButton");
    const auto shows = [&](ChatItemType type) {
        return std::ranges::any_of(chat.CurrentData(),
                                   [&](const ChatItem& entry) { return entry->ChatItemType == type; });
    };
    ASSERT_TRUE(PumpUntil([&] { return shows(ChatItemType::MyMessage) && shows(ChatItemType::MyRequest); }));
    RunFor(2s);
    ASSERT_EQ(ShownName("ChatMessageMine"), "Hopper");
    EXPECT_EQ(WaitFor("ChatMessageMyRequest/requestDescLabel").GetComponent<TextLabel>()->Text(),
              "Needs 5 team-mates to help, more than your team has: invite friends to fill it.")
        << "Bob alone can never fill it";

    ASSERT_TRUE(Await(ServiceLocator::Social->UpdateScreenName("Annabel", "Avatar:Fox")).Successful);
    RunFor(1s);
    EXPECT_EQ(ShownName("ChatMessageMine"), "Annabel");
    EXPECT_EQ(ShownName("ChatMessageMyRequest"), "Annabel");

    HideChat();
    WrapErrors(TeamDialog::Display());
    TapOn("TeamDialog/myTeamTab");
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamMemberCell/myDetails"); }));
    RunFor(1s);
    EXPECT_THAT(VisibleText(WaitFor("TeamMemberCell/myDetails")), HasSubstr("Annabel"));
    ASSERT_TRUE(Await(ServiceLocator::Social->UpdateScreenName("Annika", "Avatar:Fox")).Successful);
    RunFor(1s);
    EXPECT_THAT(VisibleText(WaitFor("TeamMemberCell/myDetails")), HasSubstr("Annika")) << "while it shows";
}

// The service posts my request and every answer is lost: I am told that it cannot tell yet, and the next tap is told
// of the request that the service holds, which shows once.
TEST_F(TeamChatJourneys, ARequestPostedWhileItsAnswersWereLostIsToldSoAndPostedOnce) {
    TeamChatView& chat = ShowChat();
    Backend().InjectFault("TeamAction=CreateRequest", backend::Fault::LoseAnswer);
    TapOn("TeamChatView/requestButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 5s));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("team_unreached_body")));
    EXPECT_TRUE(TookError("Failed to load"));
    TapOn("AlertDialog/okButton");
    Backend().ClearFaults();

    TapOn("TeamChatView/requestButton");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("AlertDialog"));
    EXPECT_EQ(ServiceLocator::Teams->CountRequestsSinceTime("SwapRequest", 0), 1) << "the post counts once";
    EXPECT_EQ(std::ranges::count(chat.CurrentData(), ChatItemType::MyRequest,
                                 [](const ChatItem& entry) { return entry->ChatItemType; }),
              1);
    ASSERT_TRUE(Await(_bob->Teams()->RefreshMyTeam()));
    EXPECT_EQ(_bob->Teams()->MyTeam()->GetMember(_annsId)->OutstandingRequests.size(), 1u);
}

// The service posts my request and holds the answers to it and to its retries until each one's time limit has passed
// on the game's clock. That no answer came is told over the chat where I asked, and not over a game that I have gone
// into meanwhile.
TEST_F(TeamChatJourneys, ARequestThatTimesOutIsToldSoOnlyWhereIAskedIt) {
    for (const bool intoAGame : {false, true}) {
        ShowChat();
        ASSERT_TRUE(LobbyScreenView::Active());
        const std::string post = "TeamAction=CreateRequest";
        const int asked = Backend().RequestCount(post);
        Backend().InjectFault(post, backend::Fault::HoldAnswer);
        TapWithoutAFrame(*Find("TeamChatView/requestButton"));
        OutwaitEachAttempt(post, asked, HttpRequestManager::Attempts, [&] {
            if (intoAGame) {
                EnterABotGameWhileOneIsHeld();
            }
            EXPECT_FALSE(IsShowing("AlertDialog")) << "not before the limit";
        });
        EXPECT_TRUE(TookError("Failed to load"));
        RunFor(3s);
        EXPECT_EQ(IsShowing("AlertDialog"), !intoAGame) << VisibleText();
        if (!intoAGame) {
            EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("team_unreached_body")));
            TapOn("AlertDialog/okButton");
            continue;
        }
        EXPECT_TRUE(GameScreenView::Active());
        EXPECT_THAT(VisibleText(), Not(HasSubstr(Loc::alize("team_unreached_body"))));
    }
}

TEST_F(TeamChatJourneys, AMemberWhoLeavesTakesTheirRequestAlongAndTheChatSaysTheyLeft) {
    TeamChatView& chat = ShowChat();
    const auto request = Await(_bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, ""));
    ASSERT_TRUE(request && request->Successful);
    const auto listsBobsRequest = [&] {
        return std::ranges::any_of(chat.CurrentData(), [](const ChatItem& entry) {
            return entry->ChatItemType == ChatItemType::OtherRequest;
        });
    };
    ASSERT_TRUE(PumpUntil(listsBobsRequest));

    // He leaves on his own: his phone closes the room quietly, with no error.
    ASSERT_TRUE(Await(_bob->Teams()->LeaveTeam(0)));
    ASSERT_TRUE(PumpUntil([&] { return RoomOf(*_bob) == nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return !listsBobsRequest(); }));
    EXPECT_TRUE(PumpUntil([&] { return ChatText().find(" left the team.") != std::string::npos; }));
    RunFor(2s);
    EXPECT_FALSE(listsBobsRequest());
}

// A line and a request whose writer is still being looked up when the socket drops are in the room joined anew and in
// the team: each shows once, however the look-up and the new room's list come in.
TEST_F(TeamChatJourneys, ALineAndARequestStillBeingDrawnWhenTheRoomIsJoinedAnewShowOnce) {
    TeamChatView& chat = ShowChat();
    const auto shown = [&](std::string_view text) {
        return std::ranges::count_if(chat.CurrentData(),
                                     [&](const ChatItem& entry) { return entry->ItemText == text; });
    };
    Jump(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) + 1));
    const int asked = Backend().RequestCount("ResolveProfiles");
    Backend().InjectFault("ResolveProfiles", backend::Fault::HoldAnswer);
    RoomOf(*_bob)->SendUserMessage("Hop on!");
    const auto held = [&] { return Backend().RequestCount("ResolveProfiles") - asked; };
    ASSERT_TRUE(PumpUntil([&] { return held() > 0; })) << "Bob is looked up";
    const auto requests = [&] {
        return std::ranges::count(chat.CurrentData(), ChatItemType::OtherRequest,
                                  [](const ChatItem& entry) { return entry->ChatItemType; });
    };
    const Task<std::optional<social::CreateRequestResponse>> post =
        _bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, "");
    RunFramesWhileHeld(2s, held);
    ASSERT_TRUE(post.IsCompleted() && post.Result() && post.Result()->Successful);
    const TeamMemberPtr bob = ServiceLocator::Teams->MyTeam()->GetMember(_bobsId);
    ASSERT_TRUE(bob && bob->OutstandingRequests.size() == 1) << "the team heard of the request";
    ASSERT_EQ(shown("Hop on!"), 0);
    ASSERT_EQ(requests(), 0);

    const ChatRoomPtr before = ServiceLocator::Chat->TeamChat();
    DropChatSockets();
    RunFramesWhileHeld(15s, held);
    ASSERT_NE(ServiceLocator::Chat->TeamChat(), before) << "the room is joined anew";
    ASSERT_TRUE(chat.IsReloading()) << "the new room's list waits for its writers too";
    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return !chat.IsReloading() && shown("Hop on!") > 0; }));
    RunFor(2s);
    EXPECT_EQ(shown("Hop on!"), 1);
    EXPECT_EQ(requests(), 1);
    const std::string text = ChatText();
    EXPECT_EQ(text.find("Hop on!"), text.rfind("Hop on!")) << text;
}

// The socket drops while the chat waits for the profiles of those it shows, and its room is joined anew before they
// come: the list is built from the room joined anew, whose news it follows, so that a team-mate who goes is no longer
// marked as there, where the list stayed with the room of the dropped socket, which hears of nobody any more.
TEST_F(TeamChatJourneys, ARoomJoinedAnewWhileTheChatReloadsIsTheOneItShows) {
    TeamChatView& chat = ShowChat();
    Say(*_bob, "Hi Ann!");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Hi Ann!"); }));
    const std::function<int()> held = ReloadWithItsProfilesHeld(chat);
    ASSERT_EQ(held(), 1);
    ASSERT_TRUE(chat.IsReloading());

    const ChatRoomPtr before = ServiceLocator::Chat->TeamChat();
    DropChatSockets();
    RunFramesWhileHeld(15s, held);
    const ChatRoomPtr joined = ServiceLocator::Chat->TeamChat();
    ASSERT_TRUE(joined && joined != before) << "the room is joined anew";
    ASSERT_TRUE(RunUntil([&] { return RoomOf(*_bob) != nullptr; }, 30s));
    ASSERT_TRUE(chat.IsReloading());
    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return !chat.IsReloading(); }));
    EXPECT_TRUE(
        std::ranges::all_of(chat.CurrentData(), [&](const ChatItem& entry) { return entry->InChatRoom == joined; }));
    EXPECT_EQ(
        std::ranges::count_if(chat.CurrentData(), [](const ChatItem& entry) { return entry->ItemText == "Hi Ann!"; }),
        1);

    ASSERT_TRUE(PumpUntil([&] { return joined->IsPlayerOnline(_bobsId); }));
    RunFor(1.5s);
    ASSERT_TRUE(IsShowing("TeamChatView/ChatMessageOther/onlineBadge")) << "Bob's line, while he is here";
    _bob.reset();
    ASSERT_TRUE(PumpUntil([&] { return !joined->IsPlayerOnline(_bobsId); }));
    RunFor(1.5s);
    EXPECT_FALSE(IsShowing("TeamChatView/ChatMessageOther/onlineBadge")) << "within a second of his leaving";
}

/// A backend that gives each player the history of one join an hour.
class TeamChatHeldBackJourney : public TeamChatJourney {
protected:
    TeamChatHeldBackJourney()
        : TeamChatJourney(
              {.dev = true, .settingsPatch = R"({"HistoryJoinsPerPlayer": {"Free": 1, "WindowSeconds": 3600}})"}) {
        _home = "ann";
        const int64_t bob = Enrol("bob");
        EXPECT_NE(bob, Player().Id());
        CreateMyTeam();
        _bob = Beside("bob");
        Join(*_bob, ServiceLocator::Teams->MyTeam()->TeamId);
    }

    std::shared_ptr<SocialManager> _bob;
};

TEST_F(TeamChatHeldBackJourney, ARejoinWhoseHistoryIsHeldBackKeepsTheLinesOnScreen) {
    TeamChatView& chat = ShowChat();
    RoomOf(*_bob)->SendUserMessage("Who is up for a duel?");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Who is up for a duel?"); }));

    // The socket drops and the game joins the room again, on a new socket whose join brings no history.
    const ChatRoomPtr before = ServiceLocator::Chat->TeamChat();
    DropChatSockets();
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Chat->TeamChat() != before; }, 30s));
    RoomOf(*_bob)->SendUserMessage("Me!");
    ASSERT_TRUE(PumpUntil([&] { return HasEntryWithText(chat, "Me!"); }));
    RunFor(1s);
    EXPECT_TRUE(HasEntryWithText(chat, "Who is up for a duel?"));
    EXPECT_THAT(ChatText(), HasSubstr("Who is up for a duel?"));
    const auto& kept = ServiceLocator::Chat->TeamChat()->LoadedMessages();
    ASSERT_EQ(kept.size(), before->LoadedMessages().size() + 1);
    EXPECT_EQ(kept.back().Text, "Me!");
}

/// Ann asks her team for swaps; Bob answers on his phone, four more beside, and Ann collects.
class TeamHelpJourney : public TeamChatJourney {
protected:
    TeamHelpJourney() {
        _home = "ann";
        Enrol({"bob", "carl", "dave", "erin", "fred"});
        _annsId = Player().Id();
        _teamId = CreateMyTeam();
        for (const char* mate : {"bob", "carl", "dave", "erin", "fred"}) {
            Join(*Beside(mate), _teamId);
        }
    }

    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }

    /// A team-mate beside answers Ann's one open request.
    void AnswerBeside(std::string_view device) {
        const auto mate = Beside(device);
        ASSERT_TRUE(Await(mate->Teams()->RefreshMyTeam()));
        const TeamMemberPtr ann = mate->Teams()->MyTeam()->GetMember(_annsId);
        ASSERT_TRUE(ann && ann->OutstandingRequests.size() == 1);
        const auto answer = Await(mate->Teams()->ClickRequest(ann, ann->OutstandingRequests.front(), ""));
        ASSERT_TRUE(answer && answer->Successful) << device;
    }

    /// Where the gallery keeps its pictures, when it is asked for them.
    static void Picture(std::string_view name) {
        if (const char* folder = std::getenv("GALLERY_DIR")) {
            SavePicture(std::filesystem::path(folder) / fmt::format("TeamHelpJourney-{}.png", name));
        }
    }

    static std::string ShownText(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    int64_t _annsId = 0;
    int64_t _teamId = 0;
};

TEST_F(TeamHelpJourney, ATeamMateFillsMySwapRequestIsPaidAndIClaimOnce) {
    TeamChatView& chat = ShowChat();
    TapOn("TeamChatView/requestButton");
    ASSERT_TRUE(PumpUntil([&] {
        return std::ranges::any_of(
            chat.CurrentData(), [](const ChatItem& entry) { return entry->ChatItemType == ChatItemType::MyRequest; });
    }));
    RunFor(2s);
    EXPECT_EQ(ShownText("ChatMessageMyRequest/progressLabel"), "0/5");
    EXPECT_EQ(ShownText("ChatMessageMyRequest/requestDescLabel"), "Yours to collect once 5 team-mates have helped.");
    const TeamMemberPtr me = ServiceLocator::Teams->MyTeam()->GetMember(_annsId);
    EXPECT_EQ(me->OutstandingRequests.size(), 1);
    ASSERT_EQ(_stats.Of(StatsAction::request_send).size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::request_send)[0].at(StatsProp::request_type), StatValue("SwapRequest"));
    // One of the two posts an hour allows.
    EXPECT_FALSE(IsShowing("TeamChatView/requestCoolDownButton"));

    HideChat();
    SwitchTo("bob");
    const TeamChatView& bobs = ShowChat();
    const int coins = Balance(KnownETs::Coins);
    DoubleTapOn("ChatMessageOtherRequest/helpButton");
    ASSERT_TRUE(RunUntil([&] { return Balance(KnownETs::Coins) > coins; }));
    RunFor(3s);
    // Both lines are the cell's own; the second tap met the mark that he has helped.
    EXPECT_TRUE(Logged("Beginning help for request"));
    _sandbox.TakeErrors("Help invalid clicked!");
    EXPECT_EQ(Balance(KnownETs::Coins), coins + 5) << "paid once, for one answer";
    EXPECT_EQ(Record().recent_requests_clicked_size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::request_click).size(), 1) << "one answer sent";
    EXPECT_EQ(ShownText("ChatMessageOtherRequest/progressLabel"), "1/5");
    EXPECT_TRUE(IsShowing("ChatMessageOtherRequest/helpInvalidButton"));

    AnswerBeside("carl");
    const TeamMemberRequestPtr shown = bobs.ChatContents().Entries().back()->Request;
    ASSERT_TRUE(PumpUntil([&] { return shown->Clickers.size() == 2; }));
    RunFor(2s);
    EXPECT_EQ(ShownText("ChatMessageOtherRequest/progressLabel"), "2/5");
    EXPECT_FLOAT_EQ(WaitFor("ChatMessageOtherRequest/fillBar").GetComponent<Slider>()->Value(), 0.4f);
    Picture("helped");
    for (const char* mate : {"dave", "erin", "fred"}) {
        AnswerBeside(mate);
    }

    HideChat();
    SwitchTo("ann");
    ShowChat();
    const int swaps = Balance(KnownETs::ResourceSwap);
    EXPECT_EQ(ShownText("ChatMessageClicker/quantityLabel"), "×3");
    Picture("full");
    DoubleTapOn("ChatMessageClicker/claimButton");
    WaitFor("IAPCelebrationDialog/clickCatch");
    RunFor(1s);
    Picture("celebration");
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(3s);
    Picture("claimed");
    EXPECT_EQ(Balance(KnownETs::ResourceSwap), swaps + 3);
    EXPECT_THAT(Record().recent_requests_claimed(),
                testing::ElementsAre(me->OutstandingRequests.front()->UniqueId + "-" + std::to_string(_annsId)));
    EXPECT_TRUE(IsShowing("ChatMessageClicker/alreadyClaimedState"));
    EXPECT_FALSE(IsShowing("ChatMessageClicker/claimButton"));
}

// The fifth answer to my request comes while my chat waits for the profiles of those it shows: the entry to collect
// it shows once the chat has them, though the chat had read the team before the answer came, and it shows once.
TEST_F(TeamHelpJourney, MyRequestFilledWhileTheChatReloadsOffersItsCollectionOnceItIsDone) {
    TeamChatView& chat = ShowChat();
    const auto posted = Await(ServiceLocator::Teams->PostTeamRequest(TeamMemberRequest::RequestTypeSwap));
    ASSERT_TRUE(posted && posted->Successful && posted->NewRequest);
    const std::string id = posted->NewRequest->UniqueId;
    const auto answers = [&] {
        const TeamMemberRequestPtr mine = ServiceLocator::Teams->MyTeam()->GetMember(_annsId)->GetTeamMemberRequest(id);
        return mine ? mine->Clickers.size() : 0u;
    };
    const auto collections = [&] {
        return std::ranges::count_if(chat.CurrentData(), [&](const ChatItem& entry) {
            return entry->ChatItemType == ChatItemType::ClickerMessage && entry->Request->UniqueId == id;
        });
    };
    for (const char* mate : {"bob", "carl", "dave", "erin"}) {
        AnswerBeside(mate);
    }
    ASSERT_TRUE(PumpUntil([&] { return answers() == 4; }));
    RunFor(1s);
    ASSERT_EQ(collections(), 0);
    const auto fred = Beside("fred");
    ASSERT_TRUE(Await(fred->Teams()->RefreshMyTeam()));
    const TeamMemberPtr ann = fred->Teams()->MyTeam()->GetMember(_annsId);
    ASSERT_TRUE(ann && ann->GetTeamMemberRequest(id));

    const std::function<int()> held = ReloadWithItsProfilesHeld(chat);
    ASSERT_EQ(held(), 1);
    ASSERT_TRUE(chat.IsReloading());

    const auto answered = fred->Teams()->ClickRequest(ann, ann->GetTeamMemberRequest(id), "");
    RunFramesWhileHeld(2s, held);
    ASSERT_TRUE(answered.IsCompleted() && answered.Result() && answered.Result()->Successful);
    ASSERT_TRUE(PumpUntil([&] { return answers() == 5; })) << "my copy of the team has the fifth answer";
    ASSERT_TRUE(chat.IsReloading());

    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return !chat.IsReloading() && collections() > 0; }, 10s)) << "shown after the reload";
    RunFor(1s);
    EXPECT_EQ(collections(), 1);
}

/// A claim whose answer comes once Ann has gone into a game pays and books her reward, and opens no celebration over
/// the game; her claim cell says that it is collected.
TEST_F(TeamHelpJourney, AClaimAnsweredOnceIHaveGoneIntoAGamePaysAndOpensNothingOverIt) {
    ShowChat();
    TapOn("TeamChatView/requestButton");
    ASSERT_TRUE(PumpUntil(
        [] { return ServiceLocator::Teams->MyTeam()->GetMember(Player().Id())->OutstandingRequests.size() == 1; }));
    HideChat();
    for (const char* mate : {"bob", "carl", "dave", "erin", "fred"}) {
        AnswerBeside(mate);
    }
    const TeamMemberPtr me = ServiceLocator::Teams->MyTeam()->GetMember(_annsId);
    ShowChat();
    const int swaps = Balance(KnownETs::ResourceSwap);
    ASSERT_TRUE(LobbyScreenView::Active());

    const int asked = Backend().RequestCount("TeamAction=ClaimRequest");
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld("TeamAction=ClaimRequest", backend::Fault::HoldAnswer, [] {
        TapWithoutAFrame(*Find("ChatMessageClicker/claimButton"));
    }));

    ASSERT_TRUE(RunUntil([&] { return Balance(KnownETs::ResourceSwap) > swaps; }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog")) << VisibleText();
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_EQ(Balance(KnownETs::ResourceSwap), swaps + 3);
    EXPECT_THAT(Record().recent_requests_claimed(),
                testing::ElementsAre(me->OutstandingRequests.front()->UniqueId + "-" + std::to_string(_annsId)));
    EXPECT_TRUE(IsShowing("ChatMessageClicker/alreadyClaimedState"));
    EXPECT_EQ(Backend().RequestCount("TeamAction=ClaimRequest"), asked + 1);
}

// My request's card says what it needs as the team is now: too few helpers for a team of two, enough once it has grown
// to six, and still enough once it is full, though a helper has left since.
/// A chat on screen before its team's room has loaded offers no line to write, which no room would take, and offers it
/// once the room is there.
TEST_F(TeamChatJourney, TheChatOffersALineToWriteOnlyWhileItsRoomIsThere) {
    _home = "ann";
    Enrol("bob");
    TeamChatView& chat = ShowChat();
    EXPECT_TRUE(IsShowing("TeamChatView/loadingScreen"));
    const auto canWrite = [] { return WaitFor("TeamChatView/messageButton").GetComponent<Button>()->Interactable(); };
    EXPECT_FALSE(canWrite());
    chat.OnMessageClicked();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("FullScreenKeyboardDialog"));

    CreateMyTeam();
    ASSERT_TRUE(RunUntil(canWrite, 10s));
    TapOn("TeamChatView/messageButton");
    TypeInto("FullScreenKeyboardDialog/textField", "Who is up for a duel?");
    // The player leaves the team while writing: the line has no room to go to, and waits for the next opening.
    ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
    ASSERT_TRUE(RunUntil([&] { return !canWrite(); }, 10s));
    TapOn("FullScreenKeyboardDialog/submitButton");
    RunFor(1s);
    EXPECT_EQ(chat.PartialTextBuffer(), "Who is up for a duel?");
}

TEST_F(TeamChatJourneys, TheAskAgainSoonCoverLiftsWhenTheHourOfMyTwoRequestsIsOverWhileTheChatStaysOpen) {
    ShowChat();
    const auto posted = [] { return ServiceLocator::Teams->CountRequestsSinceTime("SwapRequest", 0); };
    for (int request = 1; request <= 2; ++request) {
        ASSERT_FALSE(IsShowing("TeamChatView/requestCoolDownButton")) << request;
        TapOn("TeamChatView/requestButton");
        ASSERT_TRUE(RunUntil([&] { return posted() == request; }, 10s)) << request;
        RunFor(1s);
    }
    EXPECT_TRUE(IsShowing("TeamChatView/requestCoolDownButton")) << "two an hour";

    Jump(59min);
    RunFor(2s);
    EXPECT_TRUE(IsShowing("TeamChatView/requestCoolDownButton")) << "the hour is not over yet";
    Jump(1min);
    RunFor(2s);
    EXPECT_FALSE(IsShowing("TeamChatView/requestCoolDownButton")) << "the chat has stayed open all along";
    TapOn("TeamChatView/requestButton");
    EXPECT_TRUE(RunUntil([&] { return posted() == 3; }, 10s));
}

TEST_F(TeamChatJourneys, MyRequestsCardSaysWhatItNeedsAsTheTeamGrowsAndIsAnswered) {
    const std::vector<std::string> newcomers{"cal", "dan", "eve", "fay"};
    for (const std::string& device : newcomers) {
        Enrol(device);
    }
    TeamChatView& chat = ShowChat();
    TapOn("TeamChatView/requestButton");
    ASSERT_TRUE(PumpUntil([&] {
        return std::ranges::any_of(
            chat.CurrentData(), [](const ChatItem& entry) { return entry->ChatItemType == ChatItemType::MyRequest; });
    }));
    RunFor(2s);
    const auto needs = [] {
        return WaitFor("ChatMessageMyRequest/requestDescLabel").GetComponent<TextLabel>()->Text();
    };
    const std::string tooFew = "Needs 5 team-mates to help, more than your team has: invite friends to fill it.";
    const std::string enough = "Yours to collect once 5 team-mates have helped.";
    EXPECT_EQ(needs(), tooFew);

    std::map<std::string, std::shared_ptr<SocialManager>> mates{{"bob", _bob}};
    for (const std::string& device : newcomers) {
        mates[device] = Beside(device);
        Join(*mates[device], _teamId);
    }
    EXPECT_TRUE(RunUntil([&] { return needs() == enough; }, 10s)) << needs();

    for (const auto& [device, mate] : mates) {
        ASSERT_TRUE(Await(mate->Teams()->RefreshMyTeam()));
        const TeamMemberPtr ann = mate->Teams()->MyTeam()->GetMember(_annsId);
        ASSERT_TRUE(ann && ann->OutstandingRequests.size() == 1) << device;
        const auto answer = Await(mate->Teams()->ClickRequest(ann, ann->OutstandingRequests.front(), ""));
        ASSERT_TRUE(answer && answer->Successful) << device;
    }
    // The news of each answer goes out over every member's socket, the answerer's too. Fay says goodbye before she
    // leaves: her own line comes back over that socket after the news of her answer, so her client has taken it while
    // still in the team and not once she is out of it.
    SocialManager& fay = *mates.at("fay");
    Say(fay, "Bye, pond!");
    ASSERT_TRUE(Await(fay.Teams()->LeaveTeam(0)));
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->MyTeam()->Roster.size() == 5; }, 10s));
    RunFor(2s);
    EXPECT_EQ(needs(), enough) << "five answered, and one of them has left";
}

} // namespace
} // namespace glimmer::test
