/*
 * Plays out races on a hand-built state and checks what the rules make of it: the round's state,
 * the bots' scores, ranks and tiers. A config and a race state are built first, the rules are
 * placed at a chosen moment after the start, and a call then reads the state or moves the bots in
 * it. Bot scores live in the race state, so a later set of rules carries on from what an earlier
 * one wrote. Asking for the round state can itself settle a finished race, so the order of such
 * calls matters.
 */
#include "common/Random.h"
#include "common/Timestamps.h"
#include "game/racemode/RaceModeRules.h"
#include "player/RandomManager.h"
#include "schema/player.pb.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Lt;
using RoundState = RaceModeRules::RoundState;
using BotDifficulty = RaceModeRules::BotDifficulty;

// Differs from the bot ids below, so a lookup by id can tell the player from each bot.
constexpr std::int64_t Me = 4711;
// The first bot's low 32 bits decide the winner: 102 % 4 is 2.
const std::vector<std::int64_t> FourBots{102, 201, 300, 403};
const DateTime Start = DateTime::Utc(2026, 3, 2, 12, 0, 0);
// Counted in seconds, the unit that `round_duration` is read in.
constexpr int Day = 86'400;

// Tier goals are multiples of `goal`: three tiers from 400 give 400, 800 and 1200. The bot range
// is the same in each tier.
game::RaceModeConfig Config(int goal = 500, int range = 100, int roundDuration = 2 * Day, int tiers = 1) {
    game::RaceModeConfig config;
    config.set_id("pond");
    config.set_round_duration(roundDuration);
    for (int tier = 0; tier < tiers; ++tier) {
        game::RaceModeTier& added = *config.add_tiers();
        added.set_goal(goal * (tier + 1));
        added.set_bot_score_range(range);
        added.set_player_win_chance(50);
    }
    return config;
}

// A started race with no bot scores yet. Whether the player may win is set directly here, so each
// test fixes that outcome instead of leaving it to the tier's win chance.
game::RaceModeState Race(const game::RaceModeConfig& config, std::vector<std::int64_t> bots = FourBots,
                         bool shouldPlayerWin = false) {
    game::RaceModeState state;
    *state.mutable_started_at() = ToTimestamp(Start);
    *state.mutable_ends_at() = ToTimestamp(Start + TimeSpan::FromSeconds(config.round_duration()));
    state.mutable_bot_ids()->Add(bots.begin(), bots.end());
    state.set_should_player_win(shouldPlayerWin);
    return state;
}

/// The rules as a command that runs on a player has them: the bots move by the player's draws.
class RaceModeRulesTest : public testing::Test {
protected:
    // The rules work on the caller's `state`, so a test may change it after this call and read the
    // bots' moves back from it. Both `state` and `config` must outlive the returned rules.
    RaceModeRules At(game::RaceModeState& state, const game::RaceModeConfig& config, TimeSpan sinceStart) {
        return {state, &config, Me, Start + sinceStart, &_streams};
    }

    // Members are built from top to bottom, and the two below both take `_player`, so it has to
    // stay first.
    game::Player _player;
    const CommandDraws _asACommand{_player};
    RandomManager _streams{_player};
};

std::vector<int> Scores(const game::RaceModeState& state) {
    return {state.last_bot_scores().begin(), state.last_bot_scores().end()};
}

// Several rows meet more than one condition, and the expected value shows which one counts. With
// player and bot both at 500 the bot takes the round, while a bot at 500 is ignored when the
// player is the one who should win.
TEST_F(RaceModeRulesTest, TheRoundStateFollowsTheFirstRuleThatApplies) {
    const game::RaceModeConfig config = Config();
    const TimeSpan end = TimeSpan::FromSeconds(2 * Day);
    struct Case {
        const char* Name;
        int PlayerScore;
        std::vector<int> BotScores;
        bool ShouldPlayerWin;
        TimeSpan SinceStart;
        RoundState Expected;
    };
    // The round ends 48 hours after the start. Ten minutes before that it is already lost,
    // although no one has the goal. The six days of judging include their last moment: at exactly
    // six days the answer is still `TimesUp`, one second later `NotStarted`.
    for (const Case& test : std::vector<Case>{
             {"running", 100, {50}, false, TimeSpan::FromHours(1), RoundState::Active},
             {"the player reached the goal", 500, {50}, false, TimeSpan::FromHours(1), RoundState::OverWon},
             {"a bot holds the goal first", 500, {500}, false, TimeSpan::FromHours(1), RoundState::OverLost},
             {"no bot may win", 100, {500}, true, TimeSpan::FromHours(1), RoundState::Active},
             {"the bots' winning time passed", 100, {}, true, end - TimeSpan::FromMinutes(10), RoundState::OverLost},
             {"the end passed with no winner", 100, {}, true, end + TimeSpan::FromHours(1), RoundState::TimesUp},
             {"judged six days after its end", 100, {}, true, end + TimeSpan::FromDays(6), RoundState::TimesUp},
             {"forgotten after six days",
              100,
              {},
              true,
              end + TimeSpan::FromDays(6) + TimeSpan::FromSeconds(1),
              RoundState::NotStarted},
         }) {
        // Each row gets a fresh race, because a `TimesUp` answer may write end scores into the
        // state.
        game::RaceModeState state = Race(config, FourBots, test.ShouldPlayerWin);
        state.set_score(test.PlayerScore);
        state.mutable_last_bot_scores()->Add(test.BotScores.begin(), test.BotScores.end());
        EXPECT_EQ(At(state, config, test.SinceStart).GetRoundState(), test.Expected) << test.Name;
    }
    // A default state has no start time, which is enough to read as not started whatever the clock
    // says.
    game::RaceModeState notStarted;
    EXPECT_EQ(At(notStarted, config, {}).GetRoundState(), RoundState::NotStarted);
}

// With a goal of 0 the player's 300 points do not win, yet a bot score of 0 meets the goal. Before
// any bot score is stored there is nothing to compare, so the race stays active.
TEST_F(RaceModeRulesTest, AGoalOfZeroIsNeverWonAndAnyBotScoreTakesIt) {
    const game::RaceModeConfig config = Config(0, 0);
    game::RaceModeState state = Race(config);
    state.set_score(300);
    EXPECT_EQ(At(state, config, TimeSpan::FromHours(1)).GetRoundState(), RoundState::Active);
    state.add_last_bot_scores(0);
    EXPECT_EQ(At(state, config, TimeSpan::FromHours(1)).GetRoundState(), RoundState::OverLost);
}

TEST_F(RaceModeRulesTest, TimeMovesTheBotsTowardTheirPaceAndNeverToTheGoal) {
    const game::RaceModeConfig config = Config(1000, 100);
    game::RaceModeState state = Race(config);
    At(state, config, TimeSpan::FromMinutes(4)).UpdateBotScoresForTimePassed();
    EXPECT_TRUE(state.last_bot_scores().empty()) << "the first five minutes move nobody";

    std::vector<int> previous(4, 0);
    // Twelve readings, from hour 1 to hour 45, all on the same state, so each one moves the bots
    // on from the scores that the last one stored.
    for (int hour = 1; hour <= 48; hour += 4) {
        At(state, config, TimeSpan::FromHours(hour) + TimeSpan::FromMilliseconds(hour * 37))
            .UpdateBotScoresForTimePassed();
        const std::vector<int> scores = Scores(state);
        // An assertion that stops the test, since the loop below indexes `previous` by bot and
        // needs exactly four scores.
        ASSERT_EQ(scores.size(), 4u);
        for (size_t bot = 0; bot < scores.size(); ++bot) {
            EXPECT_GE(scores[bot], previous[bot]) << "scores never go down";
        }
        EXPECT_THAT(scores, Each(Lt(1000)));
        previous = scores;
    }
    // Near the end the winning bot, at full pace, stands about the goal less its range.
    EXPECT_THAT(previous[2], testing::AllOf(Ge(800), Lt(1000)));
    // Bot 0 is not the winning one, as 102 % 4 picks index 2.
    EXPECT_LT(previous[0], previous[2]) << "a weaker bot trails the winner";
}

// A round of half an hour or less leaves the bots no time to pace: at half an hour every moment is the end of the
// pace, and in a shorter round time moves no bot at all.
TEST_F(RaceModeRulesTest, InAShortRoundTimeMovesTheBotsToTheEndOfThePaceOrNotAtAll) {
    const game::RaceModeConfig halfHour = Config(1000, 100, 30 * 60);
    game::RaceModeState paced = Race(halfHour);
    At(paced, halfHour, TimeSpan::FromMinutes(10)).UpdateBotScoresForTimePassed();
    // The goal of 1000 less the range of 100 is 900, and the bounds leave 50 points to either
    // side.
    EXPECT_THAT(Scores(paced)[2], testing::AllOf(Ge(850), Lt(950))) << "the winning bot, at the end of its pace";

    for (const int minutes : {20, 29}) {
        const game::RaceModeConfig shorter = Config(1000, 100, minutes * 60);
        game::RaceModeState state = Race(shorter);
        state.add_last_bot_scores(40);
        At(state, shorter, TimeSpan::FromMinutes(10)).UpdateBotScoresForTimePassed();
        // The stored 40 is kept and the other three bots are filled in with 0, so the call still
        // brings the list to one score per bot.
        EXPECT_THAT(Scores(state), ElementsAre(40, 0, 0, 0)) << minutes;
        // No score is near 1000, so the clock alone decides this. Even the round of 29 minutes,
        // with 19 still to run, counts as lost at minute ten.
        EXPECT_EQ(At(state, shorter, TimeSpan::FromMinutes(10)).GetRoundState(), RoundState::OverLost) << minutes;
    }
}

TEST_F(RaceModeRulesTest, APlayerWhoMayWinIsNeverOvertakenAtTheGoal) {
    const game::RaceModeConfig config = Config(500, 100);
    game::RaceModeState state = Race(config, FourBots, /*shouldPlayerWin=*/true);
    // Forty turns of 40 points take the player to 1600, well past the goal of 500, which is passed
    // on the 13th turn at 520. The bots must stay below the goal on the turns after that too.
    for (int turn = 0; turn < 40; ++turn) {
        RaceModeRules race = At(state, config, TimeSpan::FromMinutes(2) + TimeSpan::FromMilliseconds(turn * 13));
        // The old score has to be saved before the new one is written, as the rules compare the
        // score before the turn with the one after it.
        state.set_prev_score(state.score());
        state.set_score(state.score() + 40);
        race.CalculateBotScores(40);
        ASSERT_THAT(Scores(state), Each(Lt(500)));
    }
    EXPECT_EQ(At(state, config, TimeSpan::FromHours(1)).GetRoundState(), RoundState::OverWon);
}

// The range begins at 500 - 100 = 400, and the turn from 380 to 420 crosses it. The winning bot
// then lands between 500 and 599, so the round is lost while the player is still 80 points short.
TEST_F(RaceModeRulesTest, OnAPlayerWhoMayNotWinNearingTheGoalTheWinningBotJumpsPastIt) {
    const game::RaceModeConfig config = Config(500, 100);
    game::RaceModeState state = Race(config);
    state.set_prev_score(380);
    state.set_score(420); // within the range of the goal
    At(state, config, TimeSpan::FromMinutes(2)).CalculateBotScores(40);
    EXPECT_GE(state.last_bot_scores(2), 500) << "the winning bot";
    EXPECT_LT(state.last_bot_scores(2), 600);
    EXPECT_EQ(At(state, config, TimeSpan::FromMinutes(2)).GetRoundState(), RoundState::OverLost);

    // Even a turn that reaches the goal loses to it.
    game::RaceModeState finishing = Race(config);
    finishing.set_prev_score(470);
    finishing.set_score(520);
    At(finishing, config, TimeSpan::FromMinutes(2)).CalculateBotScores(50);
    // The bot must clear the player's new score by at least the turn's 50 points: 570 or more
    // against 520.
    EXPECT_GE(finishing.last_bot_scores(2), 520 + 50);
    EXPECT_EQ(At(finishing, config, TimeSpan::FromMinutes(2)).GetRoundState(), RoundState::OverLost);
}

// With an empty bot list there is no remainder to take, so the randomizer falls back to 1 and the
// winning index to -1. A turn within range of the goal and the race end must both cope with that
// index and leave the scores empty.
TEST_F(RaceModeRulesTest, ARaceWithoutBotsHasNoWinningBotAndTakesTurnsAsAnyOther) {
    const game::RaceModeConfig config = Config(500, 100);
    game::RaceModeState state = Race(config, {});
    RaceModeRules race = At(state, config, TimeSpan::FromHours(1));
    EXPECT_EQ(race.RoundRandomizer(), 1);
    EXPECT_EQ(race.GetWinningBotIndex(), -1);
    state.set_score(480);
    race.CalculateBotScores(60);
    race.UpdateBotScoresAtRaceEnd();
    EXPECT_TRUE(state.last_bot_scores().empty());
    EXPECT_FALSE(race.CheckIfBotWon());
    // Three days after the start is one day past the end, and with no bot to take the goal the
    // round simply runs out.
    EXPECT_EQ(At(state, config, TimeSpan::FromDays(3)).GetRoundState(), RoundState::TimesUp);
}

TEST_F(RaceModeRulesTest, AFirstBotWithANegativeLowHalfMakesNoBotTheWinner) {
    const game::RaceModeConfig config = Config(500, 100);
    // The low 32 bits are all ones, which read as a signed number are -1. A remainder in C++ keeps
    // the sign of the dividend, so -1 % 4 is -1 and matches no bot.
    game::RaceModeState state = Race(config, {0xFFFF'FFFFLL, 201, 302, 403});
    RaceModeRules race = At(state, config, TimeSpan::FromHours(1));
    EXPECT_EQ(race.RoundRandomizer(), -1);
    EXPECT_EQ(race.GetWinningBotIndex(), -1);
    std::vector<BotDifficulty> difficulties;
    for (int bot = 0; bot < 4; ++bot) {
        difficulties.push_back(race.GetBotDifficulty(state.bot_ids(bot), bot));
    }
    EXPECT_THAT(difficulties,
                ElementsAre(BotDifficulty::Hard, BotDifficulty::Medium, BotDifficulty::Hard, BotDifficulty::Hard));
    // 450 lies within 100 points of the goal, where a winning bot would have jumped past it.
    state.set_score(450);
    race.CalculateBotScores(10);
    EXPECT_THAT(Scores(state), Each(Lt(500))) << "no bot is pushed to the goal";
}

// Three tiers allow the indexes 0 to 2. One past the end, far past it and negative all fall back
// to tier 0 with its goal of 400, so a saved index never reaches outside the list.
TEST_F(RaceModeRulesTest, ASavedTierPastShortenedContentReadsAsTheFirst) {
    const game::RaceModeConfig config = Config(400, 60, 2 * Day, 3);
    game::RaceModeState state = Race(config);
    state.set_tier_index(2);
    EXPECT_EQ(At(state, config, {}).GetGoalScore(), 1200);
    for (const int bad : {3, 9, -1}) {
        state.set_tier_index(bad);
        const RaceModeRules race = At(state, config, {});
        EXPECT_EQ(race.GetTierIndex(), 0) << bad;
        EXPECT_EQ(race.GetGoalScore(), 400) << bad;
    }
    game::RaceModeConfig empty = Config();
    // With no tiers there is no first one to fall back to, so callers of `GetTier` must expect
    // null. A null config gives a goal of 0 instead of failing.
    empty.clear_tiers();
    EXPECT_EQ(At(state, empty, {}).GetTier(), nullptr);
    EXPECT_EQ(RaceModeRules(state, nullptr, Me, Start).GetGoalScore(), 0);
}

TEST_F(RaceModeRulesTest, ABotAheadOfThePlayerGainsInProportion) {
    const game::RaceModeConfig config = Config();
    game::RaceModeState state = Race(config);
    state.set_prev_score(50);
    const RaceModeRules race = At(state, config, {});
    // Both generators start from the same seed and so give the same draws, which leaves the bot's
    // own score as the only difference between the two calls.
    Random behind(7);
    Random ahead(7);
    const int full = race.GetBotTurnScore(BotDifficulty::Hard, 40, 50, behind);
    EXPECT_THAT(full, testing::AllOf(Ge(28), testing::Le(40)));
    // The player stood at 50 and the bot at 100, so the gain shrinks by 50 / 100. Whole numbers
    // round down: a full gain of 35 would become 17.
    EXPECT_EQ(race.GetBotTurnScore(BotDifficulty::Hard, 40, 100, ahead), full / 2);
}

TEST_F(RaceModeRulesTest, ScoresAndRanksCountEveryRacer) {
    const game::RaceModeConfig config = Config();
    game::RaceModeState state = Race(config);
    state.add_last_bot_scores(120);
    state.add_last_bot_scores(300);
    state.set_score(200);
    const RaceModeRules race = At(state, config, {});
    // Two scores are stored for four bots, and the missing ones read as 0, in the order of the bot
    // ids.
    EXPECT_THAT(race.GetBotScores(), ElementsAre(120, 300, 0, 0));
    EXPECT_EQ(race.GetScore(201), 300);
    EXPECT_EQ(race.GetScore(403), 0);
    EXPECT_EQ(race.GetScore(Me), 200);
    // Ranks count from 0 at the top. Bot 201 leads with 300, the player follows with 200, and an
    // id that is not in the race gets -1.
    EXPECT_EQ(race.GetCurrentRank(201), 0);
    EXPECT_EQ(race.GetCurrentRank(Me), 1);
    EXPECT_EQ(race.GetCurrentRank(555), -1);
    EXPECT_EQ(race.GetCurrentRank(0), -1);
    state.set_score(300);
    EXPECT_EQ(At(state, config, {}).GetCurrentRank(Me), 0) << "a tie puts the player first";
}

TEST_F(RaceModeRulesTest, TheRaceEndSettlesTheWinningBotOnce) {
    const game::RaceModeConfig config = Config(500, 100);
    game::RaceModeState state = Race(config);
    RaceModeRules race = At(state, config, TimeSpan::FromDays(3));
    // This call answers `TimesUp` and also settles the bots. The same question asked again finds
    // the winning bot at the goal and answers `OverLost`.
    EXPECT_EQ(race.GetRoundState(), RoundState::TimesUp);
    EXPECT_TRUE(state.calculated_bot_end_scores());
    const int settled = state.last_bot_scores(2);
    EXPECT_THAT(settled, testing::AllOf(Ge(500), Lt(600)));
    EXPECT_EQ(race.GetRoundState(), RoundState::OverLost) << "the winning bot holds the goal now";
    // A score of 10 could not survive a second settling, so it shows that the flag set above stops
    // the later call.
    state.set_last_bot_scores(2, 10);
    At(state, config, TimeSpan::FromDays(3) + TimeSpan::FromMilliseconds(321)).UpdateBotScoresAtRaceEnd();
    EXPECT_EQ(state.last_bot_scores(2), 10) << "later calls change nothing";
}

// Outside a command the rules only read: the round of a race that the clock decided reads as decided, and its bots'
// end waits for a command, since any bot that moved there would move on no other copy of the player.
TEST_F(RaceModeRulesTest, AReadingMovesNoBotAndLeavesTheEndToACommand) {
    const game::RaceModeConfig config = Config(500, 100);
    game::RaceModeState state = Race(config);
    // Serves twice: to show that the refused calls wrote nothing, and as the unsettled race that
    // the twin starts from.
    const game::RaceModeState before = state;
    // Built without random streams, unlike the rules from `At`. That is what makes both moving
    // calls throw.
    RaceModeRules reading(state, &config, Me, Start + TimeSpan::FromDays(3));
    EXPECT_EQ(reading.GetRoundState(), RoundState::TimesUp);
    EXPECT_TRUE(reading.AwaitsEndScores());
    EXPECT_THROW(reading.UpdateBotScoresForTimePassed(), std::logic_error);
    EXPECT_THROW(reading.CalculateBotScores(10), std::logic_error);
    EXPECT_EQ(state.SerializeAsString(), before.SerializeAsString());

    // Two copies of the player whose streams stand alike settle the race alike.
    game::Player twin = _player;
    EXPECT_EQ(At(state, config, TimeSpan::FromDays(3)).GetRoundState(), RoundState::TimesUp);
    // `reading` looks at the same state, so it sees at once that the command settled the race.
    EXPECT_FALSE(reading.AwaitsEndScores());
    EXPECT_TRUE(_player.rng_state().contains(RaceModeRules::BotStream)) << "drawn from the player's race stream";
    game::RaceModeState twinRace = before;
    {
        const CommandDraws onTheTwin(twin);
        RandomManager twinStreams(twin);
        // Called for its effect on `twinRace`; the answer itself is not needed.
        RaceModeRules(twinRace, &config, Me, Start + TimeSpan::FromDays(3), &twinStreams).GetRoundState();
    }
    EXPECT_EQ(twinRace.SerializeAsString(), state.SerializeAsString());
}

} // namespace
} // namespace glimmer::test
