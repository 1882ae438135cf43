/*
 * Brings the running game to its team dialogs, the lobby's teams tab, the HUD button and the event
 * score cells, and takes pictures of their states. The fixture opens the feature, starts the game
 * and waits for registration before a test body runs. Helpers then put me in a team by founding
 * one, joining a suggested one or joining Bob's, with Bob acting through a SocialManager of his
 * own. Membership lasts for the rest of a test, so states without a team are pictured before a
 * helper joins or founds one.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "gallery/Gallery.h"
#include "game/teams/GameTeamManager.h"
#include "services/account/UserAccountManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/game/Rewards.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Widgets.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/EditTeamMemberDialog.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamEventScoreCells.h"
#include "ui/teams/TeamHUDButton.h"
#include "ui/teams/TeamInfoDialog.h"
#include "ui/teams/TeamsTab.h"
#include "ui/teams/TeamsTutorialDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"

namespace glimmer::test {
namespace {

/// A player at level 12 with gems, past the introduction, with teams open.
class TeamGallery : public GameGallery {
protected:
    // Content and player are set before Start, so the game comes up with teams open and their
    // tutorial already seen. If registration does not come, the fatal assertion makes the test
    // framework skip the test body.
    void SetUp() override {
        GameGallery::SetUp();
        UseContent({FeatureGate("e_feature_teams", true)});
        // The text goes through fmt: doubled braces become single ones in the JSON, and only the
        // lone pair takes SeenFlag, as a key with the value 1.
        GivePlayer(fmt::format(R"({{"highestLevelCompleted": 12, "playerStats": {{"gamesPlayed": 40}},
                                   "flags": {{"{}": 1, "has_seen_quibbo_new_feature": 1}}, "wallet": {{"92653": 1250}}}})",
                               TeamsTutorialDialog::SeenFlag));
        Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
    }

    // Reads the locator afresh on each call, so after SwitchTo it gives the manager held there at
    // that moment.
    static GameTeamManager& Teams() { return *ServiceLocator::Teams; }

    /// Bob, on a device of his own beside mine, signed in beside me as the founder of "Reed Warblers".
    std::shared_ptr<SocialManager> BobFoundsReedWarblers(TeamJoinPolicy policy) {
        SwitchTo("bob");
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
        const ServiceSession bobs = ServiceLocator::UserAccountManager->Session();
        SwitchTo("phone");
        auto bob = SignInBeside(bobs);
        const int founded =
            Await(bob->Teams()->CreateTeam("Reed Warblers", 0, Teams().EmblemOptions().front(), policy, 0, 12));
        EXPECT_EQ(founded, 0);
        EXPECT_TRUE(Logged("Got response Create"));
        // The explicit move is needed because a conditional expression would copy the local
        // pointer. Null tells the caller that no team was founded.
        return founded == 0 ? std::move(bob) : nullptr;
    }

    /// Me as the leader of a team that needs approval, and Bob, on a device of his own beside mine, asking to join it.
    std::shared_ptr<SocialManager> BobAsksToJoinMyTeam() {
        SwitchTo("bob");
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
        const ServiceSession bobs = ServiceLocator::UserAccountManager->Session();
        SwitchTo("phone");
        // Founded after the switch back, so the team is mine, and before Bob's request, which
        // needs its TeamId. Its approval policy turns his JoinTeam into a pending request rather
        // than a membership.
        const TeamPtr team = FoundTeam();
        auto bob = SignInBeside(bobs);
        if (!Await(bob->Teams()->JoinTeam(team->TeamId, 12, 0))) {
            // The ASSERT macros cannot be used in a function that returns a value, so the failure
            // is recorded here and null goes back for the test to assert on.
            ADD_FAILURE() << "Bob could not ask to join";
            return nullptr;
        }
        // The request was made through Bob's service, so my manager has to fetch the team again
        // before PendingRequests can show it.
        Await(Teams().Service()->RefreshMyTeam());
        if (!RunUntil([] { return !Teams().MyTeam()->PendingRequests.empty(); })) {
            ADD_FAILURE() << "Bob's request never reached the team";
            return nullptr;
        }
        return bob;
    }

    /// Bob as the founder of "Reed Warblers", open to all, and me a member of it.
    std::shared_ptr<SocialManager> JoinBobsReedWarblers() {
        auto bob = BobFoundsReedWarblers(TeamJoinPolicy::TeamPolicyOpen);
        const TeamPtr team = bob ? bob->Teams()->MyTeam() : nullptr;
        EXPECT_TRUE(team);
        if (!team) {
            return nullptr;
        }
        // The inner Await finishes first and turns the id into the summary that JoinTeam takes.
        // Joined is expected at once because the policy is open.
        EXPECT_EQ(Await(Teams().JoinTeam(Await(Teams().GetTeamSummary(team->TeamId)), "gallery")),
                  JoinTeamResult::Joined);
        return bob;
    }

    /// A member of one of the suggested teams, whose other members the backend plays.
    static TeamPtr JoinASuggestedTeam() {
        const auto suggested = Await(Teams().Recommend(3));
        EXPECT_TRUE(suggested && !suggested->empty());
        // If the recommendation fails, the empty vector gives no rounds and control reaches the
        // failure at the end. The first open team with room is taken: 29 members of 30 will do, 30
        // of 30 is passed over.
        for (const TeamSummaryPtr& team : suggested.value_or(std::vector<TeamSummaryPtr>())) {
            if (team->JoinPolicy == TeamJoinPolicy::TeamPolicyOpen &&
                team->TeamMemberCount < team->TeamMemberCapacity) {
                Await(Teams().JoinTeam(team, "gallery"));
                EXPECT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }));
                return Teams().MyTeam();
            }
        }
        ADD_FAILURE() << "No open team to join";
        return nullptr;
    }

    /// The leader of a new team of my own.
    TeamPtr FoundTeam() {
        EXPECT_EQ(Await(Teams().CreateTeam("Lilypad Lanterns", "Acorn", TeamJoinPolicy::TeamPolicyApproval, 0)), 0);
        EXPECT_TRUE(Logged("Got response Create"));
        EXPECT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }));
        return Teams().MyTeam();
    }

    // The lobby's tab has to be opened first, since the inner tab is tapped by a path inside
    // TeamsTabContent. Waiting for the page to fill is left to the caller.
    static void OpenTeamsTab(std::string_view innerTab) {
        LobbyScreenView::Active()->OpenTab("teams");
        TapOn(fmt::format("TeamsTabContent/{}", innerTab));
    }
};

// The dialog is closed before the join and displayed anew, so its last state is built with the
// team already there.
TEST_F(TeamGallery, TeamDialog) {
    PictureUnreached("TeamAction=Recommend", "search_unreached", [] { WrapErrors(TeamDialog::Display()); });
    PressBack();
    RunFor(1s);
    WrapErrors(TeamDialog::Display());
    RunFor(1.5s);
    Picture("search");
    TapOn("TeamDialog/myTeamTab");
    RunFor(0.5s);
    Picture("no_team");
    PressBack();
    JoinASuggestedTeam();
    WrapErrors(TeamDialog::Display());
    RunFor(1s);
    TapOn("TeamDialog/myTeamTab");
}

/// The leader of a team that needs approval, which another player has asked to join.
TEST_F(TeamGallery, TeamDialogRequests) {
    const auto bob = BobAsksToJoinMyTeam();
    ASSERT_TRUE(bob);
    OpenTeamsTab("myTeamTab");
    RunFor(1.5s);
    Picture("teams_tab");
    WrapErrors(TeamDialog::Display());
    RunFor(1s);
    TapOn("TeamDialog/requestsTab");
}

/// The leader approves a request that the team service refuses: the alert says so, and the row may decide again after.
TEST_F(TeamGallery, TeamApprovalRefused) {
    const auto bob = BobAsksToJoinMyTeam();
    ASSERT_TRUE(bob);
    WrapErrors(TeamDialog::Display());
    RunFor(1s);
    TapOn("TeamDialog/requestsTab");
    RunFor(1s);
    // Injected after the request row has loaded and aimed at ApproveInvite, so founding, joining
    // and refreshing have gone through and the tap on accept meets the refusal.
    InjectFault("TeamAction=ApproveInvite", backend::Fault::Refuse);
    TapOn("JoinRequestCell/acceptButton");
    WaitFor("AlertDialog");
    RunFor(1s);
}

/// The row of the team that has just taken me in: my team, with me among its members.
TEST_F(TeamGallery, TeamCellMine) {
    const auto bob = JoinBobsReedWarblers();
    ASSERT_TRUE(bob);
    OpenTeamsTab("searchTab");
    RunFor(1s);
    TypeInto("TeamsTab_Search/searchInput", "Warblers");
    TapOn("TeamsTab_Search/searchButton");
    RunFor(2s);
}

/// A team row of the search, whose team takes members by approval and has my request.
TEST_F(TeamGallery, TeamCellRequested) {
    const auto bob = BobFoundsReedWarblers(TeamJoinPolicy::TeamPolicyApproval);
    ASSERT_TRUE(bob);
    OpenTeamsTab("searchTab");
    RunFor(1s);
    TypeInto("TeamsTab_Search/searchInput", "Warblers");
    TapOn("TeamsTab_Search/searchButton");
    RunFor(2s);
    // The row offers this button because Bob founded the team with the approval policy. The tap is
    // what sends my request.
    TapOn("TeamsTab_Search/TeamCell/approvalNeededButton");
    RunFor(2s);
}

/// A member whom the leader removes while the chat is open: the chat turns to the invitation, under the message.
TEST_F(TeamGallery, TeamRemovedAlert) {
    const auto bob = JoinBobsReedWarblers();
    ASSERT_TRUE(bob);
    OpenTeamsTab("chatTab");
    RunFor(2s);
    ASSERT_TRUE(Await(bob->Teams()->RefreshMyTeam()));
    ASSERT_TRUE(Await(bob->Teams()->KickPlayer(bob->Teams()->MyTeam()->GetMember(Player().Id()))));
    WaitFor("AlertDialog");
    RunFor(1s);
}

/// Another player's emblem, tapped while the team service cannot be reached.
TEST_F(TeamGallery, PlayerDetailsTeamUnreachable) {
    const TeamPtr team = JoinASuggestedTeam();
    ASSERT_TRUE(team && team->Roster.size() > 1);
    // Player ids differ within a roster, so if the front is me, the back is somebody else. With a
    // single member both ends would be the same one, hence the check for more than one.
    const TeamMemberPtr other =
        team->Roster.front()->PlayerId != Player().Id() ? team->Roster.front() : team->Roster.back();
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({other->PlayerId}));
    WrapErrors(PlayerDetailsDialog::Display(profiles.at(other->PlayerId)));
    WaitFor("PlayerDetailsDialog");
    RunFor(1s);
    InjectFault("TeamAction=GetSummaries", backend::Fault::Fail);
    TapOn("PlayerDetailsDialog/emblem");
    WaitFor("AlertDialog");
    RunFor(1s);
    // The injected failure is expected to log these errors, so the test takes them by their text.
    // The second names three attempts that ended in a 503.
    _sandbox.TakeErrors("Failed getting team summaries");
    _sandbox.TakeErrors("after 3 attempts: 503");
}

TEST_F(TeamGallery, CreateEditTeamDialog) {
    WrapErrors(CreateEditTeamDialog::Display(nullptr, nullptr));
    RunFor(1s);
    // Three letters are too few for a team name, so the tap on create brings up the state in the
    // next picture.
    TypeInto("teamNameInput", "Frg");
    TapOn("CreateEditTeamDialog/createButton");
    RunFor(0.5s);
    Picture("too_short");
    PressBack();
    const TeamPtr team = FoundTeam();
    WrapErrors(CreateEditTeamDialog::Display(nullptr, team));
}

TEST_F(TeamGallery, TeamEmblemSelectionDialog) {
    WrapErrors(TeamEmblemSelectionDialog::Display("Comet"));
}

TEST_F(TeamGallery, TeamInfoDialog) {
    const auto suggested = Await(Teams().Recommend(3));
    ASSERT_TRUE(suggested && !suggested->empty());
    WrapErrors(TeamInfoDialog::Display(suggested->front(), nullptr));
    RunFor(1s);
    Picture("outsider");
    PressBack();
    // A team that takes members by approval, which the player has asked to join.
    auto asked = std::make_shared<TeamSummary>(*suggested->front());
    // Set on a copy, because the suggested summaries are shared and writing through the pointer
    // would alter the original. No request is sent; these two fields alone stand for it.
    asked->JoinPolicy = TeamJoinPolicy::TeamPolicyApproval;
    asked->IsAwaiting = true;
    WrapErrors(TeamInfoDialog::Display(asked, nullptr));
    RunFor(1s);
    Picture("requested");
    PressBack();
    const TeamPtr team = JoinASuggestedTeam();
    WrapErrors(TeamInfoDialog::Display(team, nullptr));
}

TEST_F(TeamGallery, TeamInfoDialogOfficer) {
    const TeamPtr team = FoundTeam();
    WrapErrors(TeamInfoDialog::Display(team, nullptr));
}

/// The leader, alone in a team that takes members by approval, is asked before leaving it.
TEST_F(TeamGallery, TeamLeaveConfirmation) {
    const TeamPtr team = FoundTeam();
    WrapErrors(TeamInfoDialog::Display(team, nullptr));
    TapOn("TeamInfoDialog/leaveButtonGO");
    WaitFor("ConfirmDialog");
}

TEST_F(TeamGallery, EditTeamMemberDialog) {
    const TeamPtr team = JoinASuggestedTeam();
    ASSERT_TRUE(team && team->Roster.size() > 1);
    const TeamMemberPtr other =
        team->Roster.front()->PlayerId != Player().Id() ? team->Roster.front() : team->Roster.back();
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({other->PlayerId}));
    WrapErrors(EditTeamMemberDialog::Display(other, profiles.at(other->PlayerId)));
}

TEST_F(TeamGallery, TeamsTutorialDialog) {
    WrapErrors(TeamsTutorialDialog::Display());
}

TEST_F(TeamGallery, TeamsTabContent) {
    PictureUnreached("TeamAction=Recommend", "no_team_unreached", [] { OpenTeamsTab("myTeamTab"); });
    PictureUnreached("TeamAction=Recommend", "suggestions_unreached", [] { OpenTeamsTab("searchTab"); });
    OpenTeamsTab("myTeamTab");
    RunFor(1.5s);
    Picture("no_team");
    OpenTeamsTab("searchTab");
    RunFor(1.5s);
    Picture("search");
    PictureUnreached("TeamAction=Search", "search_unreached", [] {
        TypeInto("TeamsTab_Search/searchInput", "Warblers");
        TapOn("TeamsTab_Search/searchButton");
    });
    OpenTeamsTab("chatTab");
    RunFor(0.5s);
    Picture("chat_no_team");
    JoinASuggestedTeam();
    OpenTeamsTab("myTeamTab");
    RunFor(1.5s);
    Picture("my_team");
    // The roster pushed to its end: its last row stands above the team-event widgets.
    const Rect list = WaitFor("myTeamPage/scroller").WorldRect();
    // Every push starts again at the list's centre and moves 600 units along y in two steps, so
    // three of them drag 1800 in all. The pause lets the list come to rest.
    for (int push = 0; push < 3; ++push) {
        Drag({list.Center(), list.Center() + Vector2{0, 300}, list.Center() + Vector2{0, 600}});
        RunFor(1s);
    }
}

TEST_F(TeamGallery, TeamHUDButton) {
    WaitFor("TeamHUDButton");
    Picture("no_team");
    JoinASuggestedTeam();
    RunFor(1s);
}

TEST_F(TeamGallery, TeamEventScoreCells) {
    const TeamPtr team = JoinASuggestedTeam();
    const auto summaries = Await(Teams().Recommend(3)).value_or(std::vector<TeamSummaryPtr>());
    // Doubled braces become the layout's own, and the single pair takes the project folder for the
    // import. The Repeater counts, 5 and 4, must agree with the two assertions below, which guard
    // the indexing of the cells.
    const GameObject& page = ShowLayout(fmt::format(R"(import "file:{}/assets/UI/Teams"
        Rectangle {{
            anchors.fill: parent
            color: Theme.skyMiddle
            Column {{
                x: 120; y: 120; width: 840; spacing: 16
                Repeater {{ model: 5; TeamEventScoreCell {{}} }}
                Item {{ width: 1; height: 40 }}
                Repeater {{ model: 4; TeamEventPlayerScoreCell {{}} }}
            }}
        }})",
                                                    Paths::ProjectFolder().string()));
    const auto teamCells = page.GetComponentsInChildren<TeamEventScoreCell>();
    const auto memberCells = page.GetComponentsInChildren<TeamEventPlayerScoreCell>();
    ASSERT_EQ(teamCells.size(), 5u);
    ASSERT_EQ(memberCells.size(), 4u);

    game::BaseEventReward prize;
    *prize.add_grants() = MakeResourceGrant(KnownETs::ResourceEventTicket, 12);
    *prize.add_grants() = MakeResourceGrant(KnownETs::Coins, 250);
    std::vector<TeamSummaryPtr> shown{team->ToSummary()};
    for (const TeamSummaryPtr& summary : summaries) {
        if (summary->TeamId != team->TeamId) {
            shown.push_back(summary);
        }
    }
    // The last row is a team the service did not describe.
    shown.resize(teamCells.size());
    for (int place = 0; place < static_cast<int>(teamCells.size()); ++place) {
        auto row = std::make_shared<EventLeaderboardCellData>();
        row->Type = 1;
        row->LoadedTeamProfile = shown[place];
        // For a team row PlayerId carries the team id. A null summary at place 4 gets 990004 and
        // the score 4800 - 2800 = 2000, so the row has a record but no profile.
        row->Record = {.PlayerId = shown[place] ? shown[place]->TeamId : 990000 + place,
                       .Rank = place,
                       .Score = 4800 - 700 * place};
        if (place < 2) {
            row->EventReward = prize;
        }
        teamCells[place]->Setup(row);
    }

    std::vector<int64_t> ids;
    for (const TeamMemberPtr& member : team->Roster) {
        ids.push_back(member->PlayerId);
    }
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles(ids));
    for (int place = 0; place < static_cast<int>(memberCells.size()); ++place) {
        auto row = std::make_shared<EventLeaderboardCellData>();
        // A short roster is filled up: with two members, places 2 and 3 get ids 880002 and 880003,
        // for which ValueOr finds no profile and gives null. Of a longer roster the first four are
        // shown.
        const int64_t id = place < static_cast<int>(ids.size()) ? ids[place] : 880000 + place;
        row->Record = {.PlayerId = id, .Rank = place, .Score = 1900 - 230 * place};
        row->LoadedProfile = ValueOr(profiles, id, PlayerProfilePtr());
        memberCells[place]->Setup(row);
    }
    RunFor(1s);
}

} // namespace
} // namespace glimmer::test
