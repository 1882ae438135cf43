#include "app/MainGame.h"
#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/scene/Window.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/ZorbickGameManager.h"
#include "game/events/GameEventManager.h"
#include "game/rules/MatchState.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/teams/TeamManager.h"
#include "simulation/Enqueue.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/TeamChat.h"
#include "support/game/Videos.h"
#include "support/game/Widgets.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/teamevents/TeamEventDialogs.h"
#include "ui/teamevents/TeamEventLobbyItems.h"
#include "ui/teamevents/TeamEventScreens.h"
#include "ui/teamevents/TeamEventView.h"
#include "ui/teamevents/TeamEventWidget.h"
#include "ui/teams/TeamDialog.h"

namespace glimmer::test {
namespace {

using Scope = EventScopeConfiguration::EventType;

/// Three chests at 100, 300 and 600 paying 10, 20 and 40 gems.
constexpr auto TreasureTiers = R"({"entityTemplateId": "e_team_event_treasure", "components": {"teamEvent": {
    "eventType": "TeamEventType_Treasure", "perPlayerRewards": [
    {"chestType": "wood", "minScoreThreshold": 100, "grants": [
        {"grantType": "ResourceGrant", "grantAmount": 10, "grantSubjectId": "e_resource_gems"}]},
    {"chestType": "silver", "minScoreThreshold": 300, "grants": [
        {"grantType": "ResourceGrant", "grantAmount": 20, "grantSubjectId": "e_resource_gems"}]},
    {"chestType": "gold", "minScoreThreshold": 600, "grants": [
        {"grantType": "ResourceGrant", "grantAmount": 40, "grantSubjectId": "e_resource_gems"}]}]}}})";

/// From the events tab, the row of my team's event of that kind.
void OpenFromEventsTab(TeamEventTabItem::Kind::State kind) {
    TapOn("eventsTabButton");
    RunFor(1s);
    for (const Ref<GameObject>& row : FindAll("TeamEventTabItem")) {
        if (row->GetComponentInChildren<StateSwitch>()->State() == kind.Name()) {
            TapOn(*Find("row", *row));
            RunFor(2s);
            return;
        }
    }
    FAIL() << "no row of " << kind.Name();
}

class TeamEventJourney : public JourneyTest {
protected:
    TeamEventJourney() {
        KeepFeaturesOff();
        UseContent({FeatureGate("e_feature_teams", true), TreasureTiers});
        GivePlayer(R"({"wallet": {"92653": 5000}, "playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1,
                                 "TeamTutorialDialog_Seen": 1}})");
    }

    static TeamEventManager& Manager() { return *ServiceLocator::TeamEventManager; }
    static int Gems() { return Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now()); }

    /// Makes a team of my own, open to all, so that its board holds me alone.
    void FoundTeam(std::string name = "Lantern Hoppers") {
        Await(ServiceLocator::Teams->RegisterIfRequired());
        ASSERT_EQ(Await(ServiceLocator::Teams->CreateTeam(std::move(name), "Star", TeamJoinPolicy::TeamPolicyOpen, 0)),
                  0);
        ASSERT_TRUE(ServiceLocator::Teams->MyTeam());
        // The team service's client logs its answer to a creation at the error level.
        EXPECT_TRUE(Logged("Got response Create"));
        RunFor(1s);
    }

    static EventInstancePtr Treasure() {
        return Manager().TryGetActiveEvent(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
    }
    static EventInstancePtr BestScore() {
        return Manager().TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    }

    static void SubmitTreasure(int amount) {
        Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                               EventActionType::TeamEventTotal, amount));
        RunFor(1s);
    }
    static void SubmitBest(int score) {
        Await(Manager().SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                               EventActionType::TeamEventBest, score));
        RunFor(1s);
    }

    /// My score in the event as the service has it, from a fresh board of my team.
    static int ServiceScore(const EventInstancePtr& event) {
        const auto board = Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(event));
        return board && board->Me ? board->Me->Score : -1;
    }

    int Increments() { return Backend().RequestCount("EventAction=IncrementScore"); }

    /// A duel with a bot that gives up after my turns, ended on the device.
    static void WinABotDuel() {
        Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(WinByConcession()));
        RunFor(3s);
    }

    /// The lobby list's rows of these kinds.
    static long LobbyRowsOf(std::initializer_list<LobbyCellType> kinds) {
        return std::ranges::count_if(FindView<LobbyScrollerView>()->Rows(),
                                     [&](const auto& row) { return std::ranges::count(kinds, row->Kind()) > 0; });
    }

    static std::string ChestState(int chest) {
        return Find(fmt::format("TeamEventTreasureScreenView/chest{}/chestSwitch", chest))
            ->GetComponent<StateSwitch>()
            ->State();
    }
    static bool ClaimOffered(int chest) {
        return IsShowing(fmt::format("TeamEventTreasureScreenView/chest{}/claimButton", chest));
    }
    static double BarFill() { return Find("TeamEventTreasureScreenView/rewardProgressFill")->Get<double>("fraction"); }

    /// My new team's running treasure, with 350 of mine in it: the wood and silver chests, 10 + 20 gems. Null when no
    /// treasure runs.
    EventInstancePtr ScoreATreasureOf350() {
        Start();
        FoundTeam();
        EventInstancePtr event = Treasure();
        if (event) {
            SubmitTreasure(350);
        }
        return event;
    }

    /// A view that follows my team's events while it shows, with no tap and no match changing: a team founded brings
    /// the rows of its running events, and a team left takes them away. `rows` counts the view's rows of team events.
    void ExpectRowsFollowMyTeam(const std::function<long()>& rows) {
        RunFor(2s);
        ASSERT_EQ(rows(), 0);
        FoundTeam();
        const int running = (Treasure() ? 1 : 0) + (BestScore() ? 1 : 0);
        ASSERT_GT(running, 0);
        RunFor(2s);
        EXPECT_EQ(rows(), running) << "my new team's running events";
        ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
        RunFor(2s);
        EXPECT_EQ(rows(), 0) << "the team left";
    }
};

// The layout marks the chests at a fifth, 55 hundredths and the whole of the bar.
TEST_F(TeamEventJourney, ATeamTotalFillsTheBarBetweenTheMarksOfItsChestsAndEachReachedChestOpensOnce) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    ASSERT_TRUE(event);
    SubmitTreasure(200);
    EXPECT_EQ(Record().team_event_states().at(event->UniqueId).event_config_etid(), KnownETs::TeamEventTreasure)
        << "the first score makes the state";

    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    EXPECT_NEAR(BarFill(), 0.2 + 0.35 * 100 / 200, 1e-6) << "halfway from the first chest to the second";
    EXPECT_TRUE(ClaimOffered(1));
    EXPECT_FALSE(ClaimOffered(2));
    EXPECT_FALSE(ClaimOffered(3));
    EXPECT_EQ(ChestState(1), "wood");

    const int gems = Gems();
    TapOn("TeamEventTreasureScreenView/chest1/claimButton");
    WaitFor("TeamEventRewardDialog");
    EXPECT_EQ(Gems(), gems + 10) << "the chest is paid as it opens";
    RunFor(3s); // the chest opens before the dialog may close
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
    EXPECT_EQ(ChestState(1), "wood_open");
    EXPECT_FALSE(ClaimOffered(1)) << "an open chest offers no second claim";
    EXPECT_EQ(Record().team_event_states().at(event->UniqueId).last_rewarded_threshold(), 1);

    // Reaching the next threshold offers its chest, and only it.
    SubmitTreasure(150);
    RunFor(2s);
    EXPECT_NEAR(BarFill(), 0.55 + 0.45 * 50 / 300, 1e-6) << "a sixth of the way from the second chest to the third";
    EXPECT_TRUE(ClaimOffered(2));
    EXPECT_FALSE(ClaimOffered(3));
    RunFor(5s);
    EXPECT_EQ(Gems(), gems + 10) << "nothing is paid without a claim";
}

// A chest pays as it opens, and a crash a moment later takes back neither its gems nor its opening.
TEST_F(TeamEventJourney, AChestOpenedAMomentBeforeACrashStaysOpenAndPaid) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    ASSERT_TRUE(event);
    SubmitTreasure(200);
    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    SaveASecondAgo();
    const int gems = Gems();
    TapOn("TeamEventTreasureScreenView/chest1/claimButton");
    WaitFor("TeamEventRewardDialog");
    ASSERT_EQ(Gems(), gems + 10);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Record().team_event_states().at(event->UniqueId).last_rewarded_threshold(), 1);
    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    EXPECT_EQ(ChestState(1), "wood_open");
    EXPECT_FALSE(ClaimOffered(1));
}

// A chest's claim sent again, as a second tap or a screen drawn before the claim went through sends it, or a claim of
// a chest that the team's total does not reach, is answered as not paid: nothing more is paid or shown, and the game
// goes on.
TEST_F(TeamEventJourney, AChestClaimedAgainOrNotReachedPaysAndShowsNothingAndTheGameGoesOn) {
    const EventInstancePtr event = ScoreATreasureOf350();
    ASSERT_TRUE(event);
    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    const int gems = Gems();
    TapOn("TeamEventTreasureScreenView/chest1/claimButton");
    WaitFor("TeamEventRewardDialog");
    RunFor(3s);
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(1s);
    ASSERT_EQ(Gems(), gems + 10);

    const game::EntityTemplate& config = *Player().GetEntityTemplateById(KnownETs::TeamEventTreasure);
    for (const int chest : {0, 2}) {
        const Task<bool> claim = Manager().ClaimTeamTreasureRewards(event, config, chest);
        RunFor(2s);
        EXPECT_TRUE(claim.IsCompleted() && !claim.Result()) << "chest " << chest;
        EXPECT_FALSE(IsShowing("TeamEventRewardDialog")) << "chest " << chest;
    }
    EXPECT_FALSE(MainGame::Instance->IsPanicked());
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Record().team_event_states().at(event->UniqueId).last_rewarded_threshold(), 1);
    EXPECT_TRUE(ClaimOffered(2)) << "the reached chest is still there to claim";
    TapOn("TeamEventTreasureScreenView/chest2/claimButton");
    WaitFor("TeamEventRewardDialog");
    EXPECT_EQ(Gems(), gems + 30);
}

// A treasure's state that a chest made, which until now named no kind of event, is claimed as a treasure once the
// event has ended: the chests reached since are paid, and no template is looked up that is none.
TEST_F(TeamEventJourney, AnEndedTreasureWhoseStateNamesNoKindIsClaimedAsATreasure) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    ASSERT_TRUE(event);
    SubmitTreasure(350);
    (*Record().mutable_team_event_states())[event->UniqueId].set_event_config_etid(0);
    const int gems = Gems();
    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    RunFor(2s);
    const Task<bool> claim = Manager().ClaimAllExpiredEventRewards();
    WaitFor("TeamEventRewardDialog");
    RunFor(3s);
    TapOn("TeamEventRewardDialog/collectButton");
    ASSERT_TRUE(RunUntil([&] { return claim.IsCompleted(); }));
    EXPECT_TRUE(claim.Result());
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId));
}

// My first score in the event begins my state of it, which pays my team's chests at its end: killed a moment after the
// service counted that score, and started again while the event runs, I am paid those chests at its end all the same.
TEST_F(TeamEventJourney, AMemberKilledDuringTheEventIsPaidTheTeamsChestsAtItsEnd) {
    const EventInstancePtr event = ScoreATreasureOf350();
    ASSERT_TRUE(event);
    const int gems = Gems();
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(Record().team_event_states().contains(event->UniqueId)) << "the kill lost the state";
    RunFor(40s); // past the start's look for the states of events that are gone
    ASSERT_TRUE(Record().team_event_states().contains(event->UniqueId)) << "the event still runs";

    // The lobby shows no card of an event that has ended; its home tab offers the chests at the next start.
    Relaunch(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    WaitFor("TeamEventRewardDialog");
    RunFor(3s); // the chest opens before the dialog may close
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId)) << "cleaned up once paid";
}

// The home tab asks the service for the ended event's board before it pays the chests. A player who goes into a game
// while the answer is on its way plays on with nothing over the game; the chests come, paid once, at the next return.
TEST_F(TeamEventJourney, ChestsWhoseBoardCameAfterTheGameWasEnteredWaitForTheNextReturn) {
    const EventInstancePtr event = ScoreATreasureOf350();
    ASSERT_TRUE(event);
    const int gems = Gems();
    ShowNewBotDuel();
    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    RunFor(2s);
    ASSERT_NO_FATAL_FAILURE(GoHomeAndOnWhileHeld("RefreshEventLeaderboard"));
    RunFor(5s);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog")) << "nothing opens over the game";
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(Record().team_event_states().contains(event->UniqueId));
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    WaitForOpenTurn();

    TapOn("GameScreenView/backButton");
    WaitFor("TeamEventRewardDialog");
    RunFor(3s); // the chest opens before the dialog may close
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId));

    ShowNewBotDuel();
    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }));
    RunFor(5s);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog")) << "paid once";
    EXPECT_EQ(Gems(), gems + 30);
}

// The lobby lists my team's running events: the row of one that ends while it shows goes, and the chests that the
// event left are offered at once, rather than a Play that leads to its end.
TEST_F(TeamEventJourney, TheLobbysRowOfAnEventThatEndsGoesAndItsChestsAreOffered) {
    const EventInstancePtr event = ScoreATreasureOf350();
    ASSERT_TRUE(event);
    const int gems = Gems();
    ASSERT_TRUE(ScrollLobbyUntilShowing("LobbyTeamEventCellView"));

    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    WaitFor("TeamEventRewardDialog");
    RunFor(3s); // the chest opens before the dialog may close
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(IsShowing("LobbyTeamEventCellView")) << "the row of an event that is over";
}

TEST_F(TeamEventJourney, TheLobbysRowsFollowMyTeamsEventsWithoutAMatchChanging) {
    Start();
    ExpectRowsFollowMyTeam(
        [] { return LobbyRowsOf({LobbyCellType::TeamTreasureEvent, LobbyCellType::TeamHighScoreEvent}); });
}

TEST_F(TeamEventJourney, TheEventsTabsRowsFollowMyTeamsEventsWhileItShows) {
    Start();
    TapOn("eventsTabButton");
    ExpectRowsFollowMyTeam([] {
        return std::ranges::count_if(FindAll("TeamEventTabItem"),
                                     [](const auto& row) { return row->ActiveInHierarchy(); });
    });
}

// A game left open for a week restarts itself after six and a half days, here a moment past the midnight that ends
// the week's treasure: the teams tab, my team and the rows of its running events are there again on the other side,
// and a duel won then counts for the week that has just begun.
TEST_F(TeamEventJourney, AGameLeftOpenForAWeekKeepsMyTeamAndItsEventsThroughItsOwnRestart) {
    Start();
    FoundTeam();
    ASSERT_TRUE(IsShowing("teamsTabButton"));
    const std::string session = GameSession::Current->SessionId;
    const EventInstancePtr week = Treasure();
    ASSERT_TRUE(week);

    PassTime(Seconds((DateTime::Utc(2026, 3, 18) - GameTime::Now()).TotalSeconds() - 10));
    RunFor(20s);
    WaitUntilLoaded();
    ASSERT_NE(GameSession::Current->SessionId, session) << "the game has restarted itself";
    RunFor(2s);
    EXPECT_TRUE(IsShowing("teamsTabButton"));
    ASSERT_TRUE(ServiceLocator::Teams->MyTeam());
    const EventInstancePtr next = Treasure();
    ASSERT_TRUE(next);
    EXPECT_NE(next->UniqueId, week->UniqueId);
    EXPECT_EQ(LobbyRowsOf({LobbyCellType::TeamTreasureEvent, LobbyCellType::TeamHighScoreEvent}),
              (BestScore() ? 1 : 0) + 1);

    WinABotDuel();
    EXPECT_EQ(ServiceScore(next), 1);
    TapOn("teamsTabButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("TeamsTabContent/myTeamTab"));
}

/// A treasure of 350 (the wood and silver chests, 10 + 20 gems) seen on its screen as the event ends.
class EndedTreasureOnScreen : public TeamEventJourney {
protected:
    EventInstancePtr OpenAndEnd() {
        Start();
        FoundTeam();
        EventInstancePtr event = Treasure();
        if (!event) {
            ADD_FAILURE() << "no treasure event runs";
            return nullptr;
        }
        SubmitTreasure(350);
        OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
        WaitFor("TeamEventTreasureScreenView");
        _gems = Gems();
        PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
        return event;
    }

    /// Collects every reward dialog that comes within a while, and answers how many came.
    static int CollectEveryReward() {
        int shown = 0;
        for (int wait = 0; wait < 20; ++wait) {
            RunFor(1s);
            if (IsShowing("TeamEventRewardDialog")) {
                ++shown;
                RunFor(3s); // the chest opens before the dialog may close
                TapOn("TeamEventRewardDialog/collectButton");
            }
        }
        return shown;
    }

    int _gems = 0;
};

// The chest's tap and the screen's own claim of the ended event meet; after the claim the state is cleaned up, and a
// claim made after that must not count the chests from the first again.
TEST_F(EndedTreasureOnScreen, ItsChestsArePaidOnceThoughAChestIsTappedAsItEnds) {
    const EventInstancePtr event = OpenAndEnd();
    ASSERT_TRUE(event);
    TapOn("TeamEventTreasureScreenView/chest2/claimButton");
    EXPECT_EQ(CollectEveryReward(), 1);
    EXPECT_EQ(Gems(), _gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId)) << "cleaned up";
    EXPECT_EQ(ChestState(1), "wood_open");
    EXPECT_EQ(ChestState(2), "silver_open");
    EXPECT_EQ(ChestState(3), "gold");
    EXPECT_FALSE(ClaimOffered(1) || ClaimOffered(2) || ClaimOffered(3));

    // Any later claim of it, a chest's or the ended event's, pays nothing and shows nothing.
    const game::EntityTemplate& config = *Player().GetEntityTemplateById(KnownETs::TeamEventTreasure);
    const std::vector<Task<bool>> claims = {
        Manager().ClaimTeamTreasureRewards(event, config, 0),
        Manager().ClaimTeamTreasureRewards(event, config, TeamEventRewardCommand::AllReachedMilestones),
        Manager().ClaimRewardsForEvent(KnownETs::TeamEventTreasure, event->UniqueId)};
    EXPECT_EQ(CollectEveryReward(), 0);
    EXPECT_EQ(Gems(), _gems + 30);
    for (const Task<bool>& claim : claims) {
        EXPECT_TRUE(claim.IsCompleted() && !claim.Result());
    }
}

TEST_F(EndedTreasureOnScreen, ItsClaimKilledAMillisecondAfterItShowsIsKeptAndNotPaidAgain) {
    const EventInstancePtr event = OpenAndEnd();
    ASSERT_TRUE(event);
    WaitFor("TeamEventRewardDialog");
    EXPECT_EQ(Gems(), _gems + 30);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), _gems + 30);
    RunFor(5s);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog")) << "nothing was left to pay";
    EXPECT_EQ(Gems(), _gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId)) << "the clean-up is done at the next start";
}

TEST_F(TeamEventJourney, ADevelopersBuildFindsTheDeploymentsEventsOnAnyBackend) {
    // The backend runs as players run it, without the developers' switch.
    UseDeveloperBuild();
    Start();
    FoundTeam();
    EXPECT_TRUE(Treasure());
    EXPECT_TRUE(BestScore());
    for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
        EXPECT_THAT(event->TemplateName, testing::HasSubstr("dev")) << "every event of this deployment is its own";
    }
}

TEST_F(TeamEventJourney, ABestScoreIsSentOnlyWhenItBeatsTheEventScore) {
    Start();
    FoundTeam();
    const EventInstancePtr event = BestScore();
    ASSERT_TRUE(event);
    const int before = Increments();
    SubmitBest(900);
    EXPECT_EQ(Increments(), before + 1);
    EXPECT_EQ(ServiceScore(event), 900);

    // A finished game of 1000 makes 1000 the event's score and the state's best.
    Run(TeamEventHighScoreFinishCommand::Create({.EventId = event->UniqueId, .Score = 900}));
    SubmitBest(1000);
    Run(TeamEventHighScoreFinishCommand::Create({.EventId = event->UniqueId, .Score = 1000}));
    EXPECT_EQ(ServiceScore(event), 1000);
    const int sent = Increments();

    SubmitBest(900);
    EXPECT_EQ(Increments(), sent) << "a lower game sends nothing";
    SubmitBest(1200);
    EXPECT_EQ(Increments(), sent + 1);
    EXPECT_EQ(ServiceScore(event), 1200) << "the new best, not 1000 and 1200";
}

// The player's record of the event is kept before a game's score goes out: killed as the score reaches the service,
// the next start knows that the event has its game, and a worse game after it leaves the best where it was.
TEST_F(TeamEventJourney, AWorseGameAfterABestGameKilledAsItWasSentLeavesTheBest) {
    Start();
    FoundTeam();
    ASSERT_TRUE(BestScore());
    const int64_t eventId = BestScore()->UniqueId;
    SaveASecondAgo();
    KeepTheCloudCopyASecondOld();
    const int before = Increments();
    WrapErrors(Manager().SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                                EventActionType::TeamEventBest, 108));
    ASSERT_TRUE(PumpUntil([&] { return Increments() > before; }));
    Kill();
    ClearFaults();

    Start();
    RunFor(5s);
    EXPECT_TRUE(Record().team_event_states().contains(eventId));
    SubmitBest(58);
    Relaunch();
    RunFor(5s);
    EXPECT_EQ(ServiceLocator::Events->Service()->OwnScore(eventId), 108) << "the player's entry in the event";
    EXPECT_EQ(ServiceScore(BestScore()), 108) << "the team's row of the player";
}

TEST_F(TeamEventJourney, AWonDuelAddsOneToMyTeamsTreasureAndBothBoardsShow) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    ASSERT_TRUE(event);
    WinABotDuel();
    EXPECT_EQ(ServiceScore(event), 1);
    const auto teams = event->TeamLeaderboard();
    ASSERT_TRUE(teams);
    ASSERT_TRUE(teams->Me) << "my team's row is on the board of teams";
    EXPECT_EQ(teams->Me->Score, 1);

    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    EXPECT_EQ(FindAll("TeamEventTreasureScreenView/TeamEventPlayerScoreCell").size(), 1u) << "my row";
}

// A match's end reaches the team's treasure once it is resolved on the device, and the resolution is saved before the
// score goes: opened again after a crash a moment later, the match counts no second time.
TEST_F(TeamEventJourney, ADuelWonAMomentBeforeACrashCountsForMyTeamOnce) {
    Start();
    FoundTeam();
    const EventInstancePtr event = Treasure();
    ASSERT_TRUE(event);
    // The first of the service's bots that loses to the player's words.
    std::string id;
    for (int64_t bot = 101; bot <= 140 && id.empty(); ++bot) {
        const std::string played = ChallengePlayer(bot);
        PlayToTheEnd(played);
        if (GetWinningPlayer(DuelState(played)) == Player().Id()) {
            id = played;
        }
    }
    ASSERT_FALSE(id.empty());
    SaveASecondAgo();
    const int before = Increments();
    Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(id)));
    const int sent = Increments();
    ASSERT_GT(sent, before) << "the treasure and the day's boards";
    ASSERT_EQ(ServiceScore(event), 1);
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(Await(ServiceLocator::ZorbickGameManager->PlayMatch(id, "journey", false, false)));
    WaitFor("GameScreenView");
    RunFor(30s); // long enough for the screen to show the last turns and take the match to its end
    EXPECT_EQ(ServiceScore(event), 1);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

/// What had become of the scores' requests when the game was killed.
class TeamEventKillJourney : public TeamEventJourney, public testing::WithParamInterface<backend::Fault> {};

// The treasure's point for a won duel is kept in the save of the duel's end, as are the day's boards' scores. Whatever
// had become of their requests at a crash, the next start sends them again under the keys that they were kept with,
// and the treasure counts the duel once.
TEST_P(TeamEventKillJourney, ADuelWonAMomentBeforeACrashReachesMyTeamsTreasureOnce) {
    Start();
    FoundTeam();
    ASSERT_TRUE(Treasure());
    const int64_t treasure = Treasure()->UniqueId;
    std::string id;
    for (int64_t bot = 101; bot <= 140 && id.empty(); ++bot) {
        const std::string played = ChallengePlayer(bot);
        PlayToTheEnd(played);
        if (GetWinningPlayer(DuelState(played)) == Player().Id()) {
            id = played;
        }
    }
    ASSERT_FALSE(id.empty());
    SaveASecondAgo();
    const int before = Increments();
    KeepTheCloudCopyASecondOld();
    InjectFault("EventAction=IncrementScore", GetParam());
    WrapErrors(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(id)));
    const auto sentToTheTreasure = [&] {
        const auto& kept = Record().service_outbox();
        return std::ranges::any_of(kept,
                                   [&](const auto& entry) { return entry.event_score().event_id() == treasure; }) &&
               Increments() - before >= kept.size();
    };
    // Killed before the next frame, once the requests have reached the backend.
    ASSERT_TRUE(PumpUntil(sentToTheTreasure));
    Kill();
    ClearFaults();

    Start();
    RunFor(5s);
    ASSERT_TRUE(Treasure());
    EXPECT_EQ(ServiceScore(Treasure()), 1);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "all answered";
}

INSTANTIATE_TEST_SUITE_P(WhateverBecameOfTheRequests, TeamEventKillJourney, testing::ValuesIn(RequestMishaps),
                         MishapName);

TEST_F(TeamEventJourney, EndedEventsAreClaimedOnceACallAndATeamLeftBehindPaysNothing) {
    // No place earns a prize, so the best-score claim keeps its state.
    UseContent({R"({"entityTemplateId": "e_team_event_high_score", "components": {"teamEvent": {
        "eventType": "TeamEventType_HighScore", "perPlayerRewards": [{"chestType": "gold", "minRank": 900,
        "maxRank": 900, "grants": [{"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_gems"}]}]}}})"});
    Start();
    FoundTeam();
    const EventInstancePtr best = BestScore();
    const EventInstancePtr treasure = Treasure();
    ASSERT_TRUE(best && treasure);
    SubmitBest(900);
    SubmitTreasure(150);
    ASSERT_TRUE(Record().team_event_states().contains(best->UniqueId));
    ASSERT_TRUE(Record().team_event_states().contains(treasure->UniqueId));

    PassTime(Seconds((best->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    RunFor(2s);
    const int refreshes = Backend().RequestCount("EventAction=RefreshEventLeaderboard");
    EXPECT_FALSE(Await(Manager().ClaimAllExpiredEventRewards()));
    EXPECT_EQ(Backend().RequestCount("EventAction=RefreshEventLeaderboard"), refreshes + 1) << "tried once";
    EXPECT_TRUE(Record().team_event_states().contains(best->UniqueId)) << "kept for a later claim";

    // Having left the team, its chests are no longer mine: the ended event's state goes, unpaid.
    ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
    EXPECT_TRUE(PumpUntil([] { return !ServiceLocator::Chat->TeamChat(); })) << "the room is left, with no error";
    EXPECT_FALSE(Record().team_event_states().contains(best->UniqueId)) << "leaving forgets best-score states";
    ASSERT_TRUE(Record().team_event_states().contains(treasure->UniqueId)) << "but keeps treasure ones";
    const int gems = Gems();
    PassTime(Seconds((treasure->EndsOn - GameTime::Now()).TotalSeconds() + 60));
    RunFor(2s);
    EXPECT_FALSE(Await(Manager().ClaimAllExpiredEventRewards()));
    EXPECT_FALSE(Record().team_event_states().contains(treasure->UniqueId));
    EXPECT_EQ(Gems(), gems);
}

/// A best-score event in which my team of one holds the first place, worth 30 gems, and which has just ended.
class EndedBestScoreEvent : public TeamEventJourney {
protected:
    EndedBestScoreEvent() {
        UseContent({R"({"entityTemplateId": "e_team_event_high_score", "components": {"teamEvent": {
            "eventType": "TeamEventType_HighScore", "perPlayerRewards": [{"chestType": "gold", "minRank": 1,
            "maxRank": 10, "grants": [{"grantType": "ResourceGrant", "grantAmount": 30,
            "grantSubjectId": "e_resource_gems"}]}]}}})"});
    }

    EventInstancePtr StartAndEnd() {
        Start();
        FoundTeam();
        EventInstancePtr event = BestScore();
        if (!event) {
            ADD_FAILURE() << "no best-score event runs";
            return nullptr;
        }
        SubmitBest(900);
        EXPECT_TRUE(Record().team_event_states().contains(event->UniqueId));
        PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 60));
        RunFor(2s);
        return event;
    }
};

TEST_F(EndedBestScoreEvent, TwoPassesThatClaimItAtOnceShowAndPayItOnce) {
    const EventInstancePtr event = StartAndEnd();
    ASSERT_TRUE(event);
    const int gems = Gems();
    // The home tab's second pass starts while the first waits for the event's board. Each brings the boards, and
    // whichever has them first claims: the other leaves the event to it.
    const Task<bool> claim = Manager().ClaimAllExpiredEventRewards();
    const Task<bool> again = Manager().ClaimAllExpiredEventRewards();
    WaitFor("TeamEventRewardDialog");
    RunFor(3s);
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(2s);
    ASSERT_TRUE(claim.IsCompleted() && again.IsCompleted());
    EXPECT_NE(claim.Result(), again.Result()) << "one pass claims the event";
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId));
}

TEST_F(EndedBestScoreEvent, APrizePaidBeforeItsCleanUpWasLostIsCleanedUpUnpaidAndUnseen) {
    const EventInstancePtr event = StartAndEnd();
    ASSERT_TRUE(event);
    // Paid, and the game went down before the clean-up that follows.
    ASSERT_TRUE(Await(Enqueue(TeamEventRewardCommand::CreateTeamHighScore({.EventId = event->UniqueId,
                                                                           .ConfigEtid = KnownETs::TeamEventHighScore,
                                                                           .NumTeamMembers = 1,
                                                                           .TeamFinalRank = 1})))
                    .successful());
    const int gems = Gems();
    EXPECT_FALSE(Await(Manager().ClaimAllExpiredEventRewards()));
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId));
    EXPECT_EQ(Gems(), gems);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
}

// The best-score screen sees its event end and claims it; the player goes back and into a game while the event's board
// is on its way. The prize shows over the game, paid once, and the player plays on: the screen that claimed it is gone.
TEST_F(EndedBestScoreEvent, APrizeClaimedByTheScreenAsThePlayerGoesIntoAGameLeavesThePlayerInTheGame) {
    Start();
    FoundTeam();
    const EventInstancePtr event = BestScore();
    ASSERT_TRUE(event);
    SubmitBest(900);
    const int gems = Gems();
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    const int asked = Backend().RequestCount("RefreshEventLeaderboard");
    Backend().InjectFault("RefreshEventLeaderboard", backend::Fault::HoldAnswer);
    const auto holding = [&] { return Backend().RequestCount("RefreshEventLeaderboard") - asked; };
    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFramesUntilHeld(holding);
    ASSERT_GT(holding(), 0) << "the screen claims";
    Window::SendKey(Window::Key::Escape);
    RunFramesWhileHeld(1s, holding);
    ASSERT_FALSE(IsShowing("TeamEventHighScoreScreenView"));
    ASSERT_NO_FATAL_FAILURE(EnterABotGameWhileOneIsHeld(holding));
    Backend().ClearFaults();

    WaitFor("TeamEventRewardDialog");
    RunFor(3s); // the chest opens before the dialog may close
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(2s);
    EXPECT_TRUE(GameScreenView::Active()) << VisibleText();
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
    EXPECT_FALSE(Record().team_event_states().contains(event->UniqueId));
}

TEST_F(TeamEventJourney, ThePromptPlaysIntoTheRunningEventAndTheRewardWaitsForItsChest) {
    Start();
    FoundTeam();
    const EventInstancePtr best = BestScore();
    ASSERT_TRUE(best);
    Task<bool> prompt = TeamEventPromptDialog::Display(KnownETs::TeamEventHighScore);
    TapOn("TeamEventPromptDialog/playNowButton");
    RunFor(2s);
    EXPECT_TRUE(prompt.IsCompleted());
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView"));
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView/playFreeButton")) << "the first game is free";

    // A prompt of a template that is no team event closes at once.
    EXPECT_TRUE(Await(TeamEventPromptDialog::Display(KnownETs::Coins)));
    EXPECT_TRUE(TookError("missing team event type in prompt dialog"));

    Task<bool> reward = TeamEventRewardDialog::Display(
        {MakeResourceGrant(KnownETs::PremiumCurrency, 60), MakeResourceGrant(KnownETs::ResourceEventTicket, 2)}, -1,
        "gold");
    RunFor(0.2s);
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(0.2s);
    EXPECT_TRUE(IsShowing("TeamEventRewardDialog")) << "the chest is still opening";
    RunFor(3s);
    TapOn("TeamEventRewardDialog/collectButton");
    RunFor(1s);
    EXPECT_TRUE(reward.IsCompleted());
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
}

// A prompt left open over the event's end says that it has ended, not that it ends in no time.
TEST_F(TeamEventJourney, APromptOpenPastItsEventsEndSaysTheEventHasEnded) {
    Start();
    FoundTeam();
    const EventInstancePtr treasure = Treasure();
    ASSERT_TRUE(treasure);
    WrapErrors(TeamEventPromptDialog::Display(KnownETs::TeamEventTreasure));
    RunFor(1s);
    const auto timer = [] { return Find("TeamEventPromptDialog/timerLabel")->GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(timer(), StringUtils::FormatTime(treasure->EndsOn - GameTime::Now(), 2));
    EXPECT_TRUE(IsShowing("TeamEventPromptDialog/endsInLabel"));

    PassTime(Seconds((treasure->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFor(1s);
    EXPECT_EQ(timer(), Loc::alize("event_ended"));
    EXPECT_FALSE(IsShowing("TeamEventPromptDialog/endsInLabel")) << "no \"ends in\" before the word that it ended";
    TapOn("TeamEventPromptDialog/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("TeamEventPromptDialog"));
}

TEST_F(TeamEventJourney, ATeamBestScoreGameIsPlayedFreeAndItsEndShowsMyBestAgainstTheTeamsBest) {
    Start();
    FoundTeam();
    const EventInstancePtr best = BestScore();
    ASSERT_TRUE(best);
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView/tier1")) << "the prizes show until I have scored";
    const int prizes = Player()
                           .GetEntityTemplateById(KnownETs::TeamEventHighScore)
                           ->components()
                           .team_event()
                           .per_player_rewards_size();
    ASSERT_EQ(prizes, 4) << "the content's four places";
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView/tier4"));
    EXPECT_FALSE(IsShowing("TeamEventHighScoreScreenView/tier5")) << "a fifth place has no prize to show";
    const int tickets = Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now());
    TapOn("TeamEventHighScoreScreenView/playFreeButton");
    WaitFor("GameScreenView");
    for (int turn = 0; turn < 5 && WaitForOpenTurn(); ++turn) {
        PlayTurnByTaps();
    }
    WaitFor("eventGameEnd");
    RunFor(2s);
    EXPECT_TRUE(IsShowing("EventGameEndOverlay/teamTotals")) << "the team branch of the game's end";
    const game::TeamEventState& state = Record().team_event_states().at(best->UniqueId);
    EXPECT_EQ(state.num_tries(), 1);
    EXPECT_GT(state.score(), 0) << "the finished game is my best";
    EXPECT_EQ(ServiceScore(best), state.score()) << "and the event has it";
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()), tickets) << "free";
    if (IsShowing("EventGameEndOverlay/collectButton")) {
        TapOn("EventGameEndOverlay/collectButton");
        RunFor(3s);
    }
    TapOn("EventGameEndOverlay/continueButton");
    WaitFor("TeamEventHighScoreScreenView");
    RunFor(2s);
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView/leaderboardTabContainer")) << "a score shows the boards";
    EXPECT_TRUE(IsShowing("TeamEventHighScoreScreenView/playRvButton")) << "the second game is by video";
}

// The game that a video paid for is kept as it begins: a crash a moment later finds it begun and the video counted,
// not the video to be watched again.
TEST_F(TeamEventJourney, ABestScoreGamePaidForByAVideoOutlivesACrashAMomentAfterIt) {
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    FoundTeam();
    const EventInstancePtr best = BestScore();
    ASSERT_TRUE(best);
    SubmitBest(120);
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    RunFor(1s);
    ASSERT_TRUE(IsShowing("TeamEventHighScoreScreenView/playRvButton"));
    SaveASecondAgo();
    TapOn("TeamEventHighScoreScreenView/playRvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("GameScreenView");
    ASSERT_EQ(Record().team_event_states().at(best->UniqueId).num_rv(), 1);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().team_event_states().at(best->UniqueId).num_rv(), 1) << "the video is counted";
    ASSERT_TRUE(Record().local_matches().contains(LocalMatchIds::TeamHighScoreEvent)) << "its game is there";
    EXPECT_EQ(Record().local_matches().at(LocalMatchIds::TeamHighScoreEvent).event_id(), best->UniqueId);
}

// Before a video is ready the video's button says there is none yet, rather than do nothing.
TEST_F(TeamEventJourney, ABestScoreVideoButtonWithNoVideoToShowSaysSo) {
    Start();
    FoundTeam();
    const EventInstancePtr best = BestScore();
    ASSERT_TRUE(best);
    SubmitBest(120);
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    RunFor(1s);
    ASSERT_TRUE(IsShowing("TeamEventHighScoreScreenView/playRvButton"));
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";

    TapOn("TeamEventHighScoreScreenView/playRvButton");
    EXPECT_EQ(WaitFor("AlertDialog/bodyText").GetComponent<TextLabel>()->Text(), Loc::alize("rv_not_available_body"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_EQ(Record().team_event_states().at(best->UniqueId).num_rv(), 0);
    EXPECT_FALSE(IsShowing("GameScreenView"));

    // A video that goes while the screen shows is told of once, in the same words.
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    TakeTheVideosBack();
    TapBeforeAnyVideo(WaitFor("TeamEventHighScoreScreenView/playRvButton"));
    EXPECT_EQ(Record().team_event_states().at(best->UniqueId).num_rv(), 0);
    EXPECT_FALSE(IsShowing("GameScreenView"));
}

TEST_F(TeamEventJourney, TheBestScoreBoardsMarkMyRowAndMyTeamsRowWithThePrizeOfItsPlace) {
    // The first hundred places pay each member 12 tickets and 250 gems; the soft coins are not shown on a row.
    UseContent({R"({"entityTemplateId": "e_team_event_high_score", "components": {"teamEvent": {
        "eventType": "TeamEventType_HighScore", "perPlayerRewards": [{"chestType": "gold", "minRank": 1,
        "maxRank": 100, "grants": [
            {"grantType": "ResourceGrant", "grantAmount": 12, "grantSubjectId": "e_resource_event_ticket"},
            {"grantType": "ResourceGrant", "grantAmount": 250, "grantSubjectId": "e_resource_gems"},
            {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_coins"}]}]}}})"});
    Start();
    FoundTeam("Pond <b>Lights</b>");
    ASSERT_TRUE(BestScore());
    SubmitBest(1460);
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    RunFor(2s);
    const auto text = [](const Ref<GameObject>& row, std::string_view name) {
        const Ref<GameObject> label = Find(name, *row);
        return label ? label->GetComponent<TextLabel>()->Text() : "(hidden)";
    };

    const auto players = FindAll("TeamEventHighScoreScreenView/TeamEventPlayerScoreCell");
    ASSERT_EQ(players.size(), 1u) << "my team is me alone";
    EXPECT_TRUE(Find("meState", *players[0])) << "my row is marked";
    EXPECT_TRUE(Find("goldMedal", *players[0]) && !Find("rank", *players[0])) << "the first place has its medal";
    EXPECT_EQ(text(players[0], "score"), "1,460");

    TapOn("TeamEventHighScoreScreenView/teamsTab");
    RunFor(2s);
    EXPECT_TRUE(FindAll("TeamEventHighScoreScreenView/TeamEventPlayerScoreCell").empty()) << "the tab swaps the rows";
    Ref<GameObject> mine;
    for (const Ref<GameObject>& row : FindAll("TeamEventHighScoreScreenView/TeamEventScoreCell")) {
        if (Find("myTeamState", *row)) {
            EXPECT_FALSE(mine) << "one row is my team's";
            mine = row;
        }
    }
    ASSERT_TRUE(mine);
    EXPECT_EQ(text(mine, "teamName"), "Pond <b>Lights</b>") << "a name is shown as it was typed";
    EXPECT_EQ(text(mine, "score"), "1,460");
    ASSERT_TRUE(Find("ticketRewardItem", *mine));
    ASSERT_TRUE(Find("gemRewardItem", *mine));
    EXPECT_NE(Find("ticketRewardItem", *mine)->GetComponentInChildren<TextLabel>()->Text().find("12"),
              std::string::npos);
    EXPECT_NE(Find("gemRewardItem", *mine)->GetComponentInChildren<TextLabel>()->Text().find("250"), std::string::npos);
    SavePicture("/tmp/team-event-teams-board.png");
}

// The team dialog's panel shows the running best-score event with its time left and both boards, the teams' too, as
// it ranks them; once it ends, the treasure that still runs takes its place.
TEST_F(TeamEventJourney, TheTeamEventPanelShowsTheRunningEventAndTheOtherOnceItEnds) {
    Start();
    FoundTeam();
    SubmitBest(640);
    const GameObject& page = ShowLayout(fmt::format(R"(import Kit
            import "file:{}/assets/UI/TeamEvents"
        Sky {{ TeamEventView {{ x: 40; y: 200; width: 1000; height: 1400 }} }})",
                                                    Paths::ProjectFolder().string()));
    TeamEventView& panel = *page.GetComponentInChildren<TeamEventView>();
    panel.Init(nullptr);
    RunFor(1.5s);
    const auto timer = [&] { return Find("activeEventTimer", page)->GetComponent<TextLabel>()->Text(); };
    // As the label last drew it, up to a second ago.
    const auto showsTimeLeft = [&](const EventInstancePtr& event) {
        const TimeSpan left = event->EndsOn - GameTime::Now();
        const std::string shown = timer();
        return shown == StringUtils::FormatTime(left, std::numeric_limits<int>::max()) ||
               shown == StringUtils::FormatTime(left + TimeSpan::FromSeconds(1), std::numeric_limits<int>::max());
    };

    const EventInstancePtr best = BestScore();
    const EventInstancePtr treasure = Treasure();
    ASSERT_TRUE(best && treasure);
    ASSERT_LT(best->EndsOn, treasure->EndsOn) << "the treasure outlasts the best-score event";
    ASSERT_EQ(panel.ActiveEvent(), best) << "a best-score event first";
    EXPECT_TRUE(Find("eventState", page));
    EXPECT_TRUE(showsTimeLeft(best)) << timer();
    EXPECT_TRUE(Find("interTeamTab", page)) << "the event ranks the teams";
    const auto rows = [&](const char* board) {
        return FindAll(fmt::format("{}/EventLeaderboardCell", board), page).size();
    };
    EXPECT_EQ(rows("globalLeaderboardView"), best->TeamLeaderboard()->Members.size()) << "the teams";
    TapOn(*Find("teamTab", page));
    RunFor(2s);
    EXPECT_EQ(rows("teamLeaderboardView"), 1u) << "my team is me alone";

    PassTime(Seconds((best->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFor(2s);
    EXPECT_EQ(panel.ActiveEvent(), treasure);
    EXPECT_TRUE(Find("eventState", page));
    EXPECT_TRUE(showsTimeLeft(treasure)) << timer();
}

TEST_F(TeamEventJourney, TheWidgetFollowsItsEventFromRunningToTheNextAndAsksAPlayerWithoutATeamToJoinOne) {
    Start();
    const GameObject& page = ShowLayout(fmt::format(R"(import "file:{}/assets/UI/TeamEvents"
        TeamEventWidget {{ y: 400 }})",
                                                    Paths::ProjectFolder().string()));
    TeamEventWidget& widget = *page.GetComponentInChildren<TeamEventWidget>();
    // What the timer's state shows.
    const auto timer = [&]() -> std::string {
        for (const auto& [look, element] : {std::pair{"active", "activeState"},
                                            {"coming_soon", "comingSoonState"},
                                            {"collect", "collectButton"},
                                            {"none", "noneCaption"},
                                            {"join_team", "joinTeamCaption"}}) {
            if (Find(element, page)) {
                return look;
            }
        }
        return "nothing";
    };
    widget.Init(KnownETs::TeamEventHighScore);
    EXPECT_EQ(timer(), "join_team");
    EXPECT_FALSE(Find("goButton", page)) << "no way into an event without a team";

    FoundTeam();
    EXPECT_EQ(timer(), "active") << "a new team re-initialises the widget";
    const EventInstancePtr running = widget.Event();
    ASSERT_TRUE(running);
    PassTime(Seconds((running->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFor(1s);
    ASSERT_TRUE(widget.Event());
    EXPECT_NE(widget.Event()->UniqueId, running->UniqueId) << "the next event of the kind";
    EXPECT_EQ(timer(), "coming_soon");
    PassTime(Seconds((widget.Event()->StartsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFor(1s);
    EXPECT_EQ(timer(), "active") << "within half a second of its start";

    ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
    EXPECT_TRUE(PumpUntil([] { return !ServiceLocator::Chat->TeamChat(); })) << "the room is left, with no error";
    RunFor(1s);
    EXPECT_EQ(timer(), "join_team");
}

} // namespace
/// Me and Bob in one team, Bob's social client beside my game.
class TeamEventBoardJourney : public TeamChatJourney {
protected:
    TeamEventBoardJourney() {
        UseContent({TreasureTiers});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6}, "flags": {"has_seen_events_tutorial": 1,
                       "has_seen_quibbo_new_feature": 1, "TeamTutorialDialog_Seen": 1}})");
        Enrol("bob");
        CreateMyTeam();
        _bob = Beside("bob");
        Join(*_bob, ServiceLocator::Teams->MyTeam()->TeamId);
    }

    /// The running treasure event, in which Bob, playing on his own phone, has brought his score to this.
    EventInstancePtr TreasureWithBobsScore(int score) {
        const EventInstancePtr event =
            ServiceLocator::TeamEventManager->TryGetActiveEvent(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
        _his = event ? _bob->Events()->GetEventInstanceById(event->UniqueId) : nullptr;
        if (!_his) {
            throw std::runtime_error("No treasure event runs for both of us");
        }
        Await(_his->BeginRegister());
        if (!Await(_his->UpdateScore(score, true))) {
            throw std::runtime_error("Bob's score did not go through");
        }
        return event;
    }

    static void OpenTreasure() {
        OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
        WaitFor("TeamEventTreasureScreenView");
        RunFor(2s);
    }

    /// The team's total on the treasure screen, out of its last chest's.
    static std::string TreasureTotal() {
        return WaitFor("TeamEventTreasureScreenView/totalScoreLabel").GetComponent<TextLabel>()->Text();
    }

    /// Whether a row of the treasure screen's board reads this score.
    static bool ShowsARowOf(std::string_view score) {
        return std::ranges::any_of(
            FindAll("TeamEventTreasureScreenView/TeamEventPlayerScoreCell/score"),
            [&](const Ref<GameObject>& label) { return label->GetComponent<TextLabel>()->Text() == score; });
    }

    /// The total of my team on the team dialog's board of teams.
    static std::string MyTeamsTotal() {
        for (const Ref<GameObject>& row : FindAll("TeamDialog/EventLeaderboardCell")) {
            if (VisibleText(*row).find("Pond Hoppers") != std::string::npos) {
                return Find("scoreLabel", *row)->GetComponent<TextLabel>()->Text();
            }
        }
        return "(no row)";
    }

    std::shared_ptr<SocialManager> _bob;
    /// The treasure event as Bob's phone has it.
    EventInstancePtr _his;
};

TEST_F(TeamEventBoardJourney, TheBoardOfTeamsShowsTheTeamsOneTotalOnItsFirstOpening) {
    TeamEventManager& manager = *ServiceLocator::TeamEventManager;
    const EventInstancePtr event = manager.TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    ASSERT_TRUE(event);
    Await(manager.SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                         EventActionType::TeamEventBest, 2000));
    RunFor(1s);
    // Bob plays his best on his own phone meanwhile, which my game does not hear of.
    const EventInstancePtr his = _bob->Events()->GetEventInstanceById(event->UniqueId);
    ASSERT_TRUE(his);
    Await(his->BeginRegister());
    ASSERT_TRUE(Await(his->UpdateScore(2500, true)));

    // The team dialog's panel opens on the board of teams of the best-score event.
    WrapErrors(TeamDialog::Display());
    TapOn("TeamDialog/eventTab");
    RunFor(3s);
    EXPECT_EQ(MyTeamsTotal(), "4,500") << VisibleText(WaitFor("TeamDialog"));
}

// The panel left open follows its boards: a team-mate's best game, played on his own phone, reaches the board of teams
// once the board is a minute old, without the panel being opened again.
TEST_F(TeamEventBoardJourney, TheBoardOfTeamsFollowsATeamMatesBestGameWhileThePanelShows) {
    TeamEventManager& manager = *ServiceLocator::TeamEventManager;
    const EventInstancePtr event = manager.TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    ASSERT_TRUE(event);
    const EventInstancePtr his = _bob->Events()->GetEventInstanceById(event->UniqueId);
    ASSERT_TRUE(his);
    Await(his->BeginRegister());
    Await(manager.SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                         EventActionType::TeamEventBest, 2000));
    WrapErrors(TeamDialog::Display());
    TapOn("TeamDialog/eventTab");
    RunFor(3s);
    ASSERT_EQ(MyTeamsTotal(), "2,000");

    ASSERT_TRUE(Await(his->UpdateScore(2500, true)));
    RunFor(30s);
    EXPECT_EQ(MyTeamsTotal(), "2,000") << "a board younger than a minute is not asked for again";
    RunFor(35s);
    EXPECT_EQ(MyTeamsTotal(), "4,500") << VisibleText(WaitFor("TeamDialog"));
}

// The best-score screen left open on its board of teams follows it too: a team-mate's best game, played on his own
// phone, adds to my team's row once another screen has brought the board again.
TEST_F(TeamEventBoardJourney, TheBestScoreScreensBoardOfTeamsFollowsItWhenAnotherScreenBringsIt) {
    TeamEventManager& manager = *ServiceLocator::TeamEventManager;
    const EventInstancePtr event = manager.TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    ASSERT_TRUE(event);
    const EventInstancePtr his = _bob->Events()->GetEventInstanceById(event->UniqueId);
    ASSERT_TRUE(his);
    Await(his->BeginRegister());
    Await(manager.SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                         EventActionType::TeamEventBest, 2000));
    OpenFromEventsTab(TeamEventTabItem::Kind::HighScore);
    WaitFor("TeamEventHighScoreScreenView");
    TapOn("TeamEventHighScoreScreenView/teamsTab");
    RunFor(2s);
    const auto myTeamsRow = [] {
        for (const Ref<GameObject>& row : FindAll("TeamEventHighScoreScreenView/TeamEventScoreCell")) {
            if (Find("myTeamState", *row)) {
                return Find("score", *row)->GetComponent<TextLabel>()->Text();
            }
        }
        return std::string("(no row)");
    };
    ASSERT_EQ(myTeamsRow(), "2,000");

    ASSERT_TRUE(Await(his->UpdateScore(2500, true)));
    Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(event));
    RunFor(2s);
    EXPECT_EQ(myTeamsRow(), "4,500");
}

TEST_F(TeamEventBoardJourney, TheTreasureShowsTheTeamsTotalFromTheFirstVisitBeforeIHaveScored) {
    TreasureWithBobsScore(95);
    OpenTreasure();
    EXPECT_EQ(TreasureTotal(), "95/600");
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/leaderboardEmptyState"));
    EXPECT_TRUE(ShowsARowOf("95")) << "Bob's row";
}

TEST_F(TeamEventBoardJourney, TheTreasureListsEachMemberOnceThoughItsBoardIsOldAndIHaveNoScore) {
    const EventInstancePtr event = TreasureWithBobsScore(95);
    // A board loaded more than a minute ago: the screen's showing and its first render each ask for it again, and the
    // first answer is the last to come.
    Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(event));
    Jump(61s);
    ASSERT_TRUE(event->Leaderboard() && event->Leaderboard()->IsStale());
    const int asked = Backend().RequestCount("EventAction=RefreshEventLeaderboard");
    InjectFault("EventAction=RefreshEventLeaderboard", backend::Fault::Stall, 1);
    ServiceLocator::UI->ActiveScene->ShowScreen(
        MainScene::TeamEventTreasureScreenViewId,
        BaseTeamEventScreenView::Args{.EventInstance = event,
                                      .EventConfigEt = *Player().GetEntityTemplateById(KnownETs::TeamEventTreasure)});
    // Frames go on while the first ask waits, as they do on a phone.
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_TRUE(PumpUntil([] { return PendingIo::Count() <= 1; }));
        Clock::Advance(FrameLength.count());
        Engine::RunFrame();
    }
    EXPECT_EQ(Backend().RequestCount("EventAction=RefreshEventLeaderboard"), asked + 2);
    ClearFaults();
    RunFor(3s);
    EXPECT_EQ(FindAll("TeamEventTreasureScreenView/TeamEventPlayerScoreCell").size(), 1u) << "Bob's row, once";
    EXPECT_EQ(TreasureTotal(), "95/600");
}

// The treasure left open follows its board whoever brings it: a team-mate's wins, played on his own phone, show on it
// once another screen, as the lobby's rows and the team's panel beside the chat do, has brought the board again.
TEST_F(TeamEventBoardJourney, TheTreasureFollowsItsBoardWhenAnotherScreenBringsIt) {
    const EventInstancePtr event = TreasureWithBobsScore(95);
    OpenTreasure();
    ASSERT_EQ(TreasureTotal(), "95/600");
    ASSERT_FALSE(IsShowing("TeamEventTreasureScreenView/chest1/claimButton"));

    ASSERT_TRUE(Await(_his->UpdateScore(320, true)));
    Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(event));
    RunFor(2s);
    EXPECT_EQ(TreasureTotal(), "320/600");
    EXPECT_TRUE(IsShowing("TeamEventTreasureScreenView/chest1/claimButton"));
    EXPECT_TRUE(IsShowing("TeamEventTreasureScreenView/chest2/claimButton"));
    EXPECT_TRUE(ShowsARowOf("320")) << "Bob's row";
}

// The service counts no game of a player outside a team: one who is no longer in a team is shown the way to find one,
// never a game that would count for nothing, and the way leads to the lobby's teams tab.
TEST_F(TeamEventJourney, APlayerNoLongerInATeamIsLedToFindOneRatherThanIntoAGameThatCountsForNothing) {
    ASSERT_TRUE(ScoreATreasureOf350());
    OpenFromEventsTab(TeamEventTabItem::Kind::Treasure);
    WaitFor("TeamEventTreasureScreenView");
    EXPECT_TRUE(IsShowing("TeamEventTreasureScreenView/playFreeButton"));
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/findTeamButton"));
    EXPECT_TRUE(IsShowing("TeamEventTreasureScreenView/teamRow"));

    ASSERT_TRUE(Await(ServiceLocator::Teams->LeaveTeam()));
    ASSERT_FALSE(ServiceLocator::Teams->MyTeam());
    const int matches = Record().local_matches_size();
    TapOn("TeamEventTreasureScreenView/playFreeButton");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/playFreeButton"));
    EXPECT_TRUE(IsShowing("TeamEventTreasureScreenView/findTeamButton"));
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/teamRow")) << "no longer the team's name and emblem";
    EXPECT_EQ(Record().local_matches_size(), matches) << "no game begins";
    EXPECT_FALSE(IsShowing("GameScreenView"));

    TapOn("TeamEventTreasureScreenView/findTeamButton");
    WaitFor("LobbyScreenView");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView"));
}

// A team-mate who leaves takes their score off my team's total. A chest that the screen offered before the board was
// brought again is then not reached: the screen offers it no more, and its claim, as a tap on the screen drawn before
// asked for it, pays and shows nothing, and the game goes on.
TEST_F(TeamEventBoardJourney, AChestThatALeavingMateTookOutOfReachIsNotClaimedFromTheScreenDrawnBefore) {
    TeamEventManager& manager = *ServiceLocator::TeamEventManager;
    const EventInstancePtr event = TreasureWithBobsScore(150);
    Await(manager.SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                         EventActionType::TeamEventTotal, 50));
    OpenTreasure();
    ASSERT_TRUE(IsShowing("TeamEventTreasureScreenView/chest1/claimButton")) << "200 of the team reach the wood chest";

    ASSERT_TRUE(Await(_bob->Teams()->LeaveTeam(20)));
    Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(event));
    ASSERT_EQ(TeamEventManager::TeamTotal(*event), 50);
    const int gems = Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now());
    RunFrames();
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/chest1/claimButton"));
    WrapErrors(
        manager.ClaimTeamTreasureRewards(event, *Player().GetEntityTemplateById(KnownETs::TeamEventTreasure), 0));
    RunFor(3s);
    EXPECT_FALSE(MainGame::Instance->IsPanicked());
    EXPECT_FALSE(IsShowing("TeamEventRewardDialog"));
    EXPECT_EQ(Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now()), gems);
    EXPECT_EQ(Record().team_event_states().at(event->UniqueId).last_rewarded_threshold(), 0);
    EXPECT_FALSE(IsShowing("TeamEventTreasureScreenView/chest1/claimButton"));
}

} // namespace glimmer::test
