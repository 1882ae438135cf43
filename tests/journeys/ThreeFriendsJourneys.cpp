#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "game/GameProfileManager.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "game/teams/GameTeamManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/TeamChat.h"
#include "ui/friends/FriendsListDialog.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamsTutorialDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A member's row as a screen shows it: the place that its medal or number gives, its stars and its helps.
struct ShownRow {
    int Rank = 0;
    std::string Stars;
    std::string Helps;

    bool operator==(const ShownRow&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
        return out << "#" << row.Rank << " stars " << row.Stars << " helps " << row.Helps;
    }
};
using ShownRoster = std::map<std::string, ShownRow>;

/// Three friends on one backend, each on a phone of their own: the running game is one of them, and the others' social
/// clients run beside it while it shows what they do.
class ThreeFriends : public TeamChatJourney {
protected:
    ThreeFriends() {
        _home = "ann";
        _ids["bob"] = Enrol("bob");
        _ids["cal"] = Enrol("cal");
        _ids["ann"] = Player().Id();
        _sessions["ann"] = ServiceLocator::UserAccountManager->Session();
        Name("Annika");
    }

    static GameTeamManager& Teams() { return *ServiceLocator::Teams; }

    /// The running game's player takes this name.
    static void Name(const std::string& name) {
        ASSERT_TRUE(Await(ServiceLocator::Social->UpdateScreenName(name, "Avatar:Fox")).Successful);
    }
    static void Rename(SocialManager& mate, const std::string& name) {
        ASSERT_TRUE(Await(mate.UpdateScreenName(name, "Avatar:Owl")).Successful);
    }

    /// The running game's player founds a team and waits for its room.
    int64_t Found(TeamJoinPolicy policy) {
        const std::string emblem = Teams().EmblemOptions().front();
        EXPECT_EQ(Await(Teams().CreateTeam("Lily Lanterns", emblem, policy, 0)), 0);
        EXPECT_TRUE(PumpUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; }));
        return Teams().MyTeam()->TeamId;
    }

    /// The leader approves the player's request, as the team has it after a refresh.
    static void Approve(int64_t player) {
        ASSERT_TRUE(Await(Teams().Service()->RefreshMyTeam()));
        const auto& pending = Teams().MyTeam()->PendingRequests;
        const auto request = std::ranges::find(pending, player, &TeamJoinRequest::PlayerId);
        ASSERT_NE(request, pending.end());
        ASSERT_TRUE(Await(Teams().ApproveJoinRequest(*request)));
    }

    /// Goes over to the device, whose game then runs; the introduction, if it comes, is closed.
    void PlayOn(std::string_view device) {
        HideChat();
        SwitchTo(device);
        RunFor(2s);
        if (IsShowing("TeamsTutorialDialog")) {
            PressBack();
        }
    }

    /// Lets the profiles outlive their time and the team's next refresh come, as minutes of play do.
    static void PlayAWhile() {
        Jump(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) + 5));
        RunFor(3s);
    }

    /// What the team button's badge says, "none" while it is hidden.
    static std::string HudBadge() {
        const Ref<GameObject> shown = Find("TeamHUDButton/badge");
        return shown ? shown->GetComponentInChildren<TextLabel>()->Text() : std::string("none");
    }

    static void OpenTeamsTab() {
        LobbyScreenView::Active()->OpenTab("teams");
        TapOn("TeamsTabContent/myTeamTab");
        RunFor(2s);
    }

    static void OpenTeamDialog(std::string_view tab) {
        LobbyScreenView::Active()->OnHomeButtonClicked();
        TapOn("TeamHUDButton/card");
        WaitFor("TeamDialog");
        TapOn(fmt::format("TeamDialog/{}", tab));
        RunFor(2s);
    }

    /// The name over a team-mate's line in the chat.
    static std::string Sender() {
        const Ref<GameObject> label = Find("ChatMessageOther/screenNameLabel");
        return label ? label->GetComponent<TextLabel>()->Text() : std::string();
    }

    static std::string TextIn(const GameObject& row, std::string_view id) {
        const Ref<GameObject> label = Find(id, row);
        return label ? label->GetComponent<TextLabel>()->Text() : std::string();
    }

    /// The member rows that show under `within`, by the name that they show.
    static ShownRoster Roster(std::string_view within) {
        ShownRoster roster;
        for (const Ref<GameObject>& row : FindAll(fmt::format("{}/TeamMemberCellDetails", within))) {
            const int rank = Find("goldMedal", *row)     ? 1
                             : Find("silverMedal", *row) ? 2
                             : Find("bronzeMedal", *row) ? 3
                                                         : std::stoi(TextIn(*row, "rankLabel"));
            roster[TextIn(*row, "nameLabel")] = {rank, TextIn(*row, "scoreLabel"), TextIn(*row, "helpsAmountLabel")};
        }
        return roster;
    }

    /// The team dialog's roster and the team card's helps this week, as this player's screen shows them.
    std::pair<ShownRoster, std::string> TeamScreen() {
        OpenTeamDialog("myTeamTab");
        EXPECT_TRUE(RunUntil([] { return FindAll("TeamDialog/TeamMemberCellDetails").size() == 3; }));
        RunFor(1s);
        const ShownRoster roster = Roster("TeamDialog");
        TapOn("TeamDialog/infoButton");
        const std::string helps = WaitFor("TeamInfoDialog/weeklyHelpsLabel").GetComponent<TextLabel>()->Text();
        PressBack();
        PressBack();
        RunFor(1s);
        return {roster, helps};
    }

    /// The player's own screen tells the others what it would publish when the app is put away.
    static void Publish() { ASSERT_TRUE(Await(ServiceLocator::GameProfileManager->UpdateProfileMeta(true))); }

    std::map<std::string, int64_t> _ids;
};

TEST_F(ThreeFriends, ARenameReachesTheRosterTheRequestsTheChatAndTheFriendsListOfTheOtherTwo) {
    const int64_t team = Found(TeamJoinPolicy::TeamPolicyApproval);
    auto bob = Beside("bob");
    auto cal = Beside("cal");
    Rename(*bob, "Bobbin");
    Rename(*cal, "Clover");
    ASSERT_TRUE(Await(bob->Teams()->JoinTeam(team, 20, 0)));
    Approve(_ids["bob"]);
    ASSERT_TRUE(PumpUntil([&] { return RoomOf(*bob) != nullptr; }));
    ASSERT_TRUE(Await(cal->Teams()->JoinTeam(team, 20, 0)));
    ASSERT_TRUE(Await(Teams().Service()->RefreshMyTeam()));
    RoomOf(*bob)->SendUserMessage("ribbit");
    ASSERT_TRUE(Await(ServiceLocator::Social->UpdateFollowingStatus(true, _ids["bob"], false)).Successful);

    // Ann leads, below Clover's request, which takes the first place of the list; the chat names Bobbin.
    OpenTeamsTab();
    ASSERT_TRUE(RunUntil([] { return IsShowing("TeamsTab_MyTeam/TeamJoinRequestCell"); }));
    EXPECT_THAT(VisibleText(WaitFor("TeamsTab_MyTeam/scroller")), HasSubstr("Clover"));
    std::set<int> ranks;
    for (const auto& [name, row] : Roster("TeamsTab_MyTeam")) {
        ranks.insert(row.Rank);
    }
    EXPECT_EQ(ranks, (std::set<int>{2, 3})) << "the members follow the request on top";
    ShowChat();
    ASSERT_TRUE(PumpUntil([] { return ChatText().find("ribbit") != std::string::npos; }));
    RunFor(1s);
    EXPECT_EQ(Sender(), "Bobbin");

    Rename(*bob, "Nutmeg");
    Rename(*cal, "Pebble");
    PlayAWhile();
    // The news of his joining keeps the name he joined by; the lines he sent show the name he has.
    EXPECT_TRUE(RunUntil([] { return Sender() == "Nutmeg"; }, 10s)) << ChatText();
    HideChat();
    const std::string tab = VisibleText(WaitFor("TeamsTab_MyTeam/scroller"));
    EXPECT_THAT(tab, HasSubstr("Nutmeg"));
    EXPECT_THAT(tab, HasSubstr("Pebble"));
    EXPECT_THAT(tab, Not(HasSubstr("Bobbin")));
    EXPECT_THAT(tab, Not(HasSubstr("Clover")));

    WrapErrors(FriendsListDialog::Display("test"));
    RunFor(2s);
    EXPECT_THAT(VisibleText(WaitFor("FriendsListDialog")), HasSubstr("Nutmeg"));
    EXPECT_THAT(VisibleText(WaitFor("FriendsListDialog")), Not(HasSubstr("Bobbin")));
    PressBack();
    RunFor(1s);

    OpenTeamDialog("requestsTab");
    EXPECT_THAT(VisibleText(WaitFor("JoinRequestCell")), HasSubstr("Pebble"));
    TapOn("TeamDialog/myTeamTab");
    RunFor(1s);
    // Online in the team's room, he is seen now, whenever his profile was loaded.
    const std::vector<Ref<GameObject>> rows = FindAll("TeamDialog/TeamMemberCellDetails");
    const auto bobsRow =
        std::ranges::find_if(rows, [](const auto& row) { return TextIn(*row, "nameLabel") != "Annika"; });
    ASSERT_NE(bobsRow, rows.end());
    EXPECT_EQ(TextIn(**bobsRow, "nameLabel"), "Nutmeg");
    TapOn(**bobsRow);
    EXPECT_EQ(WaitFor("EditTeamMemberDialog/lastSeenLabel").GetComponent<TextLabel>()->Text(),
              Loc::alize("teamchat_online"));
    PressBack();
    PressBack();

    // Cal, let in, sees Bob's next name come on his own phone, and is told how a leaver comes back.
    Approve(_ids["cal"]);
    cal.reset();
    PlayOn("cal");
    ASSERT_TRUE(PumpUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; }));
    OpenTeamsTab();
    ShowChat();
    EXPECT_EQ(Sender(), "Nutmeg");
    Rename(*bob, "Thistle");
    PlayAWhile();
    EXPECT_TRUE(RunUntil([] { return Sender() == "Thistle"; }, 10s)) << ChatText();
    HideChat();
    EXPECT_TRUE(Roster("TeamsTab_MyTeam").contains("Thistle"));
    TapOn("TeamsTab_MyTeam/teamInfoButton");
    TapOn("TeamInfoDialog/leaveButtonGO");
    EXPECT_THAT(VisibleText(WaitFor("ConfirmDialog")),
                HasSubstr(Loc::alize("guild_leave_confirm_body_approval", {{"guildName", "Lily Lanterns"}})));
}

TEST_F(ThreeFriends, SeeTheSameRanksStarsAndHelpsAsTheBackendAndTheHelpersCardMovesWithTheAnswers) {
    // Each publishes their score, as the app does when it is put away: Ann 4, Bob 6 and Cal 3 stars.
    const std::map<std::string, int> stars{{"ann", 4}, {"bob", 6}, {"cal", 3}};
    const std::map<std::string, std::string> names{{"ann", "Annika"}, {"bob", "Bobbin"}, {"cal", "Clover"}};
    const auto publish = [&](const std::string& device) {
        GivePlayer(fmt::format(R"({{"wallet": {{"{}": {}}}}})", KnownETs::ScoreCurrency, stars.at(device)));
        Publish();
        RunFor(2s); // the board's score goes with it
    };
    publish("ann");
    const int64_t team = Found(TeamJoinPolicy::TeamPolicyOpen);
    for (const std::string device : {"bob", "cal"}) {
        PlayOn(device);
        Name(names.at(device));
        ASSERT_TRUE(Await(Teams().JoinTeam(Await(Teams().GetTeamSummary(team)), "test")) == JoinTeamResult::Joined);
        publish(device);
    }

    // Bob asks; Cal, on his screen, answers first, then Ann beside: Cal's card follows both answers.
    auto bob = Beside("bob");
    auto ann = Beside("ann");
    const auto request = Await(bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, ""));
    ASSERT_TRUE(request && request->Successful);
    ASSERT_TRUE(PumpUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; }));
    OpenTeamsTab();
    ShowChat();
    ASSERT_TRUE(RunUntil([] { return IsShowing("ChatMessageOtherRequest/helpButton"); }));
    PlayAWhile(); // the team's refresh brings new copies of its requests
    TapOn("ChatMessageOtherRequest/helpButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("ChatMessageOtherRequest/helpInvalidButton"); }));
    EXPECT_TRUE(Logged("Beginning help for request"));
    RunFor(2s);
    const auto progress = [] {
        return WaitFor("ChatMessageOtherRequest/progressLabel").GetComponent<TextLabel>()->Text();
    };
    EXPECT_EQ(progress(), "1/5");
    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    const TeamMemberPtr asker = ann->Teams()->MyTeam()->GetMember(_ids["bob"]);
    const auto answer = Await(ann->Teams()->ClickRequest(asker, asker->OutstandingRequests.front(), ""));
    ASSERT_TRUE(answer && answer->Successful);
    EXPECT_TRUE(PumpUntil([&] {
        RunFrames(30);
        return progress() == "2/5";
    })) << progress();
    // The teams tab beneath, which stayed open, counts both answers as they came.
    const auto helpsInTab = [] {
        const ShownRoster roster = Roster("TeamsTab_MyTeam");
        return roster.contains("Annika") && roster.contains("Clover")
                   ? roster.at("Annika").Helps + " " + roster.at("Clover").Helps
                   : std::string();
    };
    EXPECT_TRUE(PumpUntil([&] {
        RunFrames(30);
        return helpsInTab() == "1 1";
    })) << helpsInTab();
    HideChat();

    // The backend's own figures: the team's record, and the progression board.
    ASSERT_TRUE(Await(ann->Teams()->RefreshMyTeam()));
    const TeamPtr kept = ann->Teams()->MyTeam();
    const auto board = Await(
        ann->Leaderboards()->QueryTop(GameLeaderboardManager::Leaderboard_ProgressionScore, std::nullopt, 50, 0, {}));
    ASSERT_TRUE(board);
    ShownRoster backend;
    for (const auto& [device, id] : _ids) {
        const auto record = std::ranges::find(board->Records, id, &LeaderboardRecord::PlayerId);
        ASSERT_NE(record, board->Records.end()) << device;
        EXPECT_EQ(record->Score, stars.at(device));
        backend[names.at(device)] = {.Stars = std::to_string(record->Score),
                                     .Helps = std::to_string(kept->GetMember(id)->WeeklyHelps)};
    }
    // The leader first, then the members by their stars.
    backend["Annika"].Rank = 1;
    backend["Bobbin"].Rank = 2;
    backend["Clover"].Rank = 3;
    EXPECT_EQ(backend["Clover"].Helps, "1");
    EXPECT_EQ(backend["Annika"].Helps, "1");
    EXPECT_EQ(kept->RecentHelps, 2);

    // Cal's screen, as it runs on, and the others' when they come back to the game.
    for (const std::string device : {"cal", "ann", "bob"}) {
        if (device != "cal") {
            ann.reset();
            bob.reset();
            PlayOn(device);
        }
        const auto [roster, helps] = TeamScreen();
        EXPECT_EQ(roster, backend) << device << "'s screen";
        EXPECT_EQ(helps, "2") << device << "'s screen";
    }
}

TEST_F(ThreeFriends, InATeamOfSixTheBadgeCountsOnlyTheAnswersThatCanStillBeCollected) {
    Enrol({"dan", "eve", "fay"});
    const int64_t team = Found(TeamJoinPolicy::TeamPolicyOpen);
    const std::vector<std::string> mates{"bob", "cal", "dan", "eve", "fay"};
    for (const std::string& mate : mates) {
        Join(*Beside(mate), team);
    }
    const auto posted = Await(Teams().PostTeamRequest(TeamMemberRequest::RequestTypeSwap));
    ASSERT_TRUE(posted && posted->Successful);
    for (const std::string& mate : mates) {
        const auto beside = Beside(mate);
        ASSERT_TRUE(Await(beside->Teams()->RefreshMyTeam()));
        const TeamMemberPtr asker = beside->Teams()->MyTeam()->GetMember(_ids["ann"]);
        const auto answer = Await(beside->Teams()->ClickRequest(asker, asker->OutstandingRequests.front(), ""));
        ASSERT_TRUE(answer && answer->Successful) << mate;
    }
    ASSERT_TRUE(Await(Teams().Service()->RefreshMyTeam()));
    LobbyScreenView::Active()->OnHomeButtonClicked();
    ASSERT_TRUE(RunUntil([] { return HudBadge() == "5"; })) << HudBadge();

    // The reward is paid once, for the first answer: the four others can never pay, so nothing waits.
    const int swaps = Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now());
    ShowChat();
    TapOn("ChatMessageClicker/claimButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(3s);
    EXPECT_TRUE(IsShowing("ChatMessageClicker/alreadyClaimedState"));
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), swaps + 3);
    HideChat();
    RunFor(1s);
    EXPECT_EQ(HudBadge(), "none");
    Relaunch();
    RunFor(3s);
    EXPECT_EQ(HudBadge(), "none") << "after a restart too";
}

TEST_F(ThreeFriends, AFounderIsNotIntroducedToTeamsAgainAfterARestart) {
    Found(TeamJoinPolicy::TeamPolicyOpen);
    GivePlayer(fmt::format(R"({{"flags": {{"{}": 0}}}})", TeamsTutorialDialog::SeenFlag));
    Relaunch();
    RunFor(10s);
    EXPECT_FALSE(IsShowing("TeamsTutorialDialog"));
}

TEST_F(ThreeFriends, ALeadersBadgeCountsTheRequestsToJoinUntilTheyAreAnswered) {
    const int64_t team = Found(TeamJoinPolicy::TeamPolicyApproval);
    for (const char* mate : {"bob", "cal"}) {
        ASSERT_TRUE(Await(Beside(mate)->Teams()->JoinTeam(team, 20, 0)));
    }
    ASSERT_TRUE(Await(Teams().Service()->RefreshMyTeam()));
    LobbyScreenView::Active()->OnHomeButtonClicked();
    ASSERT_TRUE(RunUntil([] { return HudBadge() == "2"; })) << HudBadge();
    SaveJourneyPicture("leader-badge-two-requests");

    Approve(_ids["bob"]);
    EXPECT_TRUE(RunUntil([] { return HudBadge() == "1"; })) << HudBadge();
    // A member sees nothing of a request that only a leader or an officer can answer.
    PlayOn("bob");
    LobbyScreenView::Active()->OnHomeButtonClicked();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->MyTeam() && IsShowing("TeamHUDButton"); }));
    ASSERT_EQ(ServiceLocator::Teams->MyTeam()->PendingRequests.size(), 1u);
    RunFor(1s);
    EXPECT_EQ(HudBadge(), "none");
    PlayOn("ann");
    LobbyScreenView::Active()->OnHomeButtonClicked();
    EXPECT_TRUE(RunUntil([] { return HudBadge() == "1"; })) << HudBadge();
    ASSERT_TRUE(Await(Teams().IgnoreJoinRequests(Teams().MyTeam()->PendingRequests)));
    EXPECT_TRUE(RunUntil([] { return HudBadge() == "none"; })) << HudBadge();
}

} // namespace
} // namespace glimmer::test
