#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/leagues/LeagueCommands.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "engine/ui/TextLabel.h"
#include "game/achievements/AchievementsManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "services/matches/Match.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/Achievements.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Leagues.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/leagues/LeagueBooster.h"
#include "ui/leagues/LeagueDivisions.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueTutorialDialog.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::SizeIs;

class LeagueScreenJourney : public JourneyTest {
protected:
    LeagueScreenJourney() : JourneyTest({.dev = true}) {
        KeepFeaturesOff();
        UseContent(LeaguesUnlocked());
        UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static void OpenLeaguesTab() {
        FindView<LobbyScreenView>()->OpenTab("leagues", "journey");
        RunFor(3s);
    }

    /// A member of a filled league before the boosters, whose first tier a video buys; gives the coins held.
    int OpenBoostersInALeague() {
        GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
        Start();
        SkipFirstTimeMatches();
        JoinFilledLeague();
        WrapErrors(LeagueBoosterDialog::Display("journey"));
        WaitFor("LeagueBoosterDialog/tier0/watchButton");
        return Coins();
    }

    /// A member of a filled league who has seen its tab and is back home, where its duels begin.
    void JoinAndComeHome() {
        SetVariant("league_point_cups", 1);
        GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
        Start();
        SkipFirstTimeMatches();
        JoinFilledLeague();
        OpenLeaguesTab();
        FindView<LobbyScreenView>()->OnHomeButtonClicked();
    }

    /// A duel that I played out and the bot conceded.
    static MatchPtr ConcededDuel() {
        const std::string id = StartBotDuel();
        PlayMyTurns(id);
        const MatchPtr match = Duel(id);
        match->Conceded = true;
        match->ConcededBy = match->OpponentId();
        return match;
    }

    /// Its points are sent before they are collected, and the board then has them.
    static void ShowAndCollect(MatchEndOverlay& overlay, const MatchPtr& match) {
        const int before = MyLeaguePoints();
        overlay.Display(match, game::ResolvedMatchCommandResult());
        WaitFor("MatchEndOverlay/collectButton");
        ASSERT_TRUE(RunUntil([&] { return MyLeaguePoints() > before; }, 10s));
        TapOn("MatchEndOverlay/collectButton");
    }

    static int LastSeenRank() { return Player().GetCounterValue(LeagueListView::LastSeenRankCounter); }
    static int MyRank() { return LeagueViews::Leaderboard()->Me.value().Rank; }
    static int Coins() { return Player().GetCoins(GameTime::Now()); }
};

TEST_F(LeagueScreenJourney, TheTutorialPaysItsPointsOnceAndLeadsToTheLeague) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": -1}})");
    Start();
    JoinFilledLeague();
    const int before = MyLeaguePoints();
    const int award =
        ServiceLocator::Leagues->GetLeaguePointsForAction(LeagueScoringAction::CompleteLeagueTutorial, 1, false);
    ASSERT_GT(award, 0);

    OpenLeaguesTab();
    TapOn("LeaguesTutorialDialog/gotItButton");
    WaitFor("IAPCelebrationDialog");
    SaveJourneyPicture("tutorial-celebration");
    PressBack();

    ASSERT_TRUE(RunUntil([&] { return MyLeaguePoints() == before + award; }, 10s));
    EXPECT_EQ(Player().GetFlag("LeaguesTutorialAutoPrompt"), 1);

    // A second showing explains and pays nothing.
    RunFor(3s);
    TapOn("LeagueDialog/tutorialButton");
    TapOn("LeaguesTutorialDialog/gotItButton");
    RunFor(5s);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog"));
    EXPECT_EQ(MyLeaguePoints(), before + award);
}

// A booster that a video paid for is saved as it starts: a crash a moment later finds it running, and no coins spent.
TEST_F(LeagueScreenJourney, ABoosterPaidByAVideoOutlivesACrashAMomentAfterIt) {
    const int coins = OpenBoostersInALeague();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    SaveASecondAgo();
    TapOn("LeagueBoosterDialog/tier0/watchButton");
    if (IsShowing("ConfirmDialog/confirmButton")) {
        TapOn("ConfirmDialog/confirmButton");
    }
    ASSERT_TRUE(RunUntil([] { return Record().has_league_booster(); }, 10s));
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(Record().has_league_booster());
    EXPECT_EQ(Record().league_booster().active_tier_index(), 0);
    EXPECT_GT(ToDateTime(Record().league_booster().expiration()), GameTime::Now());
    EXPECT_EQ(Coins(), coins);
}

// A video tier tapped before any video is ready says so, tries no video and starts no booster.
TEST_F(LeagueScreenJourney, ABoosterTiersVideoButtonWithNoVideoToShowSaysSoAndStartsNothing) {
    const int coins = OpenBoostersInALeague();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";

    TapOn("LeagueBoosterDialog/tier0/watchButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(Record().has_league_booster());
    EXPECT_EQ(Coins(), coins);
    EXPECT_THAT(_stats.Of(StatsAction::rewarded_attempt_to_show), SizeIs(0));
    EXPECT_TRUE(IsShowing("LeagueBoosterDialog/tier0/watchButton")) << "the tier is offered as before";
}

// One bought with coins is saved as it is paid, before it is reported: a crash a moment later finds it running, the
// coins spent, and the activation counted once.
TEST_F(LeagueScreenJourney, ABoosterBoughtWithCoinsOutlivesACrashAMomentAfterItAndIsCountedOnce) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}, "wallet": {"92653": 100}})");
    Start();
    SkipFirstTimeMatches();
    JoinFilledLeague();
    Run(ActivateLeagueBoosterCommand::Create({.DidW2e = true})); // the first tier, which a video buys
    const int coins = Coins();
    WrapErrors(LeagueBoosterDialog::Display("journey"));
    WaitFor("LeagueBoosterDialog/tier1/coinBuyButton");
    RunFor(1s);
    SaveASecondAgo();
    TapOn("LeagueBoosterDialog/tier1/coinBuyButton");
    ASSERT_TRUE(RunUntil([] { return Record().league_booster().active_tier_index() == 1; }, 10s));
    ASSERT_THAT(_stats.Of(StatsAction::boost_activated), SizeIs(1));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().league_booster().active_tier_index(), 1);
    EXPECT_EQ(Coins(), coins - 60);
    EXPECT_THAT(_stats.Of(StatsAction::boost_activated), SizeIs(1));
}

// What a booster counts towards the achievements is saved with the booster: a crash a moment after it is counted keeps
// the count, which the booster, running already, never brings again.
TEST_F(LeagueScreenJourney, ABoosterBoughtAMomentBeforeACrashKeepsItsAchievementsCount) {
    constexpr int Boosting = 200'903;
    UseContent({AchievementContent(Boosting, R"({"type": "LeagueAchievementScoreAction", "allRequirements": [
        {"type": "LeagueBoosterAchievementScoreRequirement", "intReq": {"value": 1, "checkType": "EqualTo"}}]})",
                                   {5, 10})});
    const auto counted = [] { return AchievementsManager::GetAchievementState(Boosting).score(); };
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}, "wallet": {"92653": 100}})");
    Start();
    SkipFirstTimeMatches();
    JoinFilledLeague();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    Run(ActivateLeagueBoosterCommand::Create({.DidW2e = true})); // the first tier, which a video buys
    WrapErrors(LeagueBoosterDialog::Display("journey"));
    WaitFor("LeagueBoosterDialog/tier1/coinBuyButton");
    RunFor(1s);
    SaveASecondAgo();
    TapOn("LeagueBoosterDialog/tier1/coinBuyButton");
    ASSERT_TRUE(RunUntil([&] { return counted() == 1; }, 10s));
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    EXPECT_EQ(Record().league_booster().active_tier_index(), 1);
    EXPECT_EQ(counted(), 1);
}

// The divisions as a list, which nothing opens but its own call: every tier, highest first, a breaker between two, and
// mine in my row's look.
TEST_F(LeagueScreenJourney, TheListOfDivisionsRunsFromTheHighestTierDownAndMarksMine) {
    Start();
    JoinFilledLeague();
    const LeagueConfiguration* const configuration = LeagueViews::Configuration();
    const LeagueTier* const mine = LeagueViews::CurrentTier();
    ASSERT_TRUE(configuration && mine);
    ASSERT_GE(configuration->Tiers.size(), 3);
    Task<bool> shown = OldLeagueDivisionsDialog::Display();
    WaitFor("OldLeagueDivisionsDialog");
    RunFor(1s);

    std::vector<std::string> cells;
    for (const auto& cell : FindView<LeagueDivisionView>()->Cells()) {
        cells.push_back(cell->CellType == LeagueDivisionCellType::Breaker  ? "-"
                        : cell->CellType == LeagueDivisionCellType::MyTier ? "me:" + cell->Tier->Id
                                                                           : cell->Tier->Id);
    }
    std::vector<std::string> expected;
    for (auto tier = configuration->Tiers.rbegin(); tier != configuration->Tiers.rend(); ++tier) {
        if (!expected.empty()) {
            expected.push_back("-");
        }
        expected.push_back(tier->Id == mine->Id ? "me:" + tier->Id : tier->Id);
    }
    EXPECT_EQ(cells, expected);
    PressBack();
    RunFor(1s);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(LeagueScreenJourney, TheTutorialPaidAMomentBeforeACrashPaysNoSecondTime) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": -1}})");
    Start();
    JoinFilledLeague();
    const int before = MyLeaguePoints();
    const int award =
        ServiceLocator::Leagues->GetLeaguePointsForAction(LeagueScoringAction::CompleteLeagueTutorial, 1, false);
    const auto increments = [this] { return Backend().RequestCount("LeagueAction=IncrementScore"); };
    OpenLeaguesTab();
    SaveASecondAgo();
    TapOn("LeaguesTutorialDialog/gotItButton");
    ASSERT_TRUE(RunUntil([&] { return increments() == 1; }, 10s));
    KillAMillisecondLater();

    Start();
    OpenLeaguesTab();
    if (!IsShowing("LeaguesTutorialDialog/gotItButton")) {
        TapOn("LeagueDialog/tutorialButton");
    }
    TapOn("LeaguesTutorialDialog/gotItButton");
    RunFor(5s);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog"));
    ASSERT_TRUE(Await(ServiceLocator::Leagues->RefreshLeaderboard()));
    EXPECT_EQ(MyLeaguePoints(), before + award);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

TEST_F(LeagueScreenJourney, AWonDuelSendsItsPointsAndMyRowSlidesUpTheBoard) {
    SetVariant("league_point_cups", 1);
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    SkipFirstTimeMatches();
    JoinFilledLeague();
    OpenLeaguesTab();
    const int seenRank = LastSeenRank();
    EXPECT_EQ(seenRank, MyRank());
    const int before = MyLeaguePoints();
    FindView<LobbyScreenView>()->OnHomeButtonClicked();

    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, game::ResolvedMatchCommandResult());
    const int total = RequireMyPlayer(DuelState(id)).score() + 150;
    WaitFor("MatchEndOverlay/collectButton");
    ASSERT_TRUE(RunUntil([&] { return MyLeaguePoints() == before + total; }, 10s));

    TapOn("MatchEndOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay/leaguesContent"); }, 10s));
    RunFor(1.5s);
    SaveJourneyPicture("league-row-rising");
    WaitFor("MatchEndOverlay/leaguesContinueButton");
    RunFor(4s);
    SaveJourneyPicture("league-row-risen");
    EXPECT_LT(MyRank(), seenRank);
    EXPECT_EQ(LastSeenRank(), MyRank());
    TapOn("MatchEndOverlay/leaguesContinueButton");
    WaitFor("MatchEndOverlay/rematchButton");
}

TEST_F(LeagueScreenJourney, TheFirstDuelInANewLeagueAsksForItsBoardAndShowsItsRows) {
    SetVariant("league_point_cups", 1);
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Leagues->IsRegistered(); }, 10s));
    ASSERT_TRUE(Await(ServiceLocator::Leagues->AdminFillLeagueWithBots()));
    ASSERT_FALSE(LeagueViews::Leaderboard()) << "a newcomer has no board yet";

    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    ASSERT_NO_FATAL_FAILURE(ShowAndCollect(overlay, ConcededDuel()));
    WaitFor("MatchEndOverlay/leaguesContinueButton");
    const Ref<LeagueListView> list = FindView<LeagueListView>();
    ASSERT_TRUE(list);
    EXPECT_GT(list->Rows().size(), 1u);
    EXPECT_TRUE(std::ranges::any_of(
        list->Rows(), [](const LeagueRow& row) { return row->Record && row->Record->PlayerId == Player().Id(); }));
    TapOn("MatchEndOverlay/leaguesContinueButton");
    WaitFor("MatchEndOverlay/rematchButton");
}

TEST_F(LeagueScreenJourney, TheOpenBoardShowsTheScoresOfARefreshAtOnce) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    JoinFilledLeague();
    OpenLeaguesTab();
    const auto shownScore = [] {
        for (const LeagueRow& row : FindView<LeagueListView>()->Rows()) {
            if (row->Record && row->Record->PlayerId == Player().Id()) {
                return row->Record->Score;
            }
        }
        return -1;
    };
    const int before = shownScore();
    ASSERT_GE(before, 0);
    LeagueManager& service = *ServiceLocator::Social->Leagues();
    ASSERT_TRUE(Await(service.UpdateScore(40)));
    ASSERT_TRUE(Await(service.RefreshLeaderboard()));
    RunFor(2s);
    EXPECT_EQ(shownScore(), before + 40);

    // A board that came with an unreadable row is the board now, and the open list shows the rows it has.
    service.LoadLeagueLeaderboard(
        {{"EventId", service.LeagueLeaderboard()->EventId},
         {"Scores", {{{"PlayerId", Player().Id()}, {"Score", before + 95}}, "an unreadable row"}}});
    (void)TookError("Member was not a dictionary");
    (void)TookError("Failed to parse league leaderboard");
    RunFor(2s);
    SaveJourneyPicture("league-board-part-read");
    EXPECT_EQ(shownScore(), before + 95);
}

TEST_F(LeagueScreenJourney, AMatchWithoutAGameStateStillEndsWithItsButtons) {
    SetVariant("league_point_cups", 1);
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    JoinFilledLeague();
    const int before = MyLeaguePoints();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    // The match record as the service may send it, without a state of the game inline.
    const auto match = std::make_shared<Match>(*Duel(id));
    match->DeserializedGameState.reset();
    match->SerializedGameState.clear();
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, game::ResolvedMatchCommandResult());
    // No score of mine to count: the win earns its points all the same, and the way on is there.
    TapOn(WaitFor("MatchEndOverlay/collectButton"));
    ASSERT_TRUE(RunUntil([&] { return MyLeaguePoints() >= before + 150; }, 10s));
    ASSERT_TRUE(RunUntil(
        [] { return IsShowing("MatchEndOverlay/leaguesContinueButton") || IsShowing("MatchEndOverlay/homeButton"); }));
    if (IsShowing("MatchEndOverlay/leaguesContinueButton")) {
        TapOn("MatchEndOverlay/leaguesContinueButton");
    }
    WaitFor("MatchEndOverlay/homeButton");
}

// The game screen keeps one overlay for every duel that ends on it. A player can leave one duel's board for another
// duel, through a new friend's "play now", and that one ends before the board has been left by its button.
TEST_F(LeagueScreenJourney, ADuelThatEndsWhileTheLastOnesBoardWaitsHasItsOwnRewardsAndWayOn) {
    JoinAndComeHome();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    for (int duel = 0; duel < 2; ++duel) {
        ASSERT_NO_FATAL_FAILURE(ShowAndCollect(overlay, ConcededDuel()));
        WaitFor("MatchEndOverlay/leaguesContinueButton");
    }
    TapOn("MatchEndOverlay/leaguesContinueButton");
    WaitFor("MatchEndOverlay/rematchButton");
    EXPECT_FALSE(IsShowing("MatchEndOverlay/leaguesContent"));
}

// An hour away restarts the game while the collected cup flies to my row: the board's flow ends where it stands, and
// nothing of it runs on into the new start.
TEST_F(LeagueScreenJourney, ALongPauseWhileTheCupFliesEndsTheBoardsFlowWithTheOldScene) {
    JoinAndComeHome();
    ASSERT_NO_FATAL_FAILURE(ShowAndCollect(AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay"), ConcededDuel()));
    ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay/leaguesContent"); }, 10s));

    const std::string session = GameSession::Current->SessionId;
    Suspend(3600s);
    WaitUntilLoaded();
    EXPECT_NE(GameSession::Current->SessionId, session);
    RunFor(5s);
    EXPECT_FALSE(IsShowing("MatchEndOverlay"));
}

TEST_F(LeagueScreenJourney, HiddenLeagueContentLeavesTheLeaguePointsOutOfTheRewards) {
    SetVariant("league_point_cups", 1);
    SetVariant("unlock_features_after_ftue", 1); // league content then waits for the league's tutorial
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 0}})");
    Start();
    // The planner offers that tutorial as the lobby shows; the back key leaves it for later.
    RunFor(2s);
    if (IsShowing("LeaguesTutorialDialog")) {
        PressBack();
    }
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, game::ResolvedMatchCommandResult());
    TapOn(WaitFor("MatchEndOverlay/collectButton"));
    EXPECT_FALSE(IsShowing("MatchEndOverlay/rewardItems/amountText"));
    WaitFor("MatchEndOverlay/rematchButton");
    EXPECT_FALSE(IsShowing("MatchEndOverlay/leaguesContent"));
}

TEST_F(LeagueScreenJourney, TheListsDeveloperAidsRenderAndSlideMyRow) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    JoinFilledLeague();
    OpenLeaguesTab();
    const Ref<LeagueListView> list = FindView<LeagueListView>();
    list->TestRenderLeaderboard();
    EXPECT_GE(list->Rows().size(), LeagueViews::Leaderboard()->Members.size());
    // A league of thirty has no row at rank 39 or below for mine to slide to: it stays where it was last seen.
    Await(list->TestTheThing());
    EXPECT_TRUE(list->UsingPlayersLast());
    EXPECT_EQ(LastSeenRank(), 44);
    EXPECT_EQ(LeagueViews::Leaderboard()->Me->Rank, 39);
}

// The league's window counts down to the end of the season that the player plays in: after a season that the service
// ended early, the next one's, which the clock reaches a season later; and in a window left open as the clock passes
// a season's end, the new season's.
TEST_F(LeagueScreenJourney, TheCountdownShowsTheEndOfThePlayersSeasonAlsoInAWindowLeftOpenAcrossItsChange) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    const auto endOf = [](int season) {
        const LeagueConfiguration& configuration = *ServiceLocator::Leagues->Service()->Configuration();
        return FromUnixTime(configuration.RecurBaseTime + int64_t{season} * configuration.RecurSeconds);
    };
    const int season = ServiceLocator::Leagues->Service()->CurrentSeason();
    // An hour and a half before the season's end (seconds away from a minute's turn), from a start, which a game open
    // for days would not outlive.
    const double untilTheEnd = (endOf(season) - GameTime::Now()).TotalSeconds();
    Quit();
    Jump(Seconds(untilTheEnd - 5370));
    Start();
    JoinFilledLeague();
    OpenLeaguesTab();
    const auto shown = [] {
        RunFor(1s);
        return Trim(VisibleText(WaitFor("LeagueDialog/remainingTime")));
    };
    const auto until = [](DateTime end) { return StringUtils::FormatTime(end - GameTime::Now(), 2); };
    EXPECT_EQ(shown(), until(endOf(season)));

    ASSERT_TRUE(Await(ServiceLocator::Leagues->AdminFinishLeague()));
    ASSERT_EQ(ServiceLocator::Leagues->Service()->PlayerSeason(), season + 1);
    EXPECT_EQ(shown(), until(endOf(season + 1)));

    PassTime(2h);
    ASSERT_EQ(ServiceLocator::Leagues->Service()->CurrentSeason(), season + 1);
    EXPECT_EQ(shown(), until(endOf(season + 1)));
}

// A season that ends while the league's tab shows moves the player's league: the icon of the league goes with the tier
// strip, rather than keep the league of a season gone.
TEST_F(LeagueScreenJourney, TheLeaguesIconFollowsTheLeagueOfANewSeasonInATabLeftOpen) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    JoinFilledLeague();
    Await(ServiceLocator::Leagues->UpdateScore(5000));
    OpenLeaguesTab();
    const auto shown = [] {
        RunFor(1s);
        std::vector<std::string> icons;
        for (const Ref<GameObject>& icon : WaitFor("LeagueDialog/leagueIconsHolder").Children()) {
            if (icon->ActiveSelf()) {
                icons.push_back(icon->Name());
            }
        }
        return icons;
    };
    const std::string before = LeagueViews::CurrentLeague();
    EXPECT_THAT(shown(), testing::ElementsAre(before));

    ASSERT_TRUE(Await(ServiceLocator::Leagues->AdminFinishLeague()));
    ASSERT_TRUE(RunUntil([&] { return LeagueViews::CurrentLeague() != before; }, 10s));
    EXPECT_THAT(shown(), testing::ElementsAre(LeagueViews::CurrentLeague()));
}

/// A player of each language, on a phone set to it.
class LeagueSeasonEndJourney : public InEachLanguage<LeagueScreenJourney> {
protected:
    void ExpectRoomy(std::string_view moment) { InEachLanguage::ExpectRoomy(WaitFor("LeagueRewardsDialog"), moment); }
};

TEST_P(LeagueSeasonEndJourney, ASeasonsEndShowsItsBoardChestAndPyramidAndPaysOnce) {
    GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Start();
    JoinFilledLeague();
    Await(ServiceLocator::Leagues->UpdateScore(5000));
    const int season = ServiceLocator::Leagues->Service()->CurrentSeason();
    ASSERT_TRUE(Await(ServiceLocator::Leagues->AdminFinishLeague()));
    const LeagueRewardPtr reward = ServiceLocator::Leagues->GetFirstUnclaimedReward();
    ASSERT_TRUE(reward);
    ASSERT_TRUE(reward->Reward);
    EXPECT_EQ(reward->Season, season);

    OpenLeaguesTab();
    WaitFor("LeagueRewardsDialog/introContinueButton");
    ExpectRoomy("season-intro");
    DoubleTapOn("LeagueRewardsDialog/introContinueButton");
    RunFor(2s);
    ExpectRoomy("season-board");
    // Nothing is left to climb: the board tells where the season ended for me, not how far first place is.
    ASSERT_TRUE(reward->FinalLeaderboard && reward->FinalLeaderboard->Me);
    EXPECT_EQ(WaitFor("LeagueRewardsDialog/messageLabel").GetComponent<TextLabel>()->Text(),
              Loc::alize("leagues_final_place_message",
                         {{"rank", StringUtils::GetOrdinal(reward->FinalLeaderboard->Me->Rank + 1)}}));
    // Two quick taps lead on once, and the board that faded out takes no tap where its button was.
    const Vector2 boardContinue = WaitFor("LeagueRewardsDialog/leaderboardContinueButton").WorldRect().Center();
    DoubleTapOn("LeagueRewardsDialog/leaderboardContinueButton");
    RunFor(2s);
    const auto onTheChestAlone = [] {
        return IsShowing("LeagueRewardsDialog/rewardChestButton") &&
               !IsShowing("LeagueRewardsDialog/finalLeaderboardCanvas") &&
               !IsShowing("LeagueRewardsDialog/leaderboardContinueButton") &&
               !IsShowing("LeagueRewardsDialog/introCanvas");
    };
    EXPECT_TRUE(onTheChestAlone()) << VisibleText();
    TapAt(boardContinue);
    RunFor(2s);
    EXPECT_TRUE(onTheChestAlone()) << VisibleText();

    const int coins = Coins();
    DoubleTapOn("LeagueRewardsDialog/rewardChestButton");
    RunFor(2s);
    ExpectRoomy("season-chest");
    EXPECT_TRUE(IsShowing("LeagueRewardsDialog/rewardsNextButton"));
    EXPECT_FALSE(IsShowing("LeagueRewardsDialog/rewardChestButton"));
    const game::ClaimedLeagueReward& claimed = Record().league_rewards().at(season);
    int paidCoins = 0;
    for (const game::Grant& grant : claimed.resource_grants()) {
        paidCoins += grant.grant_subject_id() == KnownETs::Coins ? grant.grant_amount() : 0;
    }
    EXPECT_EQ(Coins(), coins + paidCoins) << "two taps, one payment";

    DoubleTapOn("LeagueRewardsDialog/rewardsNextButton");
    RunFor(5s);
    ExpectRoomy("season-pyramid");
    EXPECT_TRUE(IsShowing("LeagueRewardsDialog/nextSeasonOkButton"));
    EXPECT_FALSE(IsShowing("LeagueRewardsDialog/rewardsNextButton"));
    TapOn("LeagueRewardsDialog/nextSeasonOkButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("LeagueRewardsDialog"); }));
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Leagues->GetFirstUnclaimedReward() == nullptr; }, 10s));
    EXPECT_EQ(LeagueViews::CurrentLeague(), reward->NewLeague);
    EXPECT_EQ(Coins(), coins + paidCoins);

    // The league tab opens on the new season, without the old one's end.
    FindView<LobbyScreenView>()->OnHomeButtonClicked();
    OpenLeaguesTab();
    EXPECT_FALSE(IsShowing("LeagueRewardsDialog"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LeagueSeasonEndJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

// A duel's league points are paid as its end shows: a player who leaves the game while the wins are counted, before
// the rewards come, keeps them, where the end was kept as shown and its points were never paid.
TEST_F(LeagueScreenJourney, TheEndsPointsStayPaidWhenTheGameIsLeftAsTheEndShows) {
    JoinAndComeHome();
    const int before = MyLeaguePoints();
    ShowNewBotDuel();
    while (WaitForOpenTurn()) {
        PlayTurnByTaps();
    }
    ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay"); }, 30s));
    ASSERT_FALSE(IsShowing("MatchEndOverlay/collectButton")) << "the rewards have not come yet";
    Quit();

    Start();
    RunFor(5s);
    const int paid = MyLeaguePoints();
    EXPECT_GT(paid, before);
    Relaunch();
    RunFor(5s);
    EXPECT_EQ(MyLeaguePoints(), paid) << "paid once";
}

} // namespace
} // namespace glimmer::test
