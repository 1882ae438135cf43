/*
 * Shows the screens, dialogs, widgets and lobby items of team events. A test starts the game,
 * founds a team where it needs one, submits a score where the view should have one, and then
 * brings the view up. The event instance that Treasure or BestScore looks up ties the steps
 * together: the reward and cleanup commands take its id, and the screens take the instance itself.
 * Tests that leave the team or pass the event's end look the instance up first and keep it.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/core/Paths.h"
#include "engine/ui/RecyclingList.h"
#include "gallery/Gallery.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "support/game/Widgets.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/teamevents/TeamEventDialogs.h"
#include "ui/teamevents/TeamEventLobbyItems.h"
#include "ui/teamevents/TeamEventScreens.h"
#include "ui/teamevents/TeamEventView.h"
#include "ui/teamevents/TeamEventWidget.h"

namespace glimmer::test {
namespace {

using Scope = EventScopeConfiguration::EventType;
using KnownETs::PremiumCurrency;
using KnownETs::ResourceEventTicket;

class TeamEventWorld : public GalleryWorld {
protected:
    // The feature gate and the player's save are set in the constructor, so both are in place
    // before a test calls Start.
    TeamEventWorld() {
        UseContent({FeatureGate("e_feature_teams", true)});
        GivePlayer(R"({"wallet": {"92653": 5000}, "playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1,
                                 "TeamTutorialDialog_Seen": 1}})");
    }
};

class TeamEventGallery : public GalleryOn<TeamEventWorld> {
protected:
    static TeamEventManager& Manager() { return *ServiceLocator::TeamEventManager; }

    // Needs a started game. Registration is awaited before the creation, and the creation before
    // the log is checked for its answer.
    void FoundTeam() {
        Await(ServiceLocator::Teams->RegisterIfRequired());
        Await(ServiceLocator::Teams->CreateTeam("Midnight Lanterns", "Star", TeamJoinPolicy::TeamPolicyOpen, 0));
        // The team service's client logs its answer to a creation at the error level.
        EXPECT_TRUE(Logged("Got response Create"));
        RunFor(1s);
    }

    // Finds the event only while it is active, so the result can be null, and a test that goes
    // past the end has to keep the pointer from before. The scope and action type are the same
    // pair that the score submissions for this event use.
    static EventInstancePtr Treasure() {
        return Manager().TryGetActiveEvent(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
    }
    static EventInstancePtr BestScore() {
        return Manager().TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    }

    // The etid is resolved through the player's templates and must belong to the same event as the
    // instance. The 2.5 seconds let the screen come up before a picture or a tap.
    static void ShowScreen(const char* screenId, int etid, EventInstancePtr event) {
        ServiceLocator::UI->ActiveScene->ShowScreen(
            screenId, BaseTeamEventScreenView::Args{.EventInstance = std::move(event),
                                                    .EventConfigEt = Player().RequireEntityTemplate(etid)});
        RunFor(2.5s);
    }
};

TEST_F(TeamEventGallery, TeamEventTreasureScreenView) {
    Start();
    FoundTeam();
    Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                           EventActionType::TeamEventTotal, 34));
    // The command is given the same total of 34 that was just submitted, and it names milestone 0;
    // the claim after the event's end, in a later test, names none.
    Run(TeamEventRewardCommand::CreateTeamTreasure({.EventId = Treasure()->UniqueId,
                                                    .ConfigEtid = KnownETs::TeamEventTreasure,
                                                    .TeamTotalScore = 34,
                                                    .SpecificRewardMilestone = 0}));
    ShowScreen(MainScene::TeamEventTreasureScreenViewId, KnownETs::TeamEventTreasure, Treasure());
}

// Out of the team, as a member whom the leader removed is: the way to find a team in place of play.
TEST_F(TeamEventGallery, TeamEventTreasureScreenViewOutOfTheTeam) {
    Start();
    FoundTeam();
    // Taken while the player is still in the team, because the screen is opened with it after
    // LeaveTeam.
    const EventInstancePtr event = Treasure();
    Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                           EventActionType::TeamEventTotal, 34));
    Await(ServiceLocator::Teams->LeaveTeam());
    ShowScreen(MainScene::TeamEventTreasureScreenViewId, KnownETs::TeamEventTreasure, event);
}

// Ended, its reached chests paid by the claim of its end and its state cleaned up.
TEST_F(TeamEventGallery, TeamEventTreasureScreenViewOnceEnded) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                           EventActionType::TeamEventTotal, 40));
    // The time left plus 60 seconds: with two hours to go, 7200 + 60 = 7260 seconds pass, and the
    // clock stands a minute after the end. The claim then runs before the cleanup, both by the id
    // of the instance kept above.
    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    Run(TeamEventRewardCommand::CreateTeamTreasure(
        {.EventId = event->UniqueId, .ConfigEtid = KnownETs::TeamEventTreasure, .TeamTotalScore = 40}));
    Run(TeamEventCleanupCommand::Create(event->UniqueId));
    ShowScreen(MainScene::TeamEventTreasureScreenViewId, KnownETs::TeamEventTreasure, event);
}

TEST_F(TeamEventGallery, TeamEventHighScoreScreenView) {
    Start();
    FoundTeam();
    // Shown first with no score submitted, for the prizes. After the 1460 is in, the screen is
    // shown again rather than left open, and the test ends on its teams tab.
    ShowScreen(MainScene::TeamEventHighScoreScreenViewId, KnownETs::TeamEventHighScore, BestScore());
    Picture("prizes");
    Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                           EventActionType::TeamEventBest, 1460));
    ShowScreen(MainScene::TeamEventHighScoreScreenViewId, KnownETs::TeamEventHighScore, BestScore());
    Picture("your_team");
    TapOn("TeamEventHighScoreScreenView/teamsTab");
    RunFor(2s);
}

TEST_F(TeamEventGallery, TeamEventPromptDialog) {
    Start();
    WrapErrors(TeamEventPromptDialog::Display(KnownETs::TeamEventHighScore));
    RunFor(1.5s);
    Picture("high_score");
    TapOn("TeamEventPromptDialog/closeButton");
    RunFor(1s);
    WrapErrors(TeamEventPromptDialog::Display(KnownETs::TeamEventTreasure));
    RunFor(1.5s);
    // No team is founded in this test, and the lookup may find nothing; then the dialog stays open
    // as it is and no "ended" picture is taken.
    if (const EventInstancePtr treasure = Treasure()) {
        // Left open over its event's end.
        PassTime(Seconds((treasure->EndsOn - GameTime::Now()).TotalSeconds()) + 1s);
        RunFor(1s);
        Picture("ended");
    }
}

TEST_F(TeamEventGallery, TeamEventRewardDialog) {
    Start();
    FoundTeam();
    // The dialog is shown in two forms: with two grants, -1 and "silver", then with one grant, 1
    // and an empty string. The first is collected before the second is displayed, and the second
    // is left up when the test ends.
    WrapErrors(TeamEventRewardDialog::Display(
        {MakeResourceGrant(PremiumCurrency, 60), MakeResourceGrant(ResourceEventTicket, 2)}, -1, "silver"));
    RunFor(3s);
    Picture("treasure");
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(1s);
    WrapErrors(TeamEventRewardDialog::Display({MakeResourceGrant(PremiumCurrency, 120)}, 1, ""));
}

TEST_F(TeamEventGallery, TeamEventWidget) {
    Start();
    // Builds a new page on each call, so the same two events can be shown before and after the
    // team is founded. Doubled braces become single ones in the layout, and the lone pair takes
    // the project folder.
    const auto show = [this](int first, int second) {
        const GameObject& page = ShowLayout(fmt::format(R"(import Kit
            import "file:{}/assets/UI/TeamEvents"
            Sky {{ Column {{ x: 40; y: 300; width: 1000; spacing: 40; TeamEventWidget {{}} TeamEventWidget {{}} }} }})",
                                                        Paths::ProjectFolder().string()));
        const auto widgets = page.GetComponentsInChildren<TeamEventWidget>();
        // Widgets are matched to events by their order in the column; at() throws if the layout
        // gave fewer than two.
        widgets.at(0)->Init(first);
        widgets.at(1)->Init(second);
        RunFor(1s);
    };
    show(KnownETs::TeamEventHighScore, KnownETs::TeamEventTreasure);
    Picture("join_team");
    FoundTeam();
    show(KnownETs::TeamEventHighScore, KnownETs::TeamEventTreasure);
}

TEST_F(TeamEventGallery, TeamEventView) {
    Start();
    FoundTeam();
    // The score is submitted and awaited before the view exists, so Init runs with it already
    // sent.
    Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                           EventActionType::TeamEventBest, 1460));
    const GameObject& page = ShowLayout(fmt::format(R"(import Kit
            import "file:{}/assets/UI/TeamEvents"
        Sky {{ TeamEventView {{ x: 40; y: 200; width: 1000; height: 1400 }} }})",
                                                    Paths::ProjectFolder().string()));
    page.GetComponentInChildren<TeamEventView>()->Init(nullptr);
    RunFor(2s);
}

TEST_F(TeamEventGallery, TeamEventTabItem) {
    Start();
    FoundTeam();
    TapOn("eventsTabButton");
    RunFor(2s);
}

TEST_F(TeamEventGallery, LobbyTeamEventCellView) {
    Start();
    FoundTeam();
    ASSERT_TRUE(ScrollLobbyUntilShowing("LobbyTeamEventCellView"));
    RecyclingList& list = *Find("LobbyScrollerView/scroller")->GetComponent<RecyclingList>();
    // Both rows above the feature bar.
    const int last = FindView<LobbyScrollerView>()->GetNumberOfCells() - 1;
    // Data indices count from zero, so a lobby of 9 cells jumps to index 8. The half second after
    // it lets the list settle.
    WrapErrors(list.JumpToDataIndex(last, {.ScrollerOffset = 0.35f, .CellOffset = 0.5f}));
    RunFor(0.5s);
}

} // namespace
} // namespace glimmer::test
