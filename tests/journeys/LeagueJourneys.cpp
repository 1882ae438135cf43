#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/leagues/LeagueCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/achievements/AchievementsManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "platform/ads/AttributionSdk.h"
#include "services/matches/Match.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/Stepping.h"
#include "support/game/Achievements.h"
#include "support/game/Duels.h"
#include "support/game/FeatureBarSlots.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer::test {
namespace {

using testing::Contains;
using testing::Field;

/// A development backend, whose bots fill the leagues as its remote configuration allows; twenty-five games unlock
/// them.
class LeagueJourney : public JourneyTest {
protected:
    LeagueJourney() : JourneyTest({.dev = true}) {
        KeepFeaturesOff();
        UseContent({FeatureGate("e_feature_quibbo", false), FeatureGate("e_feature_win_streak_ladder", false)});
    }

    static GameLeagueManager& Leagues() { return *ServiceLocator::Leagues; }
    static LeagueManager& Service() { return *Leagues().Service(); }
    int Requests(const std::string& action) { return Backend().RequestCount("LeagueAction=" + action); }
    static int Coins() { return Player().GetCoins(GameTime::Now()); }

    /// A player on the named device, in the league from the start.
    int64_t PlayAs(std::string_view device) {
        UseDevice(device);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 25}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
        SkipFirstTimeMatches();
        EXPECT_TRUE(Leagues().IsRegistered());
        return Player().Id();
    }

    /// Taps the season's end's buttons as they show, from where it stands; false when one of them did not show.
    static bool TapThroughTheSeasonsEnd(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            const std::string path = std::string("LeagueRewardsDialog/") + button;
            if (!RunUntil([&] { return IsShowing(path); }, 10s)) {
                return false;
            }
            RunFor(0.6s);
            TapOn(path);
        }
        return true;
    }
    /// Through the season's end as it shows at a start, its chest opened, and back to the lobby's home.
    static bool SeeTheSeasonsEnd() {
        if (!TapThroughTheSeasonsEnd({"introContinueButton", "leaderboardContinueButton", "rewardChestButton",
                                      "rewardsNextButton", "nextSeasonOkButton"}) ||
            !RunUntil([] { return !IsShowing("LeagueRewardsDialog"); }, 10s)) {
            return false;
        }
        FindView<LobbyScreenView>()->OnHomeButtonClicked();
        RunFor(1s);
        return true;
    }
    int BeforeTheSeasonsChest();
    int OpenTheChestAndContinue(int season);
    /// The coins that the season's claim on this device paid.
    static int CoinsPaidFor(int season) {
        int paid = 0;
        for (const game::Grant& grant : Record().league_rewards().at(season).resource_grants()) {
            paid += grant.grant_subject_id() == KnownETs::Coins ? grant.grant_amount() : 0;
        }
        return paid;
    }

    /// My points as the service last told them, and as its board has them after a refresh.
    static int BoardPointsOf(int64_t player) {
        EXPECT_TRUE(Await(Leagues().RefreshLeaderboard()));
        for (const EventLeaderboardMember& member : Service().LeagueLeaderboard()->Members) {
            if (member.PlayerId == player) {
                return member.Score;
            }
        }
        return -1;
    }
};

TEST_F(LeagueJourney, ThePlayerJoinsWithinAnUpdateOfUnlockingAndIsRemindedBeforeTheEnd) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 24}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(Leagues().IsEnabled());
    EXPECT_FALSE(Leagues().IsRegistered());
    EXPECT_EQ(Leagues().CurrentTier(), nullptr);
    EXPECT_EQ(Leagues().Position(), -1);
    RunFor(4s);
    EXPECT_EQ(Requests("Register"), 0) << "locked";

    GivePlayer(R"({"playerStats": {"gamesPlayed": 25}})");
    RunFor(3.1s);
    EXPECT_EQ(Requests("Register"), 1);
    ASSERT_TRUE(Leagues().IsRegistered());
    EXPECT_EQ(Leagues().CurrentTier()->Id, "Beginner1");
    EXPECT_EQ(Leagues().Position(), -1) << "no board until one is fetched";
    RunFor(6s);
    EXPECT_EQ(Requests("Register"), 1);
    EXPECT_EQ(Requests("Refresh"), 0);

    ASSERT_TRUE(Await(Leagues().RefreshLeaderboard()));
    EXPECT_EQ(Service().LeagueLeaderboard()->Members.size(), 30u);
    EXPECT_GE(Leagues().Position(), 1);
    // A marked board is fetched by the next update.
    Leagues().DirtyLeaderboard();
    RunFor(3.1s);
    EXPECT_EQ(Requests("Refresh"), 2);
    EXPECT_GT(Leagues().TimeTillNextLeague(), TimeSpan::Zero());
    EXPECT_LE(Leagues().TimeTillNextLeague(), TimeSpan::FromDays(7));

    // A bot opponent's league is two below to two above mine, by its id; the lowest tier stays put.
    const auto botIn = [](int64_t id, const std::string& league) {
        PlayerProfile bot;
        bot.PlayerId = id;
        return Leagues().GetBotLeague(bot, league);
    };
    const std::pair<int64_t, std::string> bots[] = {{1000, "Beginner2"}, {1001, "Beginner3"}, {1002, "Rookie1"},
                                                    {1003, "Rookie2"},   {1004, "Rookie3"},   {-1, "Beginner1"}};
    for (const auto& [id, league] : bots) {
        EXPECT_EQ(botIn(id, "Rookie1"), league) << id;
    }
    EXPECT_EQ(botIn(1000, "Beginner1"), "Beginner1");
    EXPECT_EQ(botIn(1004, ""), "") << "no league of mine, none for the bot";
    EXPECT_EQ(botIn(1004, "Nowhere"), "Nowhere");

    ServiceLocator::LocalNotifs->DoFullSchedule();
    const auto& pending = ServiceLocator::LocalNotifs->PendingNotifications();
    const auto end = FromUnixTime(Leagues().SeasonEndUnixSeconds());
    const auto ended = std::ranges::find(pending, LocalNotifManager::StatsEnded, &PendingNotification::StatsAdditional);
    ASSERT_NE(ended, pending.end());
    EXPECT_EQ(ended->StatsId, "leagues");
    EXPECT_NEAR(ended->TimeOffsetSeconds, (end - DateTime::UtcNow()).TotalSeconds(), 5);
    const DateTime reminder = GameLeagueManager::EndingSoonReminderTime(end);
    EXPECT_EQ(std::ranges::count(pending, LocalNotifManager::StatsEnding, &PendingNotification::StatsAdditional),
              reminder > GameTime::Now() ? 1 : 0);
}

/// A player in the league whose lobby may interrupt them with its prompts, the league's tutorial behind them.
class LeagueReminderJourney : public LeagueJourney {
protected:
    LeagueReminderJourney() { AllowInterstitials(); }

    void PlayInTheLeague() {
        PlayAs("ann");
        Run(SetFlagCommand::Create({.FlagName = GameLeagueManager::TutorialAutoPromptFlag, .FlagValue = 1}));
        ASSERT_TRUE(Await(Leagues().RefreshLeaderboard()));
        ASSERT_GT(Service().LeagueLeaderboard()->Members.size(), 2u);
        RunFor(61s); // the reminder waits out the first minute of play
    }
    static bool WasReminded() {
        const game::ForcedPresentationState* const shown =
            FindOrNull(Record().forced_presentations(), KnownETs::FeatureLeaguesReminder);
        return shown && shown->has_last_forced_interstitial();
    }
};

// The reminder asks for the players of the rows that it shows beside mine before it opens. A player who goes into a
// game while the answer is on its way plays on with nothing over the game, and is reminded over the lobby later.
TEST_F(LeagueReminderJourney, ARemindersRowsThatCameAfterAGameWasEnteredOpenNothingOverTheGame) {
    ASSERT_NO_FATAL_FAILURE(PlayInTheLeague());
    ShowNewBotDuel();
    ASSERT_TRUE(RunUntil([] { return CanTouch(*Find("GameScreenView/backButton")); }));
    // The reminder's question for the players of its rows is held; the new game's own questions are answered.
    const int asked = Backend().RequestCount("ResolveProfiles");
    Backend().InjectFault("ResolveProfiles", backend::Fault::HoldAnswer, /*times=*/1);
    const auto held = [&] { return std::min(Backend().RequestCount("ResolveProfiles") - asked, 1); };
    TapWithoutAFrame(*Find("GameScreenView/backButton"));
    RunFramesWhileHeld(2s, held);
    ASSERT_TRUE(WasReminded()) << "the lobby chose the reminder";
    ASSERT_EQ(held(), 1) << "and asked for its rows' players";
    ASSERT_TRUE(CanTouch(WaitFor("newGameButton")));
    TapWithoutAFrame(WaitFor("newGameButton"));
    RunFramesWhileHeld(3s, held);
    ASSERT_TRUE(GameScreenView::Active());
    Backend().ClearFaults();
    RunFor(5s);
    EXPECT_FALSE(IsShowing("LeagueReminderDialog")) << "nothing opens over the game";
    EXPECT_TRUE(GameScreenView::Active());

    Record().mutable_forced_presentations()->erase(KnownETs::FeatureLeaguesReminder);
    InterstitialPlanner::LastPromptTime = std::numeric_limits<float>::lowest(); // past the planner's cool-down
    PressBack();
    EXPECT_TRUE(RunUntil([] { return IsShowing("LeagueReminderDialog"); }, 10s)) << "over the lobby";
    EXPECT_TRUE(WasReminded());
}

TEST_F(LeagueJourney, TheLobbysBarShowsTheLeagueButtonOnceThePlayerIsInTheLeague) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 24}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SkipFirstTimeMatches();
    WaitFor("newGameButton");
    const Ref<GameObject> button = GameState::FeatureBar->Button(FeatureBarSlot::League);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->ActiveSelf()) << "locked";

    // The game that unlocks leagues is booked before the service has taken the player in.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 25}})");
    EXPECT_FALSE(button->ActiveSelf()) << "not in the league yet";
    ASSERT_TRUE(RunUntil([] { return Leagues().IsRegistered(); }, 10s));
    RunFor(0.1s);
    EXPECT_TRUE(button->ActiveSelf()) << "without waiting for another command";
    EXPECT_TRUE(GameState::FeatureBar->IsShowing());
}

TEST_F(LeagueJourney, MyPictureWearsTheFrameOfTheLeagueThatTheServiceHasPutMeIn) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 24}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SkipFirstTimeMatches();
    WaitFor("newGameButton");
    const auto frame = [] {
        return IsShowing("topBar/profile/leagueFrameContainer")
                   ? Find("topBar/profile/leagueFrameSwitch")->GetComponent<StateSwitch>()->State()
                   : std::string("plain");
    };
    ASSERT_TRUE(IsShowing("topBar/profile/defaultFrame"));
    EXPECT_EQ(frame(), "plain");

    GivePlayer(R"({"playerStats": {"gamesPlayed": 25}})");
    ASSERT_TRUE(RunUntil([] { return Leagues().IsRegistered(); }, 10s));
    RunFor(0.1s);
    EXPECT_EQ(frame(), "Beginner1") << "as the leagues tab says";
    SaveJourneyPicture("league-frame-on-my-picture");
}

// A tier that only the new day's start-up answer brings, with no word from the league service meanwhile, reaches my
// picture's frame as the day turns.
TEST_F(LeagueJourney, ATierThatOnlyTheNewDaysAnswerBringsReachesMyPicturesFrame) {
    const int64_t me = PlayAs("ann");
    FindView<LobbyScreenView>()->OnHomeButtonClicked();
    RunFor(1s);
    const auto frame = [] { return Find("topBar/profile/leagueFrameSwitch")->GetComponent<StateSwitch>()->State(); };
    ASSERT_TRUE(IsShowing("topBar/profile/leagueFrameContainer"));
    ASSERT_EQ(frame(), "Beginner1");
    Backend().Store().Execute("UPDATE league_players SET tier = 'Rookie1' WHERE player = ?", {me});

    const int startUps = Backend().RequestCount("Action=Init");
    const DateTime now = GameTime::Now();
    PassTime(Seconds((now.Date().AddDays(1) - now).TotalSeconds() + 30));
    ASSERT_TRUE(RunUntil([&] { return Backend().RequestCount("Action=Init") > startUps; }, 30s));
    RunFor(2s);
    EXPECT_EQ(Service().CurrentLeague(), "Rookie1");
    EXPECT_EQ(frame(), "Rookie1");
}

// A match can send the points of its win by itself, as the action of its kind names them.
TEST_F(LeagueJourney, AMatchSendsThePointsOfItsWin) {
    PlayAs("ann");
    const MatchPtr match = Duel(StartBotDuel());
    ASSERT_EQ(match->GetLeagueActionKey(), "WinMatch");
    const int points = match->GetLeaguePointsForWin();
    ASSERT_GT(points, 0);
    const int before = Service().LeaguePoints();
    EXPECT_TRUE(Await(match->LogLeaguePoints()));
    EXPECT_EQ(Service().LeaguePoints(), before + points);
}

TEST_F(LeagueJourney, TheTutorialAWonDuelAndABoosterEachSendTheirPoints) {
    SetVariant("league_point_cups", 1);
    const int64_t me = PlayAs("ann");
    EXPECT_EQ(Requests("Register"), 1) << "at start-up";
    const int tutorial = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteLeagueTutorial, 1, true);
    ASSERT_GT(tutorial, 0);
    ASSERT_TRUE(Await(Leagues().LogLeagueAction(LeagueAction::CompleteLeagueTutorial, 1)));
    EXPECT_EQ(Service().LeaguePoints(), tutorial);
    EXPECT_EQ(Record().flags().at("league_points_updated"), 1);

    // A won duel: the match end hands its points over as one grant, which goes to the service at once.
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(match, game::ResolvedMatchCommandResult());
    const int won = RequireMyPlayer(DuelState(id)).score() + 150;
    ASSERT_TRUE(RunUntil([&] { return Service().LeaguePoints() == tutorial + won; }, 10s));
    EXPECT_EQ(Requests("IncrementScore"), 2);
    TapOn("collectButton");
    // The league's board follows the collected points, and waits for its continue button.
    TapOn(WaitFor("leaguesContinueButton"));
    WaitFor("rematchButton");
    EXPECT_EQ(BoardPointsOf(me), tutorial + won);

    // With the first booster running, 50 points more in every hundred.
    Run(ActivateLeagueBoosterCommand::Create({.ForceFree = true}));
    ASSERT_EQ(Record().league_booster().multiplier_percent(), 50);
    ASSERT_TRUE(Await(Leagues().GivePoints(7, 1, "test")));
    EXPECT_EQ(Service().LeaguePoints(), tutorial + won + 10) << "10.5 rounds to even";
    const auto& added = _stats.Of(StatsAction::leagues_add_points);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.back().at(StatsProp::quantity), StatValue(7));
    EXPECT_EQ(added.back().at(StatsProp::leagues_booster_quantity), StatValue(3));

    // The developer tools take points away again, and never below nothing.
    ASSERT_TRUE(Await(Leagues().UpdateScore(-100)));
    EXPECT_EQ(Service().LeaguePoints(), std::max(0, tutorial + won + 10 - 100));
}

// A duel's league points are paid as its end shows and kept to be sent in the save that marks the end shown: a crash a
// moment after the league has taken them leaves them counted once, on my row of the board too, and the end, opened
// again, neither shows nor pays them a second time.
TEST_F(LeagueJourney, ADuelsPointsTakenAMomentBeforeACrashCountOnceAndItsEndIsNotPaidAgain) {
    SetVariant("league_point_cups", 1);
    const int64_t me = PlayAs("ann");
    const int before = BoardPointsOf(me);
    const std::string id = ShowNewBotDuel();
    while (WaitForOpenTurn()) {
        SaveASecondAgo();
        PlayTurnByTaps();
    }
    ASSERT_TRUE(RunUntil([&] { return Service().LeaguePoints() > before; }, 10s));
    const int after = Service().LeaguePoints();
    KillAMillisecondLater();

    Start();
    RunFor(3s);
    EXPECT_TRUE(Record().unshown_match_ends().empty()) << "the end was kept shown with its points";
    ShowDuel(id);
    RunFor(5s);
    EXPECT_FALSE(IsShowing("MatchEndOverlay/collectButton")) << "no rewards to collect again";
    ASSERT_TRUE(RunUntil([] { return Record().service_outbox_size() == 0; }, 10s));
    EXPECT_EQ(BoardPointsOf(me), after);
    EXPECT_EQ(Service().LeaguePoints(), after);
}

// What league points count towards the achievements is kept with the points as they are sent: a crash a moment after
// the service has taken them keeps the count, which sending them again at the next start would not make up.
TEST_F(LeagueJourney, PointsTakenAMomentBeforeACrashKeepTheirAchievementsCount) {
    constexpr int Counting = 200'902;
    UseContent({AchievementContent(Counting, "LeagueAchievementScoreAction", {5, 10})});
    const auto counted = [] { return AchievementsManager::GetAchievementState(Counting).score(); };
    PlayAs("ann");
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    const int points = Service().LeaguePoints();
    SaveASecondAgo();
    WrapErrors(Leagues().GivePoints(7, 1, "test"));
    ASSERT_TRUE(RunUntil([&] { return Service().LeaguePoints() == points + 7 && counted() == 1; }, 10s));
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    RunFor(2s);
    EXPECT_EQ(Service().LeaguePoints(), points + 7) << "the points count once";
    EXPECT_EQ(counted(), 1);
}

TEST_F(LeagueJourney, TheSeasonsEndPaysOnceAndTheNextSeasonIsPlayedInTheNewTier) {
    PlayAs("ann");
    ASSERT_TRUE(Await(Leagues().GivePoints(5000, 1, "test")));
    const int season = Service().PlayerSeason();
    EXPECT_EQ(Leagues().GetFirstUnclaimedReward(), nullptr);

    ASSERT_TRUE(Await(Leagues().AdminFinishLeague()));
    const LeagueRewardPtr reward = Leagues().GetFirstUnclaimedReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Season, season);
    EXPECT_EQ(reward->Position, 0);
    EXPECT_TRUE(reward->DidPromote);
    EXPECT_EQ(reward->CompletedLeague, "Beginner1");
    EXPECT_EQ(reward->NewLeague, "Beginner2");
    ASSERT_TRUE(reward->Reward);
    ASSERT_TRUE(reward->FinalLeaderboard);
    EXPECT_EQ(reward->FinalLeaderboard->Me->Score, 5000);
    EXPECT_EQ(Leagues().CurrentTier()->Id, "Beginner2");
    EXPECT_EQ(Service().LeaguePoints(), 0);

    // The rewards dialog pays the season's prize, which tells the service, and then counts the end as seen.
    const int coins = Coins();
    const auto claim = ClaimLeagueRewardsCommand::Create({.SeasonId = reward->Season,
                                                          .Position = reward->Position,
                                                          .Note = reward->Note,
                                                          .BaseGrants = reward->Reward->Rewards});
    const game::ClaimLeagueRewardsResult paid = Run(claim).claim_league_rewards_result();
    ASSERT_FALSE(paid.grants().empty());
    EXPECT_EQ(Coins(), coins + paid.grants(0).grant_amount());
    EXPECT_EQ(Leagues().GetFirstUnclaimedReward(), nullptr) << "claimed here";
    EXPECT_TRUE(Await(Leagues().MarkLeagueRewardSeen(reward, 5000)));
    EXPECT_TRUE(Service().GetRewardForSeason(season)->Claimed);
    EXPECT_EQ(Requests("ClaimRewards"), 1) << "with the payment";
    const auto& seen = _stats.Of(StatsAction::leagues_view_end_week_sequence);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].at(StatsProp::result), StatValue("promoted"));
    EXPECT_EQ(seen[0].at(StatsProp::next_league), StatValue("Beginner2"));

    // Again: nothing more is paid or sent, and the service refuses a claim that is not the one it took.
    EXPECT_TRUE(Run(claim).claim_league_rewards_result().already_claimed());
    EXPECT_EQ(Coins(), coins + paid.grants(0).grant_amount());
    EXPECT_TRUE(Await(Leagues().MarkLeagueRewardSeen(reward, 5000)));
    EXPECT_EQ(Requests("ClaimRewards"), 1);
    EXPECT_FALSE(Await(Service().ClaimLeagueReward(reward)));
    EXPECT_EQ(Requests("ClaimRewards"), 2);

    Relaunch();
    EXPECT_EQ(Leagues().CurrentTier()->Id, "Beginner2");
    EXPECT_EQ(Leagues().GetFirstUnclaimedReward(), nullptr);
    EXPECT_EQ(Service().PlayerSeason(), season + 1);
    ASSERT_TRUE(Service().LeagueLeaderboard());
    EXPECT_EQ(Service().LeagueLeaderboard()->Members.size(), 30u) << "the new league's board comes with the start-up";
}

// Once the service has heard that the season's prize was claimed it offers it no more, so the prize is saved as it is
// paid: a crash a moment later takes nothing back.
TEST_F(LeagueJourney, ASeasonsPrizePaidAMomentBeforeACrashStaysPaid) {
    PlayAs("ann");
    ASSERT_TRUE(Await(Leagues().GivePoints(5000, 1, "test")));
    ASSERT_TRUE(Await(Leagues().AdminFinishLeague()));
    const LeagueRewardPtr reward = Leagues().GetFirstUnclaimedReward();
    ASSERT_TRUE(reward && reward->Reward);
    SaveASecondAgo();
    const int coins = Coins();
    const game::ClaimLeagueRewardsResult paid =
        Run(ClaimLeagueRewardsCommand::Create({.SeasonId = reward->Season,
                                               .Position = reward->Position,
                                               .Note = reward->Note,
                                               .BaseGrants = reward->Reward->Rewards}))
            .claim_league_rewards_result();
    ASSERT_FALSE(paid.grants().empty());
    ASSERT_TRUE(Await(Leagues().MarkLeagueRewardSeen(reward, 5000)));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Coins(), coins + paid.grants(0).grant_amount());
    EXPECT_EQ(Leagues().GetFirstUnclaimedReward(), nullptr);
}

/// At the season's end that a start shows, with its chest on the screen; the save a second old and the cloud's copy
/// older, so that neither holds the chest's payment unless its own command saved it. The season's number.
int LeagueJourney::BeforeTheSeasonsChest() {
    PlayAs("ann");
    ShareAccountWith("tablet");
    EXPECT_TRUE(Await(Leagues().GivePoints(5000, 1, "test")));
    const int season = Service().PlayerSeason();
    EXPECT_TRUE(Await(Leagues().AdminFinishLeague()));
    Relaunch();
    EXPECT_TRUE(TapThroughTheSeasonsEnd({"introContinueButton", "leaderboardContinueButton"}));
    SaveASecondAgo();
    KeepTheCloudCopyASecondOld();
    return season;
}

/// Opens the chest, and taps Continue under its prize; the coins that it paid.
int LeagueJourney::OpenTheChestAndContinue(int season) {
    EXPECT_TRUE(TapThroughTheSeasonsEnd({"rewardChestButton"}));
    EXPECT_TRUE(RunUntil([] { return IsShowing("LeagueRewardsDialog/rewardsNextButton"); }, 10s));
    EXPECT_GE(Requests("ClaimRewards"), 1) << "told as it is paid";
    const int paid = CoinsPaidFor(season);
    EXPECT_GT(paid, 0);
    TapOn("LeagueRewardsDialog/rewardsNextButton");
    return paid;
}

/// What had become of the season's claim when the game was killed.
class LeagueSeasonKillJourney : public LeagueJourney, public testing::WithParamInterface<backend::Fault> {};

// The season's chest pays its prize and keeps the claim for the service in the same save. Killed a moment after
// Continue, whatever had become of the claim's request, the next start sends it again under its key: the service
// holds the claim, and the wallet the prize once.
TEST_P(LeagueSeasonKillJourney, AClaimKilledAMomentAfterContinueIsHeldByTheServiceAndPaidOnce) {
    const int season = BeforeTheSeasonsChest();
    const int coins = Coins();
    InjectFault("LeagueAction=ClaimRewards", GetParam());
    const int paid = OpenTheChestAndContinue(season);
    RunFor(0.1s);
    Kill();
    ClearFaults();
    EXPECT_TRUE(TookError("after 3 attempts")) << "the killed run's own tries";

    Start();
    RunFor(5s);
    EXPECT_FALSE(IsShowing("LeagueRewardsDialog"));
    EXPECT_EQ(Coins(), coins + paid);
    ASSERT_TRUE(Service().GetRewardForSeason(season));
    EXPECT_TRUE(Service().GetRewardForSeason(season)->Claimed);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

// A request still on its way is left out: its run's tries wait out their timeouts in real time, minutes long.
INSTANTIATE_TEST_SUITE_P(WhateverBecameOfTheRequest, LeagueSeasonKillJourney,
                         testing::Values(backend::Fault::Fail, backend::Fault::LoseAnswer), MishapName);

// The claim leaves with the chest's payment, not after the slides that follow: killed a moment after Continue, the
// player's other device, whose save has not heard of the payment, finds the season claimed and is offered nothing.
TEST_F(LeagueJourney, TheOtherDeviceOfAPlayerKilledAMomentAfterTheSeasonsContinueIsNotPaidAgain) {
    const int season = BeforeTheSeasonsChest();
    const int coins = Coins();
    OpenTheChestAndContinue(season);
    RunFor(0.1s);
    Kill();
    ClearFaults();

    SwitchTo("tablet");
    RunFor(5s);
    EXPECT_FALSE(Record().league_rewards().contains(season)) << "the cloud's copy from before the chest";
    ASSERT_TRUE(Service().GetRewardForSeason(season));
    EXPECT_TRUE(Service().GetRewardForSeason(season)->Claimed);
    EXPECT_EQ(Leagues().GetFirstUnclaimedReward(), nullptr);
    EXPECT_FALSE(IsShowing("LeagueRewardsDialog"));
    EXPECT_EQ(Coins(), coins);
}

// The season's end is told to the attribution service as it shows, once: shown again after a crash a moment later,
// before its prize was claimed, it is not told again.
TEST_F(LeagueJourney, ASeasonsEndShownAMomentBeforeACrashIsReportedOnce) {
    PlayAs("ann");
    ASSERT_TRUE(Await(Leagues().GivePoints(5000, 1, "test")));
    ASSERT_TRUE(Await(Leagues().AdminFinishLeague()));
    const auto reported = [] {
        return std::ranges::count(StandIn<DesktopAttribution>().Events, std::string(AdjustEvent::top_5_beginner_1),
                                  &AttributionSdk::Event::Token);
    };
    SaveASecondAgo();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return IsShowing("LeagueRewardsDialog/introContinueButton"); }, 10s));
    ASSERT_EQ(reported(), 1) << "first place in the first league";
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return IsShowing("LeagueRewardsDialog/introContinueButton"); }, 10s))
        << "its prize is still to be claimed";
    EXPECT_EQ(reported(), 1);
    EXPECT_TRUE(SeeTheSeasonsEnd());
    EXPECT_EQ(reported(), 1);
}

// A game left open across the season's end: the service closes the old season at the first request of the new one,
// and the points of a day finished in its first minutes, which its grant awards by the day's action, count on the new
// season's board.
TEST_F(LeagueJourney, PointsOfTheFirstMinutesOfASeasonLeftOpenCountOnItsBoard) {
    const int64_t me = PlayAs("ann");
    const int daily = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteDailyChallenge, 1, true);
    ASSERT_GT(daily, 0);
    ASSERT_TRUE(Await(Leagues().GivePoints(40, 1, "test")));
    const int season = Service().PlayerSeason();
    PassTime(Seconds(Leagues().TimeTillNextLeague().TotalSeconds() + 60));
    RunFor(3s);
    ASSERT_EQ(Service().CurrentSeason(), season + 1);
    ASSERT_TRUE(Await(Leagues().LogLeagueAction(LeagueAction::CompleteDailyChallenge, 1)));
    EXPECT_EQ(Service().PlayerSeason(), season + 1);
    EXPECT_EQ(BoardPointsOf(me), daily);
    const LeagueRewardPtr ended = Service().GetRewardForSeason(season);
    ASSERT_TRUE(ended && ended->FinalLeaderboard && ended->FinalLeaderboard->Me);
    EXPECT_EQ(ended->FinalLeaderboard->Me->Score, 40);
    EXPECT_EQ(Record().service_outbox_size(), 0);
}

TEST_F(LeagueJourney, TwoPlayersOnOneBackendShareALeagueAndSeeEachOthersPoints) {
    const int64_t otto = PlayAs("otto");
    ASSERT_TRUE(Await(Leagues().GivePoints(40, 1, "test")));
    const int64_t ann = PlayAs("ann");
    ASSERT_TRUE(Await(Leagues().GivePoints(25, 1, "test")));
    EXPECT_EQ(BoardPointsOf(otto), 40);
    EXPECT_EQ(BoardPointsOf(ann), 25);
    SwitchTo("otto");
    EXPECT_EQ(BoardPointsOf(ann), 25);
    EXPECT_EQ(Service().LeagueLeaderboard()->Members.size(), 30u);
}

TEST_F(LeagueJourney, TheBoardsMessageCountsWhatItTakesToEnterThePromotionZone) {
    PlayAs("otto");
    ASSERT_TRUE(Await(Leagues().GivePoints(40, 1, "test")));
    const int64_t ann = PlayAs("ann");
    ASSERT_TRUE(Await(Leagues().GivePoints(5, 1, "test")));
    const int mine = BoardPointsOf(ann);
    const std::vector<EventLeaderboardMember>& members = Service().LeagueLeaderboard()->Members;
    const LeagueTier* tier = Leagues().CurrentTier();
    ASSERT_TRUE(tier);
    const int zone = static_cast<int>(members.size()) - tier->StayCount;
    ASSERT_GT(zone, 0);
    const int lastInZone = members.at(zone - 1).Score;
    ASSERT_GE(lastInZone, mine) << "Ann is outside the zone";

    FindView<LobbyScreenView>()->OpenTab("leagues", "journey");
    RunFor(3s);
    const int needed = lastInZone - mine + 1;
    EXPECT_EQ(WaitFor("messageLabel").GetComponent<TextLabel>()->Text(),
              Loc::alize(needed == 1 ? "leagues_promotion_message_singular" : "leagues_promotion_message",
                         {{"score", FormatGrouped(needed)}}));
}

/// The day's letters spell, slot by slot, "roads", "grand", "organ", "organs" and "dragons".
class LeagueDailyJourney : public LeagueJourney {
protected:
    LeagueDailyJourney() {
        AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
            "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
    }

    static bool IsTurnOpen() {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    }
    static void Play(const std::string& word, int slot) {
        StageWord(word);
        PlaceStagedWord(slot);
        EXPECT_TRUE(RunUntil([] { return IsTurnOpen() || !GameScreenView::Active(); }, 10s));
    }
    /// The day's words up to its fifth, which finishes it.
    static void PlayAllButTheLastWord() {
        Play("roads", 0);
        Play("grand", 1);
        Play("organ", 2);
        Play("organs", 3);
    }
    /// From the lobby's card; a day that is left to play opens on its turn, a finished one only to be looked at.
    static void OpenTheDay() {
        TapOn("DailyChallengeCard");
        ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsIdle(); }, 10s));
        if (!RunUntil(IsTurnOpen, 5s)) {
            return;
        }
        // The first turn of a visit opens before its lessons: the help, the first time.
        RunFor(1.2s);
        if (IsShowing("DailyChallengeHelpDialog")) {
            TapOn("DailyChallengeHelpDialog/okButton");
            RunFor(0.5s);
        }
    }
};

TEST_F(LeagueDailyJourney, AFinishedDailyChallengeAddsItsPoints) {
    const int64_t me = PlayAs("ann");
    const int daily = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteDailyChallenge, 1, true);
    ASSERT_GT(daily, 0);
    OpenTheDay();
    ASSERT_TRUE(IsTurnOpen());
    PlayAllButTheLastWord();
    EXPECT_EQ(Requests("IncrementScore"), 0);
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([&] { return Service().LeaguePoints() == daily; }, 10s));
    EXPECT_EQ(Requests("IncrementScore"), 1);
    EXPECT_EQ(BoardPointsOf(me), daily);
}

// A season that the service ended early is followed at once by the next: the player's season is the service's, and a
// day finished in its first moments counts on the new season's board.
TEST_F(LeagueDailyJourney, ADayFinishedJustAfterTheSeasonsEndCountsInTheNewSeason) {
    const int64_t me = PlayAs("ann");
    const int daily = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteDailyChallenge, 1, true);
    ASSERT_TRUE(Await(Leagues().GivePoints(40, 1, "test")));
    const int season = Service().PlayerSeason();
    ASSERT_TRUE(Await(Leagues().AdminFinishLeague()));
    ASSERT_EQ(Service().PlayerSeason(), season + 1);
    ASSERT_EQ(Service().LeaguePoints(), 0);
    Relaunch();
    ASSERT_TRUE(SeeTheSeasonsEnd());
    OpenTheDay();
    PlayAllButTheLastWord();
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([&] { return Requests("IncrementScore") == 2; }, 10s));
    EXPECT_EQ(BoardPointsOf(me), daily);
    EXPECT_EQ(Service().LeaguePoints(), daily);
    EXPECT_EQ(Record().service_outbox_size(), 0);
}

// The points go to the league as the day is finished, so the finish is saved with them: a crash a moment later
// neither offers the day's last word again nor lets it pay a second time.
TEST_F(LeagueDailyJourney, ADayFinishedAMomentBeforeACrashCountsInTheLeagueOnce) {
    const int64_t me = PlayAs("ann");
    const int daily = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteDailyChallenge, 1, true);
    OpenTheDay();
    PlayAllButTheLastWord();
    SaveASecondAgo();
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([&] { return Requests("IncrementScore") == 1; }, 10s));
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    // A finished day leaves the lobby's card; one that the crash took back offers its last word again.
    if (IsShowing("DailyChallengeCard")) {
        OpenTheDay();
        if (IsTurnOpen()) {
            Play("dragons", 4);
            RunFor(5s);
        }
    }
    EXPECT_EQ(BoardPointsOf(me), daily);
    EXPECT_EQ(Record().daily_challenge_state().streak(), 1);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

/// What had become of the points' request when the game was killed.
class LeagueDailyKillJourney : public LeagueDailyJourney, public testing::WithParamInterface<backend::Fault> {};

// The day's points are kept in the save of its finish. Whatever had become of their request at the crash, the next
// start sends them again under the key that they were kept with, and the league counts them once.
TEST_P(LeagueDailyKillJourney, ThePointsOfADayFinishedAMomentBeforeACrashReachTheLeagueOnce) {
    const int64_t me = PlayAs("ann");
    const int daily = Leagues().GetLeaguePointsForAction(LeagueAction::CompleteDailyChallenge, 1, true);
    ASSERT_GT(daily, 0);
    OpenTheDay();
    PlayAllButTheLastWord();
    SaveASecondAgo();
    KeepTheCloudCopyASecondOld();
    InjectFault("LeagueAction=IncrementScore", GetParam());
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([] { return Record().service_outbox_size() > 0; }, 10s));
    // Killed before the next frame, once the request has reached the backend.
    ASSERT_TRUE(PumpUntil([&] { return Requests("IncrementScore") >= 1; }));
    Kill();
    ClearFaults();

    Start();
    RunFor(5s);
    EXPECT_FALSE(IsShowing("DailyChallengeCard")) << "the day is finished";
    EXPECT_EQ(BoardPointsOf(me), daily);
    EXPECT_EQ(Record().daily_challenge_state().streak(), 1);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
    RunFor(60s); // past the first retry
    EXPECT_EQ(BoardPointsOf(me), daily);
}

INSTANTIATE_TEST_SUITE_P(WhateverBecameOfTheRequest, LeagueDailyKillJourney, testing::ValuesIn(RequestMishaps),
                         MishapName);

} // namespace
} // namespace glimmer::test
