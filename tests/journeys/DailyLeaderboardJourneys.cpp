#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/MatchEndReporters.h"
#include "game/events/GameEventManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/rules/MatchState.h"
#include "services/social/events/EventManager.h"
#include "support/game/Duels.h"
#include "support/game/Events.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/ScreenDraws.h"
#include "ui/events/EventDialogs.h"
#include "ui/leaderboards/DailyLeaderboardViews.h"
#include "ui/lobby/home/HomeOffers.h"

#include <set>

namespace glimmer::test {
namespace {

class DailyLeaderboardJourney : public JourneyTest {
protected:
    // Another feature that the same number of games unlocks would announce itself over the boards.
    explicit DailyLeaderboardJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) {
        KeepFeaturesOff();
        UseContent({FeatureGate("e_feature_quibbo", false)});
    }

    static DailyLeaderboardManager& Boards() { return *ServiceLocator::DailyLeaderboardManager; }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Coins() { return Player().GetResourceValue(Etid("e_resource_coins"), GameTime::Now()); }

    /// A player for whom events and both boards are open, once the manager has found both boards.
    void StartWithBoards() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
        Start();
        SkipFirstTimeMatches();
        ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard && Boards().ActiveWeeklyLeaderboard; }, 90s));
    }

    static std::size_t Showing(std::string_view kind) { return FindAll(kind).size(); }

    /// The player's score on the board as the service keeps it, from a fresh fetch.
    static int ServiceScore(const EventInstancePtr& board) {
        const auto fetched = Await(ServiceLocator::Events->Service()->GetLeaderboardForEvent(board));
        return fetched && fetched->Me ? fetched->Me->Score : -1;
    }

    /// The home screen's pill, counted before the day's board ends with my first place and again as it ends: the
    /// day's prize waits on it.
    Ref<DailyLeaderboardHudView> PillAsTheDayEnds() {
        StartWithBoards();
        const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
        Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
        const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
        if (!pill) {
            ADD_FAILURE() << "no pill";
            return {};
        }
        Await(pill->Init());
        EXPECT_FALSE(Find("badgeContainer", *pill)) << "nothing has ended yet";
        OutlastBoard(*day);
        const Ref<GameObject> badge = Find("badgeLabel", *pill);
        EXPECT_TRUE(badge) << "the ended day's prize waits";
        if (badge) {
            EXPECT_EQ(badge->GetComponent<TextLabel>()->Text(), "1");
        }
        return pill;
    }

    /// Past the end of the board, and on until the manager has taken up the next.
    static void OutlastBoard(const EventInstance& board) {
        Jump(Seconds(board.TimeRemainingToEnd().TotalSeconds() + 1));
        RunFor(31s);
    }
};

TEST_F(DailyLeaderboardJourney, TheDaysTiersGiveWayToItsRowsWithBotsAndTheWeekWaitsForWins) {
    StartWithBoards();
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_BestTurn);
    EXPECT_EQ(Boards().ActiveWeeklyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_Wins);

    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);
    EXPECT_EQ(Showing("DailyLeaderboardHeaderCellView"), 5) << "The five tiers of the day, before a score";
    EXPECT_EQ(Showing("DailyLeaderboardCellView"), 0);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Best Turn"));
    PressBack();

    // A best turn above any of the day's bots, so that the list opens at its top, whatever the bots drew.
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 480));
    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);
    EXPECT_EQ(Showing("DailyLeaderboardHeaderCellView"), 0);
    EXPECT_GT(Showing("DailyLeaderboardCellView"), 4) << "The player among the day's bots";
    EXPECT_TRUE(IsShowing("meBackground")) << "The list opens at the player's row";
    EXPECT_THAT(VisibleText(), testing::HasSubstr("480 points"));
    // Each place has its own tier: the second place is paid the second tier's reward, not the first's.
    std::vector<Ref<GameObject>> rows = FindAll("DailyLeaderboardCellView");
    std::ranges::sort(rows, std::greater<>(), [](const Ref<GameObject>& row) { return row->WorldRect().Min.Y; });
    ASSERT_GE(rows.size(), 4);
    std::vector<std::string> rewards;
    for (std::size_t i = 0; i < 4; ++i) {
        rewards.push_back(Find("quantityLabel", *rows[i])->GetComponent<TextLabel>()->Text());
    }
    EXPECT_EQ(rewards, (std::vector<std::string>{"×40", "×25", "×15", "×150"}));

    for (int win = 0; win < 3; ++win) {
        Run(IncrementWeeklyWinsCommand::Create());
    }
    TapOn("weeklyTab");
    RunFor(1s);
    ASSERT_TRUE(IsShowing("weeklyWinsLockedLabel"));
    EXPECT_EQ(Find("weeklyWinsLockedLabel")->GetComponent<TextLabel>()->Text(),
              "Win 2 more matches this week to join the weekly board.");
}

TEST_F(DailyLeaderboardJourney, ThreeEndedBoardsWaitOnThePillAndAreEachPaidOnceTheDaysFirst) {
    StartWithBoards();
    const EventInstancePtr firstDay = Boards().ActiveDailyLeaderboard->EventInstance;
    const EventInstancePtr week = Boards().ActiveWeeklyLeaderboard->EventInstance;
    // Scores that no bot reaches, so that each board pays its first place.
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 500));
    OutlastBoard(*firstDay);
    const EventInstancePtr secondDay = Boards().ActiveDailyLeaderboard->EventInstance;
    ASSERT_NE(secondDay->UniqueId, firstDay->UniqueId);
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_HighScore)
        << "The next step of the day's cycle";
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 9000));
    OutlastBoard(secondDay->EndsOn > week->EndsOn ? *secondDay : *week);

    const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
    ASSERT_TRUE(pill);
    Await(pill->Init());
    EXPECT_EQ(Find("badgeLabel", *pill)->GetComponent<TextLabel>()->Text(), "3");

    // Each sequence pays, then shows the final row and the chest: first place of the two days, then of the week.
    int gems = Gems();
    TapOn(*pill);
    std::vector<int> paid;
    std::vector<std::string> kinds;
    for (int board = 0; board < 3; ++board) {
        GameObject& over = WaitFor("DailyLeaderboardOverDialog");
        paid.push_back(Gems() - std::exchange(gems, Gems()));
        kinds.push_back(Find("dailySwitch", over)->GetComponent<StateSwitch>()->State());
        TapOn("okButton");
        WaitFor("EventChestOverlayDialog/collectButton");
        TapOn("EventChestOverlayDialog/collectButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("EventChestOverlayDialog"); }));
    }
    EXPECT_EQ(paid, (std::vector<int>{40, 40, 120}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"daily", "daily", "weekly"}));
    WaitFor("DailyLeaderboardDialog");
    EXPECT_FALSE(Record().daily_leaderboard_state().daily_leaderboard_event_states().contains(firstDay->UniqueId));

    // Collected boards are gone from the pill, as soon as it shows again.
    PressBack();
    EXPECT_TRUE(RunUntil([&] { return !Find("badgeContainer", *pill); })) << "No badge for prizes that were paid";
    const Ref<DailyLeaderboardHudView> again = FindView<DailyLeaderboardHudView>();
    ASSERT_TRUE(again);
    Await(again->Init());
    EXPECT_FALSE(Find("badgeContainer", *again)) << "No badge once all is collected";
    EXPECT_EQ(Gems(), gems) << "Nothing is paid twice";
}

// A player who waits on the home screen as the day's board ends sees its prize waiting on the pill at once.
TEST_F(DailyLeaderboardJourney, ABoardThatEndsWhileThePillShowsCountsOnItAtOnce) {
    const Ref<DailyLeaderboardHudView> pill = PillAsTheDayEnds();
    ASSERT_TRUE(pill);
    const int gems = Gems();
    TapOn(*pill);
    WaitFor("DailyLeaderboardOverDialog");
    EXPECT_EQ(Gems(), gems + 40);
}

// The dialog left open as the day's board ends pays it, then shows the next day's board and its time.
TEST_F(DailyLeaderboardJourney, TheDialogLeftOpenAsTheDayEndsGoesOnToTheNextDaysBoard) {
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    const auto timer = [] { return Find("dailyPage/timerLabel")->GetComponent<TextLabel>()->Text(); };
    const auto type = [] { return Find("dailyPage/typeLabel")->GetComponent<TextLabel>()->Text(); };
    RunFor(1s);
    EXPECT_EQ(type(), "Best Turn");

    Jump(Seconds(day->TimeRemainingToEnd().TotalSeconds() + 1));
    WaitFor("DailyLeaderboardOverDialog");
    TapOn("okButton");
    WaitFor("EventChestOverlayDialog/collectButton");
    TapOn("EventChestOverlayDialog/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("EventChestOverlayDialog"); }));

    ASSERT_TRUE(
        RunUntil([&] { return Boards().ActiveDailyLeaderboard->EventInstance->UniqueId != day->UniqueId; }, 60s));
    const EventInstancePtr next = Boards().ActiveDailyLeaderboard->EventInstance;
    RunFor(2s);
    EXPECT_EQ(type(), "High Score");
    EXPECT_EQ(timer(), StringUtils::FormatTime(next->EndsOn - GameTime::Now(), 2)) << "the next day's time left";
    EXPECT_EQ(FindAll("DailyLeaderboardHeaderCellView").size(), 5) << "its tiers, before a score";
}

// A pill that shows for days counts each day's board as it ends, also the boards that began after it last counted.
TEST_F(DailyLeaderboardJourney, APillLeftShowingCountsTheBoardOfEachDayThatEnds) {
    StartWithBoards();
    const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
    ASSERT_TRUE(pill);
    Await(pill->Init());
    for (const char* const count : {"1", "2"}) {
        const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
        Await(Boards().SubmitLeaderboardScore(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, 900));
        RunFor(2s);
        OutlastBoard(*day);
        ASSERT_NE(Boards().ActiveDailyLeaderboard->EventInstance->UniqueId, day->UniqueId) << "the next day's board";
        ASSERT_TRUE(Find("badgeContainer", *pill));
        EXPECT_EQ(Find("badgeLabel", *pill)->GetComponent<TextLabel>()->Text(), count);
    }
}

// A day's board is kept with the rivals that it drew as it begins: a crash a moment later meets the same bots with the
// same scores to reach, not a fresh draw that would change the player's place and prize.
TEST_F(DailyLeaderboardJourney, ABoardBegunAMomentBeforeACrashKeepsTheBotsItDrew) {
    StartWithBoards();
    const EventInstancePtr first = Boards().ActiveDailyLeaderboard->EventInstance;
    SaveASecondAgo();
    Jump(Seconds(first->TimeRemainingToEnd().TotalSeconds() + 1));
    ASSERT_TRUE(RunUntil(
        [&] {
            return Boards().ActiveDailyLeaderboard &&
                   Boards().ActiveDailyLeaderboard->EventInstance->UniqueId != first->UniqueId;
        },
        40s));
    const int64_t day = Boards().ActiveDailyLeaderboard->EventInstance->UniqueId;
    const auto botsOf = [day] {
        const auto& states = Record().daily_leaderboard_state().daily_leaderboard_event_states();
        const auto state = states.find(day);
        return state == states.end() ? std::map<int64_t, int32_t>()
                                     : std::map<int64_t, int32_t>(state->second.bot_id_to_target_max_score().begin(),
                                                                  state->second.bot_id_to_target_max_score().end());
    };
    const std::map<int64_t, int32_t> drawn = botsOf();
    ASSERT_FALSE(drawn.empty());
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard.has_value(); }, 90s));
    EXPECT_EQ(botsOf(), drawn);
}

// A prize collected by another path while the pill shows, as the lobby's own sequence of ended boards collects it,
// leaves the pill's badge at once, where the badge kept counting it and a tap found nothing to collect.
TEST_F(DailyLeaderboardJourney, APrizeCollectedElsewhereWhileThePillShowsLeavesItsBadge) {
    const Ref<DailyLeaderboardHudView> pill = PillAsTheDayEnds();
    ASSERT_TRUE(pill && Find("badgeContainer", *pill));
    const int gems = Gems();
    for (const EndedBoardReward& reward : Await(Boards().GetEndedBoardRewards())) {
        WrapErrors(Boards().TriggerRewardSequence(reward.EventInstance, reward.Rank, reward.EventReward, reward.IsDaily,
                                                  reward.Score));
    }
    TapOn("DailyLeaderboardOverDialog/okButton");
    TapOn("EventChestOverlayDialog/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("EventChestOverlayDialog"); }));
    ASSERT_EQ(Gems(), gems + 40);
    RunFor(2s);
    EXPECT_FALSE(Find("badgeContainer", *pill)) << "no badge for a prize that was paid";
    TapOn(*pill);
    WaitFor("DailyLeaderboardDialog");
    EXPECT_EQ(Gems(), gems + 40);
}

// An ended board pays as its sequence begins, and a crash a moment later takes back neither the prize nor the
// collection: the board pays no second time.
TEST_F(DailyLeaderboardJourney, ABoardPaidAMomentBeforeACrashStaysPaidAndCollected) {
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
    OutlastBoard(*day);
    const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
    ASSERT_TRUE(pill);
    Await(pill->Init());
    SaveASecondAgo();
    const int gems = Gems();
    TapOn(*pill);
    WaitFor("DailyLeaderboardOverDialog");
    ASSERT_EQ(Gems(), gems + 40);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), gems + 40);
    EXPECT_FALSE(Record().daily_leaderboard_state().daily_leaderboard_event_states().contains(day->UniqueId));
}

// The home tab asks for an ended board before it pays its prize. A player who goes into a game while the answer is on
// its way plays on with nothing over the game, and the prize comes, paid once, at the next return.
TEST_F(DailyLeaderboardJourney, APrizeWhoseBoardCameAfterTheGameWasEnteredWaitsForTheNextReturn) {
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
    const int gems = Gems();
    ShowNewBotDuel();
    OutlastBoard(*day);
    ASSERT_NO_FATAL_FAILURE(GoHomeAndOnWhileHeld("RefreshEventLeaderboard"));
    RunFor(5s);
    EXPECT_FALSE(IsShowing("DailyLeaderboardOverDialog")) << "nothing opens over the game";
    EXPECT_EQ(Gems(), gems);
    ASSERT_TRUE(WaitForOpenTurn());

    TapOn("GameScreenView/backButton");
    TapOn(WaitFor("DailyLeaderboardOverDialog/okButton"));
    TapOn(WaitFor("EventChestOverlayDialog/collectButton"));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("EventChestOverlayDialog"); }));
    EXPECT_EQ(Gems(), gems + 40);
    EXPECT_FALSE(Record().daily_leaderboard_state().daily_leaderboard_event_states().contains(day->UniqueId));
}

// A board of best results is told each score itself: the device's copy of what the board holds may lag behind it, as
// until the board is next fetched, and a lower score after a better one leaves the better one, before and after a kill.
TEST_F(DailyLeaderboardJourney, ABestTurnBoardHoldsTheBestTurnThoughTheDevicesCopyOfItLagsBehind) {
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    ASSERT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_BestTurn);
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 263));
    EventState* mine = ServiceLocator::Events->Service()->Me()->GetEventState(day->UniqueId);
    ASSERT_TRUE(mine);
    mine->Scores.clear();
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 136));
    EXPECT_EQ(ServiceScore(day), 263) << "not 263 + 136";

    SaveASecondAgo();
    WrapErrors(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 541));
    KillAMillisecondLater();
    Start();
    RunFor(5s);
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 31));
    EXPECT_EQ(ServiceScore(Boards().ActiveDailyLeaderboard->EventInstance), 541);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "all answered";
}

// A duel's turn is on the day's board of best turns as soon as it is played, while its chest still shows: a kill then
// keeps it there.
TEST_F(DailyLeaderboardJourney, ATurnReachesTheBestTurnBoardBeforeItsChestIsDismissed) {
    UseContent({FirstTurnFillsTheChest});
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    ASSERT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_BestTurn);
    ShowNewBotDuel();
    PlayTurnByTaps();
    WaitFor("chestOverlay");
    RunFor(2s);
    const int best = ServiceScore(day);
    EXPECT_GT(best, 0) << "the turn is on the board while its chest shows";
    ASSERT_TRUE(IsShowing("chestOverlay"));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(ServiceScore(Boards().ActiveDailyLeaderboard->EventInstance), best);
}

/// Whether the game is killed a millisecond after the end of the match begins to be booked, or the end is seen on the
/// game screen.
class ConcededWinJourney : public DailyLeaderboardJourney, public testing::WithParamInterface<bool> {};

// A rival who gives up hands the player a win, which the week counts on the device and on its board of wins alike,
// also when a kill comes as the match's end is booked.
TEST_P(ConcededWinJourney, AWinByTheRivalsConcessionCountsAsOneOnTheDeviceAndOnTheWeeksBoard) {
    UseDevice("bob");
    StartWithBoards();
    const int64_t bob = Player().Id();
    UseDevice("ann");
    StartWithBoards();
    const std::string id = ChallengePlayer(bob);
    PlayMyTurns(id);
    SwitchTo("bob");
    RunFor(2s);
    Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false));
    SwitchTo("ann");
    RunFor(2s);
    ASSERT_TRUE(Duel(id)->IsComplete());
    ASSERT_GT(RequireMyPlayer(DuelState(id)).score(), RequireOpponentPlayer(DuelState(id)).score());
    if (GetParam()) {
        SaveASecondAgo();
        WrapErrors(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(id)));
        KillAMillisecondLater();
        Start();
        RunFor(5s);
        if (std::ranges::find(Record().resolved_matches(), id) == Record().resolved_matches().end()) {
            Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(id)));
        }
    } else {
        ShowDuel(id);
        RunFor(20s);
        EXPECT_TRUE(IsShowing("matchEnd"));
    }
    RunFor(2s);
    EXPECT_EQ(Record().daily_leaderboard_state().num_weekly_wins(), 1);
    EXPECT_EQ(ServiceScore(Boards().ActiveWeeklyLeaderboard->EventInstance), 1);
}

INSTANTIATE_TEST_SUITE_P(, ConcededWinJourney, testing::Bool(),
                         [](const auto& info) { return info.param ? "KilledAsItIsBooked" : "SeenOnTheScreen"; });

// A win that comes as the week turns, before the device has taken up the next week's board, is the next week's first:
// taking the next week up does not empty the count after it.
TEST_F(DailyLeaderboardJourney, AWinAsTheWeekTurnsIsTheNextWeeksFirstWin) {
    StartWithBoards();
    const EventInstancePtr week = Boards().ActiveWeeklyLeaderboard->EventInstance;
    Run(IncrementWeeklyWinsCommand::Create());
    Jump(Seconds(week->TimeRemainingToEnd().TotalSeconds() - 60));
    ASSERT_EQ(Boards().ActiveWeeklyLeaderboard->EventInstance->UniqueId, week->UniqueId);
    ASSERT_TRUE(RunUntil([&] { return week->HasEnded(); }, 90s));
    ASSERT_EQ(Boards().ActiveWeeklyLeaderboard->EventInstance->UniqueId, week->UniqueId) << "not yet taken up the next";
    game::MatchCompletionPerformance won;
    won.set_did_win(true);
    Await(MatchEndReporters.Find("DailyLeaderboards")->Report({.Performance = won, .Score = 30}));
    RunFor(31s);
    ASSERT_NE(Boards().ActiveWeeklyLeaderboard->EventInstance->UniqueId, week->UniqueId);
    EXPECT_EQ(Record().daily_leaderboard_state().num_weekly_wins(), 1);
}

// The weekly board opens by itself after every five wins of the week, also in a week that follows one of more wins:
// the count that the new week set back begins again below the last week's.
TEST_F(DailyLeaderboardJourney, TheWeeklyBoardOpensByItselfAfterFiveWinsOfTheWeekAfterABusierOne) {
    StartWithBoards();
    RunFor(61s);
    auto& flags = *Record().mutable_flags();
    flags["DLB_daily_pop"] = Record().daily_leaderboard_state().player_history_turns_recorded();
    flags["DLB_weekly_pop"] = 30; // the last week's count, at its last showing
    const auto pops = [] { return Await(HomeAutoDialogs.Find("DailyLeaderboardPops")->TryShow()); };
    for (int win = 0; win < 4; ++win) {
        Run(IncrementWeeklyWinsCommand::Create());
    }
    EXPECT_FALSE(pops());
    Run(IncrementWeeklyWinsCommand::Create());
    ASSERT_EQ(Record().daily_leaderboard_state().num_weekly_wins(), 5);
    EXPECT_TRUE(pops());
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);
    EXPECT_EQ(Player().GetFlag("DLB_weekly_pop"), 5);
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(pops()) << "not again before five more wins";
}

TEST_F(DailyLeaderboardJourney, AnEmptyCycleOrTierListLeavesAnEmptyBoardRatherThanACrash) {
    UseContent({R"({"entityTemplateId": "e_feature_daily_leaderboards",
                    "components": {"dailyLeaderboard": {"dailyCycle": [], "dailyRewards": []}}})"});
    StartWithBoards();
    // Without a cycle the day's board is one of wins, which the week's event of wins serves.
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_Wins);
    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);
    EXPECT_EQ(Showing("DailyLeaderboardHeaderCellView"), 0) << "No tiers to list";
    PressBack();

    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 2));
    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("meBackground")) << "The rows show, without rewards";
    EXPECT_FALSE(Boards().GetRewardForEvent(*Boards().ActiveDailyLeaderboard->EventInstance, true).RewardTier);
}

TEST_F(DailyLeaderboardJourney, TheBotsOfADayOfWinsShowNoFewerThanNoWinsAndEachHasOneRow) {
    // With nothing to estimate a day of wins by, each bot draws a few wins either side of none.
    UseContent({R"({"entityTemplateId": "e_feature_daily_leaderboards",
                    "components": {"dailyLeaderboard": {"dailyCycle": ["DailyLeaderboardType_Wins"]}}})"});
    StartWithBoards();
    const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
    ASSERT_EQ(Boards().ActiveDailyLeaderboard->DailyLeaderboardType, game::DailyLeaderboardType_Wins);
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
    WrapErrors(DailyLeaderboardDialog::Display("test", true));
    WaitFor("DailyLeaderboardDialog");
    RunFor(1s);

    std::vector<EventLeaderboardMember> rows;
    int myRank = -1;
    Boards().GetLeaderboardWithBots(rows, *day, game::DailyLeaderboardType_Wins, myRank);
    ASSERT_GT(rows.size(), 3) << "the player among the day's bots";
    std::set<int64_t> listed;
    for (const EventLeaderboardMember& row : rows) {
        EXPECT_GE(row.Score, 0) << "the row of " << row.PlayerId;
        EXPECT_TRUE(listed.insert(row.PlayerId).second) << row.PlayerId << " has a second row";
    }
}

// A player with a history has the bots aimed by it, 15 % above it; the new players' figure stays the floor under it, so
// that a history of weak days, or of none in the last eight, still meets bots that the board shows.
TEST_F(DailyLeaderboardJourney, ThePlayersOwnHistoryAimsTheBotsAboveANewPlayersFigure) {
    StartWithBoards();
    const int today = static_cast<int>((GameTime::Now() - FromUnixTime(1'690'264'800)).TotalDays());
    game::DailyLeaderboardState& history = *Record().mutable_daily_leaderboard_state();
    history.set_player_history_turns_recorded(300);
    auto& days = *history.mutable_player_history_total_score_by_day_index();
    days[today - 2] = 300;
    days[today - 9] = 5000; // a day too long ago
    history.set_player_history_best_turn(90);
    history.set_player_history_best_turn_recorded_at(100); // 200 turns ago: the rounds' averages stand in
    game::PlayerStatistics& stats = *Record().mutable_player_stats();
    stats.clear_average_score_by_round_index();
    stats.add_average_score_by_round_index(20);
    stats.add_average_score_by_round_index(40);

    const auto estimateOf = [](game::DailyLeaderboardType type) {
        int estimate = -1;
        Boards().GetBotStatesForDailyLeaderboard(type, estimate);
        return estimate;
    };
    EXPECT_EQ(estimateOf(game::DailyLeaderboardType_TotalScore), 1035) << "900, above a best day of 300, x 1.15";
    EXPECT_EQ(estimateOf(game::DailyLeaderboardType_BestTurn), 69) << "60, above an average of 40, x 1.15";
    days[today - 1] = 2000;
    stats.add_average_score_by_round_index(80);
    EXPECT_EQ(estimateOf(game::DailyLeaderboardType_TotalScore), 2300) << "2,000 x 1.15";
    EXPECT_EQ(estimateOf(game::DailyLeaderboardType_BestTurn), 92) << "80 x 1.15";

    days.clear();
    int estimate = -1;
    const std::map<int64_t, int32_t> targets =
        Boards().GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_TotalScore, estimate);
    EXPECT_EQ(estimate, 1035) << "no day of the last eight played";
    ASSERT_EQ(targets.size(), 24u);
    for (const auto& [bot, target] : targets) {
        EXPECT_GE(target, 40) << "bot " << bot << " would be left off the board";
    }
}

// The bots of a new day's board, their targets and their pace, are drawn from a generator that no screen draws from.
TEST_F(DailyLeaderboardJourney, WhatTheScreensDrawMovesNoBotOfANewBoard) {
    StartWithBoards();
    ExpectUnmovedByScreenDraws([] {
        int estimate = 0;
        std::string bots;
        for (const auto& [bot, target] :
             Boards().GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_HighScore, estimate)) {
            bots += fmt::format("{}:{} ", bot, target);
        }
        return bots;
    });
}

/// So many bots that a third of them on the week's board of wins, each with a few, fill more than its hundred rows.
backend::BackendOptions CrowdedWeek() {
    Json bots = Json::array();
    for (int id = 101; id < 521; ++id) {
        bots.push_back({{"PlayerId", id}, {"Name", fmt::format("Bot{}", id)}, {"Avatar", "Frog"}, {"Level", 3}});
    }
    return {.settingsPatch = Json{{"Bots", bots}}.dump()};
}

// Level on points, players stand in the service's order, by id, on every screen: each is given one place.
TEST_F(DailyLeaderboardJourney, PlayersLevelOnTheDaysBoardHaveOnePlaceEachOnEveryScreen) {
    const std::vector<std::string> devices{"ann", "bob", "cal"};
    std::map<std::int64_t, std::string> byId;
    for (const std::string& device : devices) {
        UseDevice(device);
        StartWithBoards();
        // Above any of the day's bots, so that the three stand at the top.
        Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 480));
        RunFor(1s);
        byId[Player().Id()] = device;
    }
    // The medals of the first three places.
    std::map<std::string, std::string> expected;
    for (int place = 0; const auto& [id, device] : byId) {
        expected[device] = std::array{"gold", "silver", "bronze"}.at(place++);
    }
    std::map<std::string, std::string> shown;
    for (const std::string& device : devices) {
        SwitchTo(device);
        RunFor(2s);
        WrapErrors(DailyLeaderboardDialog::Display("test", true));
        WaitFor("DailyLeaderboardDialog");
        RunFor(2s);
        for (const Ref<GameObject>& row : FindAll("DailyLeaderboardCellView")) {
            if (Find("meBackground", *row)) {
                shown[device] = row->GetComponentInChildren<StateSwitch>()->State();
            }
        }
        PressBack();
    }
    EXPECT_EQ(shown, expected);
}

class CrowdedWeekJourney : public DailyLeaderboardJourney {
protected:
    CrowdedWeekJourney() : DailyLeaderboardJourney(CrowdedWeek()) {}
};

// The service lists the first hundred rows and the player's own place apart; the tiers cover every place.
TEST_F(CrowdedWeekJourney, APlayerPastTheHundredthPlaceIsPaidTheTierOfTheirPlace) {
    StartWithBoards();
    const EventInstancePtr week = Boards().ActiveWeeklyLeaderboard->EventInstance;
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
    OutlastBoard(*week);

    const std::vector<EndedBoardReward> rewards = Await(Boards().GetEndedBoardRewards());
    const auto weekly = std::ranges::find(rewards, false, &EndedBoardReward::IsDaily);
    ASSERT_NE(weekly, rewards.end()) << "The week's board holds a reward for the player";
    EXPECT_GT(weekly->Rank, 101);
    EXPECT_EQ(weekly->Score, 1);
    ASSERT_EQ(weekly->EventReward.grants_size(), 1);
    EXPECT_EQ(weekly->EventReward.grants(0).grant_amount(), 200) << "The coins from the 26th place on";

    // Among the rows and the bots of a board of the day, the player stands below the hundred rows at their place.
    std::vector<EventLeaderboardMember> rows;
    int myRank = -1;
    Boards().GetLeaderboardWithBots(rows, *week, game::DailyLeaderboardType_Wins, myRank);
    EXPECT_EQ(myRank, weekly->Rank - 1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().PlayerId, Player().Id());
    EXPECT_EQ(rows.back().Rank, myRank);

    const int coins = Coins();
    WrapErrors(Boards().TriggerRewardSequence(week, weekly->Rank, weekly->EventReward, false, weekly->Score));
    EXPECT_TRUE(RunUntil([&] { return Coins() == coins + 200; }));
}

/// The event service also pays the places of the day's board of best turns, as a deployment may have it: 25 gems for
/// any place, beside the board's own tiers.
backend::BackendOptions ServicePaysTheDaysBoard() {
    return WithEvents("board-prizes", [](Json& events) {
        for (Json& kind : events["Events"]) {
            if (kind["TemplateName"] == "daily_best_turn_dev") {
                kind["Tiers"] = Json::parse(R"([{"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 1000,
                    "Presentation": "UI/Events/Prizes/Gems",
                    "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 25,
                                            "grantSubjectId": "e_resource_gems"}]}}])");
            }
        }
    });
}

/// The day's board's place, which both the service's rewards dialog and the board's own sequence on the pill pay, is
/// paid once, by the first to claim it.
class PaidOnceBoardJourney : public DailyLeaderboardJourney {
protected:
    PaidOnceBoardJourney() : DailyLeaderboardJourney(ServicePaysTheDaysBoard()) {}

    /// The day's board, ended with the player in first place, the pill found.
    EventInstancePtr EndTheDay() {
        StartWithBoards();
        const EventInstancePtr day = Boards().ActiveDailyLeaderboard->EventInstance;
        Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 900));
        OutlastBoard(*day);
        return day;
    }

    /// What the pill's badge counts, once it is set up again.
    static std::string Badge() {
        const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
        if (!pill) {
            return "no pill";
        }
        Await(pill->Init());
        const Ref<GameObject> badge = Find("badgeLabel", *pill);
        return badge && Find("badgeContainer", *pill) ? badge->GetComponent<TextLabel>()->Text() : "";
    }

    /// Taps the pill and goes through whatever its sequence shows.
    static void CollectOnThePill() {
        const Ref<DailyLeaderboardHudView> pill = FindView<DailyLeaderboardHudView>();
        ASSERT_TRUE(pill);
        TapOn(*pill);
        RunFor(2s);
        if (IsShowing("DailyLeaderboardOverDialog")) {
            TapOn("okButton");
            WaitFor("EventChestOverlayDialog/collectButton");
            TapOn("EventChestOverlayDialog/collectButton");
            ASSERT_TRUE(RunUntil([] { return !IsShowing("EventChestOverlayDialog"); }));
        }
        while (IsShowing("DailyLeaderboardDialog")) {
            PressBack();
            RunFor(1s);
        }
    }

    /// The rewards dialog of the board, opened where the home has not opened it, and its claim taken.
    static void ClaimInTheRewardsDialog(const EventInstancePtr& day) {
        if (!RunUntil([] { return IsShowing("EventRewardsDialog"); }, 3s)) {
            WrapErrors(EventRewardsDialog::Display(day->UniqueId));
        }
        RunFor(3s);
        if (IsShowing("EventRewardsDialog/hasRewardState")) {
            TapOn("EventRewardsDialog/button");
            RunFor(1s);
        }
    }

    /// The claim that the home's dialog sends as the board ends, a moment before the service has closed it, is
    /// refused; the dialog closes and is offered again.
    void TakeTheEarlyRefusal() { _sandbox.TakeErrors("Automatically closing since we failed to load event rewards"); }
};

TEST_F(PaidOnceBoardJourney, ThePlaceThatTheRewardsDialogPaidIsNotCollectedOnThePillNorAfterACrash) {
    const EventInstancePtr day = EndTheDay();
    const int gems = Gems();
    SaveASecondAgo();
    ClaimInTheRewardsDialog(day);
    ASSERT_EQ(Gems(), gems + 25);
    EXPECT_EQ(Badge(), "") << "nothing is left to collect on the pill";
    CollectOnThePill();
    EXPECT_EQ(Gems(), gems + 25);

    KillAMillisecondLater();
    Start();
    RunFor(5s);
    CollectOnThePill();
    ClaimInTheRewardsDialog(day);
    EXPECT_EQ(Gems(), gems + 25) << "the crash a moment after the claim left the place paid once";
    EXPECT_FALSE(Record().daily_leaderboard_state().daily_leaderboard_event_states().contains(day->UniqueId));
    TakeTheEarlyRefusal();
}

// The service refuses the dialog's claims for a while, so the pill's collect comes first.
TEST_F(PaidOnceBoardJourney, ThePlaceThatThePillCollectedIsNotPaidAgainByTheRewardsDialogNorAfterACrash) {
    Backend().InjectFault("EventAction=ClaimRewards", backend::Fault::Refuse);
    const EventInstancePtr day = EndTheDay();
    const int gems = Gems();
    SaveASecondAgo();
    CollectOnThePill();
    ASSERT_EQ(Gems(), gems + 40);
    _sandbox.TakeErrors("Automatically closing since we failed to load event rewards");
    _sandbox.TakeErrors("Failed to retrieve configuration correctly");
    Backend().ClearFaults();
    ClaimInTheRewardsDialog(day);
    EXPECT_EQ(Gems(), gems + 40);

    KillAMillisecondLater();
    Start();
    RunFor(5s);
    ClaimInTheRewardsDialog(day);
    EXPECT_EQ(Gems(), gems + 40) << "the crash a moment after the collect left the place paid once";
    EXPECT_THAT(ServiceLocator::Events->CheckForClaimableEvents(false), testing::Not(testing::Contains(day->UniqueId)));
    TakeTheEarlyRefusal();
}

} // namespace
} // namespace glimmer::test
