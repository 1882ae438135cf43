/*
 * Checks race mode, in which a player races bots to a score goal within a limited time, from the
 * schedule of its configurations to the dialogs that open and close a race. The manager works on
 * the state in the player's record, so tests start a race, change that state or the clock, and ask
 * the manager how the race stands. Some questions also write: reading the round may settle a
 * decided race, and asking for the popup uses up its last showing, so the order of the checks is
 * part of the tests. The dialog tests work through the managers in the ServiceLocator and not
 * through the fixture's own.
 */
#include "commands/racemode/RaceModeCommands.h"
#include "common/Timestamps.h"
#include "game/racemode/RaceModeManager.h"
#include "game/racemode/RaceModeTestContent.h"
#include "player/RandomManager.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"
#include "support/game/Rewards.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using RoundState = RaceModeRules::RoundState;

class RaceModeManagerTest : public CommandTest {
protected:
    // The constructor runs before SetUp, so the content is in place by the time the manager is
    // made.
    RaceModeManagerTest() { UseContent({RaceModeContent()}); }

    // With protobuf the mutable accessor creates the state if the record has none. A test that
    // checks whether a state exists must therefore ask Record() and not call this first.
    static game::RaceModeState& Stored() { return *Record().mutable_race_mode_state(); }
    static RoundState Round() { return _manager->Race().GetRoundState(); }

    /// A race under way against two bots, the second of which would win: 2 % 2 is 0, so the first does.
    static void StartRace(bool shouldPlayerWin = false) {
        // The round has to start first, since the bots and the intended winner are then written
        // over what the start has stored. Fixed bots make the outcome predictable.
        Run(RaceModeManager::StartRoundCommand());
        Stored().add_bot_ids(2);
        Stored().add_bot_ids(7);
        Stored().set_should_player_win(shouldPlayerWin);
    }

    // Copies the scores out of the message, so that they can still be compared after the record
    // has been changed or put back.
    static std::vector<int> BotScores(const game::RaceModeState& race) {
        return {race.last_bot_scores().begin(), race.last_bot_scores().end()};
    }

    // Static, because the static helpers above use it. It would outlive a single test for that
    // reason, so SetUp makes a new one and TearDown drops it.
    static inline std::shared_ptr<RaceModeManager> _manager;
    void SetUp() override { _manager = std::make_shared<RaceModeManager>(); }
    void TearDown() override { _manager.reset(); }
};

TEST(RaceModeSchedule, AWindowIsOpenAtBothEndsAndRecurs) {
    constexpr std::int64_t T = 1'780'000'000;
    game::RaceModeConfig config;
    config.mutable_schedule()->set_start_time(T);
    config.mutable_schedule()->set_duration(3600);
    config.mutable_schedule()->set_recur_duration(86'400);
    // The windows last an hour and recur daily. Second 3600 is still inside and 3601 is not, and
    // 90,000 is 3,600 s into the second day's window. The recurrence also runs backwards: -86,000
    // is 400 s after the window that began a day before T, while -10 is 86,390 s after it and so
    // outside.
    for (const auto& [at, open] : std::vector<std::pair<std::int64_t, bool>>{{0, true},
                                                                             {3600, true},
                                                                             {3601, false},
                                                                             {86'399, false},
                                                                             {86'400, true},
                                                                             {90'000, true},
                                                                             {90'001, false},
                                                                             {-86'000, true},
                                                                             {-10, false}}) {
        DateTime start;
        DateTime end;
        EXPECT_EQ(RaceModeManager::GetStartEndTime(config, FromUnixTime(T + at), start, end), open) << at;
    }
    // Without a recurrence there is one window only. T + 86,460 would be 60 s into the second
    // day's window if the schedule still repeated.
    config.mutable_schedule()->set_recur_duration(0);
    DateTime start;
    DateTime end;
    EXPECT_TRUE(RaceModeManager::GetStartEndTime(config, FromUnixTime(T + 60), start, end));
    EXPECT_EQ(start, FromUnixTime(T));
    EXPECT_FALSE(RaceModeManager::GetStartEndTime(config, FromUnixTime(T + 86'460), start, end));
}

TEST(RaceModeSchedule, BackToBackWindowsMeetAtTheirBoundaryYearsAfterTheStart) {
    // Weekly races one after the other from the first of January 2024, in their 157th week.
    constexpr std::int64_t T = 1'704'067'200;
    constexpr std::int64_t week = 604'800;
    constexpr std::int64_t boundary = T + 156 * week;
    game::RaceModeConfig config;
    config.mutable_schedule()->set_start_time(T);
    config.mutable_schedule()->set_duration(week);
    config.mutable_schedule()->set_recur_duration(week);
    // Here a window lasts as long as the gap between two starts, so the closed end of one is also
    // the start of the next. The shared second must go to the later window, and the seconds around
    // it must not slip to the wrong side after 156 weeks.
    for (const auto& [at, windowStart] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{boundary - 4, boundary - week},
                                                            {boundary - 1, boundary - week},
                                                            {boundary, boundary},
                                                            {boundary + 1, boundary},
                                                            {boundary + 4, boundary},
                                                            {boundary + week - 1, boundary}}) {
        DateTime start;
        DateTime end;
        EXPECT_TRUE(RaceModeManager::GetStartEndTime(config, FromUnixTime(at), start, end)) << at - boundary;
        EXPECT_EQ(start, FromUnixTime(windowStart)) << at - boundary;
        EXPECT_EQ(end, FromUnixTime(windowStart + week)) << at - boundary;
    }
}

TEST_F(RaceModeManagerTest, TheFirstConfigurationThatPassesAndIsOpenApplies) {
    const std::int64_t now = ToUnixSeconds(Now());
    // The first configuration fails its requirement. The second is first due in 100 s and recurs
    // daily, so its previous window opened 86,300 s ago and, at 60 s long, is over. The third has
    // neither condition and applies.
    UseContent({R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": [
        {"id": "locked", "requirements": [{"requirementType": "Unachieveable"}], "tiers": [{"goal": 1}]},
        {"id": "closed", "schedule": {"startTime": )" +
                std::to_string(now + 100) + R"(, "duration": 60, "recurDuration": 86400}, "tiers": [{"goal": 1}]},
        {"id": "open", "tiers": [{"goal": 1}]}]}}})"});
    EXPECT_EQ(_manager->GetConfigIndex(), 2);
    // The first entry is returned as it stands, even though its own requirement is not met; this
    // lookup goes by index and does not ask what applies.
    EXPECT_EQ(_manager->GetConfig(9)->id(), "locked") << "an index outside the list reads as the first";
    UseContent({R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": []}}})"});
    // An empty list has no first entry to fall back on, so callers have to expect -1 and a null
    // pointer.
    EXPECT_EQ(_manager->GetConfigIndex(), -1);
    EXPECT_EQ(_manager->GetConfig(), nullptr);
}

TEST_F(RaceModeManagerTest, ARaceIsActiveWhileUnlockedAndAConfigurationApplies) {
    UseContent({FeatureGate("e_feature_race_mode", false)});
    EXPECT_FALSE(_manager->IsActive());
    UseContent({FeatureGate("e_feature_race_mode", true)});
    EXPECT_TRUE(_manager->IsActive());
    EXPECT_FALSE(_manager->IsRoundActive());
    StartRace();
    EXPECT_TRUE(_manager->IsRoundActive());
    // The new content offers no configuration that the player could join. From here on the mode is
    // active only because a race is running, and that ends with the round's 7,200 s.
    UseContent({R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": [
        {"id": "pond", "roundDuration": 7200, "requirements": [{"requirementType": "Unachieveable"}],
         "tiers": [{"goal": 100}]}]}}})"});
    EXPECT_TRUE(_manager->IsActive()) << "the running race keeps its configuration";
    PassTime(7300s);
    EXPECT_FALSE(_manager->IsActive());
}

TEST_F(RaceModeManagerTest, OnlyAGivenPlayerKeepsAFreshRecordAndARunningRaceOutlivesItsConfiguration) {
    // Without a player the state is worked out for reading only, and the record stays as it was.
    // With one, the fresh state is stored.
    EXPECT_EQ(_manager->GetState(nullptr).config_index(), 0);
    EXPECT_FALSE(Record().has_race_mode_state());
    _manager->GetState(&Player());
    EXPECT_TRUE(Record().has_race_mode_state());

    StartRace(true);
    Stored().set_tier_index(1);
    // The running race's configuration gets locked and a second, open one is added. It keeps two
    // tiers, so the stored tier index of 1 still points into its list.
    UseContent({R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": [
        {"id": "pond", "roundDuration": 7200, "requirements": [{"requirementType": "Unachieveable"}],
         "tiers": [{"goal": 100}, {"goal": 200}]},
        {"id": "night", "roundDuration": 7200, "tiers": [{"goal": 100}]}]}}})"});
    EXPECT_EQ(_manager->GetState(&Player()).tier_index(), 1) << "the race still runs";
    PassTime(7300s);
    // The answer already belongs to the new configuration at index 1, while the record still holds
    // the old race with its tier, as the next line shows. Only the call with the player replaces
    // it and starts again at tier 0.
    EXPECT_EQ(_manager->GetState(nullptr).config_index(), 1) << "an ended race gives way";
    EXPECT_EQ(Stored().tier_index(), 1);
    const game::RaceModeState& fresh = _manager->GetState(&Player());
    EXPECT_EQ(fresh.config_index(), 1);
    EXPECT_EQ(fresh.tier_index(), 0);
}

TEST_F(RaceModeManagerTest, ATurnAndItsBonusRaiseTheScoreWhileTheBotsAnswerTheTurnAlone) {
    StartRace();
    PassTime(600s);
    // A copy of the player whose streams stand where the player's do draws the bots' answer alike.
    game::Player twin = Record();
    {
        const CommandDraws onTheTwin(twin);
        RandomManager twinStreams(twin);
        game::RaceModeState& expected = *twin.mutable_race_mode_state();
        expected.set_prev_score(0);
        // The score already includes the bonus, 10 + 50 = 60, but the bots are asked to answer 10
        // points. If UpdateScore passed them 60, the two lists of scores could differ.
        expected.set_score(60);
        RaceModeRules(expected, RaceModeManager::ConfigFor(Player(), expected.config_index()), Player().Id(), Now(),
                      &twinStreams)
            .CalculateBotScores(10);
    }

    _manager->UpdateScore(Player(), 10, 50);
    EXPECT_EQ(Stored().score(), 60);
    EXPECT_EQ(Stored().prev_score(), 0);
    EXPECT_EQ(BotScores(Stored()), BotScores(twin.race_mode_state()));
    EXPECT_EQ(Stored().last_bot_scores_size(), 2);

    // The previous score is the one before this turn, 60, so the step from 60 to 90 can be shown.
    _manager->UpdateScore(Player(), 30, 0);
    EXPECT_EQ(Stored().score(), 90);
    EXPECT_EQ(Stored().prev_score(), 60);

    PassTime(7200s);
    _manager->UpdateScore(Player(), 30, 0);
    EXPECT_EQ(Stored().score(), 90) << "an ended race takes no turns";
}

// The bots that time moves, for the race's dialog, move by a command: a copy of the player that runs the
// same commands holds the same bots, where the dialog moved them in place by a draw of its own. Reading the round
// outside a command settles a race that the clock decided the same way.
TEST_F(RaceModeManagerTest, TimeMovesTheBotsByACommandThatACopyOfThePlayerRunsAlike) {
    StartRace();
    PassTime(45min);
    const game::Player before = Record();
    Await(_manager->LetTimePass());
    const std::vector<int> moved = BotScores(Stored());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_THAT(moved, testing::Contains(testing::Gt(0)));

    const game::Player first = Record();
    Record() = before;
    Run(RaceModeTimePassedCommand::Create());
    EXPECT_EQ(BotScores(Stored()), moved) << "the copy runs the same race";
    // Equal scores alone would not show that both runs used the same number of draws, so the
    // position of the bots' stream is compared too.
    EXPECT_EQ(Record().rng_state().at(RaceModeRules::BotStream), first.rng_state().at(RaceModeRules::BotStream));

    // Past the bots' winning time a reading finds the race decided, and a command settles its end once.
    PassTime(2h);
    // This must come before the round is read. RulesFor only looks, while Round() settles the end
    // and sets the flag that is checked two lines below.
    ASSERT_TRUE(RaceModeManager::RulesFor(Stored(), Player(), Now()).AwaitsEndScores());
    EXPECT_EQ(Round(), RoundState::OverLost);
    EXPECT_TRUE(Stored().calculated_bot_end_scores());
    EXPECT_GE(Stored().last_bot_scores(0), 100) << "the winning bot holds the goal";
}

TEST_F(RaceModeManagerTest, ATurnOutsideARaceLeavesTheRecordWithoutOne) {
    for (const bool isUnlocked : {false, true}) {
        UseContent({FeatureGate("e_feature_race_mode", isUnlocked)});
        _manager->UpdateScore(Player(), 10, 50);
        // Asked through Record(), because Stored() would create the very state that must not be
        // there.
        EXPECT_FALSE(Record().has_race_mode_state()) << (isUnlocked ? "a race not joined" : "race mode locked");
    }
}

TEST_F(RaceModeManagerTest, TheHeaderShowsAfterEveryTurnAndOnceMoreWhenTheRaceIsDecided) {
    UseContent({FeatureGate("e_feature_race_mode", true)});
    EXPECT_FALSE(_manager->ShouldShowStatePopup());
    StartRace(true);
    EXPECT_TRUE(_manager->ShouldShowStatePopup());
    // During a race the answer stays true however often it is asked.
    EXPECT_TRUE(_manager->ShouldShowStatePopup());
    // The turn brings the score to the goal of 100 and decides the race. The first question after
    // that still gets a yes and the second a no, so asking has an effect and a caller should do it
    // once per occasion.
    _manager->UpdateScore(Player(), 100, 0);
    EXPECT_EQ(Round(), RoundState::OverWon);
    EXPECT_TRUE(_manager->ShouldShowStatePopup());
    EXPECT_FALSE(_manager->ShouldShowStatePopup());
    EXPECT_FALSE(_manager->ShouldShowStartDialog());
}

/// Records the dialogs that race mode asks for, joining and claiming as a player would.
class ScriptedDialogs final : public Object, public RaceModePresenter {
public:
    // Joining starts the race through the manager in the ServiceLocator, so a test has to set that
    // up before a dialog opens. The result tells the caller whether to go on to the race dialog.
    Task<bool> ShowStartDialog(bool autoOpen) override {
        Shown.push_back(autoOpen ? "start (auto)" : "start");
        if (Join) {
            co_await ServiceLocator::RaceMode->StartNewRace();
        }
        co_return Join;
    }

    Task<bool> ShowRaceDialog(bool starting) override {
        Shown.push_back(starting ? "race (starting)" : "race");
        // A player who closes the dialog unclaimed gives in after a few times, so that a loop shows as one.
        if (ServiceLocator::RaceMode->Race().GetRoundState() == RoundState::OverWon &&
            (Claim || std::ssize(Shown) > 3)) {
            // The claim is awaited, so the race has been claimed by the time the dialog returns
            // and the manager decides what to open next.
            co_await Enqueue(RaceModeClaimRewardsCommand::Create());
        }
        co_return true;
    }

    bool Join = true;
    bool Claim = true;
    std::vector<std::string> Shown;
};

TEST_F(RaceModeManagerTest, OpeningAWonRaceClaimsItAndLeadsToTheNextTiersStart) {
    ServiceLocator::RaceMode.Emplace();
    ScriptedDialogs& dialogs = ServiceLocator::RaceModePresenter.Emplace<ScriptedDialogs>();
    Await(ServiceLocator::RaceMode->OpenDialog(true));
    EXPECT_THAT(dialogs.Shown, ElementsAre("start (auto)", "race (starting)"));
    EXPECT_EQ(ServiceLocator::RaceMode->Race().GetRoundState(), RoundState::Active);

    // Writing the score is enough to win, since the state of the round is worked out from it when
    // the dialog opens.
    Stored().set_score(100);
    dialogs.Shown.clear();
    dialogs.Join = false;
    Await(ServiceLocator::RaceMode->OpenDialog(false));
    // Claiming the prize moves the race on to the next tier, and its start dialog follows at once.
    // The player declines it here, so no second race dialog appears.
    EXPECT_THAT(dialogs.Shown, ElementsAre("race", "start"));
    EXPECT_EQ(Stored().tier_index(), 1);
}

TEST_F(RaceModeManagerTest, AWonRaceClosedUnclaimedKeepsItsPrizeAndDoesNotReopen) {
    ServiceLocator::RaceMode.Emplace();
    ScriptedDialogs& dialogs = ServiceLocator::RaceModePresenter.Emplace<ScriptedDialogs>();
    Await(ServiceLocator::RaceMode->OpenDialog(false));
    Stored().set_score(100);
    dialogs.Shown.clear();
    dialogs.Claim = false;
    Await(ServiceLocator::RaceMode->OpenDialog(false));
    // The unclaimed race must be shown just once. If it were opened again as long as it is won,
    // the scripted player would give in at the fourth dialog and the list would be longer.
    EXPECT_THAT(dialogs.Shown, ElementsAre("race"));
    EXPECT_EQ(ServiceLocator::RaceMode->Race().GetRoundState(), RoundState::OverWon);
    EXPECT_EQ(Stored().tier_index(), 0);

    // The prize waits for the next visit.
    dialogs.Shown.clear();
    // The same dialogs object is given new answers, and now the win that was left standing is
    // claimed, raising the tier from 0 to 1.
    dialogs.Claim = true;
    dialogs.Join = false;
    Await(ServiceLocator::RaceMode->OpenDialog(false));
    EXPECT_THAT(dialogs.Shown, ElementsAre("race", "start"));
    EXPECT_EQ(Stored().tier_index(), 1);
}

} // namespace
} // namespace glimmer::test
