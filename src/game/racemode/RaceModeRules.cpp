/*
 * Judges a race between one player and a set of bots from a stored record, a configuration and one
 * fixed moment, and moves the bots' scores. Reading the round runs a chain of tests in JudgeRound;
 * when the clock decided the outcome, GetRoundState goes on to settle the bots' final scores. The
 * three functions that move bots copy the padded score list, change the copy and assign the whole
 * list back to the record. Which bot is to win and how strong each one is follow from the bot ids,
 * so they stay fixed through a race, while the amounts come from generators seeded by the player's
 * stream.
 */
#include "game/racemode/RaceModeRules.h"

#include "common/ExactMath.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "player/RandomManager.h"

#include <stdexcept>

namespace glimmer {
namespace {

using BotDifficulty = RaceModeRules::BotDifficulty;

// The lowest and highest share of the player's turn that a bot may gain from it.
struct TurnFractions {
    float Low = 0;
    float High = 0;
};

// A turn of 20 points lets a Medium bot gain 10 to 14. The top shares of Extreme exceed 1, so such
// a bot can gain more than the player just did, even in a race the player may win.
TurnFractions FractionsOf(BotDifficulty difficulty, bool shouldPlayerWin) {
    switch (difficulty) {
    case BotDifficulty::Easy:
        return {0.3F, 0.5F};
    case BotDifficulty::Medium:
        return {0.5F, 0.7F};
    case BotDifficulty::Hard:
        return {0.7F, 1.0F};
    case BotDifficulty::Extreme:
        return shouldPlayerWin ? TurnFractions{0.8F, 1.2F} : TurnFractions{0.9F, 1.3F};
    }
    // Zero shares, for a value outside the enum, make the gain 0.
    return {};
}

} // namespace

// The record is held by reference and the configuration and streams by plain pointer, so all of
// them must outlive this object. The moment is fixed here, which makes the answers of one object
// agree on the time.
RaceModeRules::RaceModeRules(game::RaceModeState& state, const game::RaceModeConfig* config, std::int64_t playerId,
                             DateTime now, RandomManager* draws)
    : _state(state), _config(config), _playerId(playerId), _now(now), _draws(draws) {}

DateTime RaceModeRules::StartedAt() const {
    return ToDateTime(_state.started_at());
}

DateTime RaceModeRules::EndsAt() const {
    return ToDateTime(_state.ends_at());
}

// The id 0 for a surplus score leads GetBotDifficulty to Easy, as 0 % 4 is 0.
std::int64_t RaceModeRules::BotIdAt(int index) const {
    return index < _state.bot_ids_size() ? _state.bot_ids(index) : 0;
}

Random RaceModeRules::Generator() const {
    if (!_draws) {
        throw std::logic_error("The race's bots move only in a command, by the player's draws");
    }
    // One roll leaves the stream per call, however many numbers the generator then yields. Adding,
    // dropping or reordering calls to this function therefore shifts the bots' later moves.
    return Random(static_cast<std::int32_t>(_draws->RollRaw(BotStream)));
}

RaceModeRules::RoundState RaceModeRules::GetRoundState() {
    bool byTheClock = false;
    const RoundState round = JudgeRound(byTheClock);
    // A reading outside a command leaves the settling to the next command that reads the round.
    if (byTheClock && _draws) {
        // The round was judged before this settles the scores. A call may thus return TimesUp, and
        // the next one OverLost because the winning bot now stands at the goal.
        UpdateBotScoresAtRaceEnd();
    }
    return round;
}

bool RaceModeRules::AwaitsEndScores() const {
    bool byTheClock = false;
    JudgeRound(byTheClock);
    return byTheClock && !_state.calculated_bot_end_scores();
}

// The first test that holds decides, so their order is the rule. Goals reached come before the
// clock: a player who holds the goal has won even when the end has passed. Only the last two
// outcomes set the flag, since only they leave bot scores to settle.
RaceModeRules::RoundState RaceModeRules::JudgeRound(bool& byTheClock) const {
    byTheClock = false;
    if (!_state.has_started_at() || !_state.has_ends_at()) {
        return RoundState::NotStarted;
    }
    if ((_now - EndsAt()).TotalDays() > ForgottenAfterDays) {
        return RoundState::NotStarted;
    }
    // A bot holding the goal beats a player who holds it too.
    if (CheckIfBotWon()) {
        return RoundState::OverLost;
    }
    const int goal = GetGoalScore();
    // A race without a tier has a goal of 0, which a player on 0 points would meet at once; hence
    // the lower bound.
    if (goal >= 1 && _state.score() >= goal) {
        return RoundState::OverWon;
    }
    // Tested before the bots' winning time, because a moment past the end is normally past that
    // time too.
    if (_now >= EndsAt()) {
        byTheClock = true;
        return RoundState::TimesUp;
    }
    if (_now >= GetBotWinsAt()) {
        byTheClock = true;
        return RoundState::OverLost;
    }
    return RoundState::Active;
}

// Without tiers the range test fails for any index and 0 comes back, though no tier stands there.
// GetTier therefore checks for an empty list before it uses the index.
int RaceModeRules::GetTierIndex() const {
    const int count = _config ? _config->tiers_size() : 0;
    const int index = _state.tier_index();
    return index >= 0 && index < count ? index : 0;
}

const game::RaceModeTier* RaceModeRules::GetTier() const {
    if (!_config || _config->tiers().empty()) {
        return nullptr;
    }
    // Points into the configuration, so it is valid only as long as that is.
    return &_config->tiers(GetTierIndex());
}

int RaceModeRules::GetGoalScore() const {
    const game::RaceModeTier* tier = GetTier();
    return tier ? tier->goal() : 0;
}

int RaceModeRules::GetBotScoreRange() const {
    const game::RaceModeTier* tier = GetTier();
    return tier ? tier->bot_score_range() : 0;
}

int RaceModeRules::GetPlayerWinChance() const {
    const game::RaceModeTier* tier = GetTier();
    return tier ? tier->player_win_chance() : 0;
}

std::vector<game::Grant> RaceModeRules::GetRewards() const {
    const game::RaceModeTier* tier = GetTier();
    return tier ? std::vector<game::Grant>(tier->rewards().begin(), tier->rewards().end()) : std::vector<game::Grant>();
}

std::vector<int> RaceModeRules::GetBotScores() const {
    std::vector<int> scores(_state.last_bot_scores().begin(), _state.last_bot_scores().end());
    // The list is lengthened but not cut, so an index below the number of bot ids is valid in the
    // result, which the at() calls in GetScore and GetCurrentRank rely on.
    if (std::ssize(scores) < _state.bot_ids_size()) {
        scores.resize(static_cast<size_t>(_state.bot_ids_size()), 0);
    }
    return scores;
}

int RaceModeRules::GetScore(std::int64_t playerId) const {
    if (playerId == _playerId) {
        return _state.score();
    }
    if (playerId <= 0) {
        return 0;
    }
    const auto found = std::ranges::find(_state.bot_ids(), playerId);
    if (found == _state.bot_ids().end()) {
        return 0;
    }
    return GetBotScores().at(static_cast<size_t>(found - _state.bot_ids().begin()));
}

int RaceModeRules::GetCurrentRank(std::int64_t playerId) const {
    if (playerId == 0) {
        return -1;
    }
    // The player goes in first, and the stable sort keeps that order on a tie. With the player on
    // 50 and two bots on 70 and 50, the ranks are 1 for the player, 0 and 2 for the bots.
    std::vector<std::pair<std::int64_t, int>> racers{{_playerId, _state.score()}};
    const std::vector<int> botScores = GetBotScores();
    for (int bot = 0; bot < _state.bot_ids_size(); ++bot) {
        racers.emplace_back(_state.bot_ids(bot), botScores.at(static_cast<size_t>(bot)));
    }
    // Among equal scores the player comes first.
    std::ranges::stable_sort(racers, std::greater<>(), &std::pair<std::int64_t, int>::second);
    const auto found = std::ranges::find(racers, playerId, &std::pair<std::int64_t, int>::first);
    return found == racers.end() ? -1 : static_cast<int>(found - racers.begin());
}

int RaceModeRules::RoundRandomizer() const {
    return _state.bot_ids().empty() ? 1 : WrapToInt(_state.bot_ids(0));
}

int RaceModeRules::GetWinningBotIndex() const {
    // Without bots no bot wins.
    if (_state.bot_ids().empty()) {
        return -1;
    }
    // The remainder keeps the sign of the randomizer. With 4 bots, 10 picks bot 2 and -7 gives -3,
    // so no bot; -8 gives 0 and still picks bot 0.
    const int winner = RoundRandomizer() % _state.bot_ids_size();
    return winner >= 0 ? winner : -1;
}

// Counted from the start by the configured duration, not back from the stored end. A duration of
// 7200 seconds puts it 5400 seconds after the start.
DateTime RaceModeRules::GetBotWinsAt() const {
    return StartedAt() + TimeSpan::FromSeconds(RoundDurationSeconds() - BotWinsBeforeEndSeconds);
}

RaceModeRules::BotDifficulty RaceModeRules::GetBotDifficulty(std::int64_t botId, int botIndex) const {
    if (botIndex == GetWinningBotIndex()) {
        return BotDifficulty::Extreme;
    }
    const auto difficulty = static_cast<int>(botId % 4);
    // A remainder of 3 would cast to Extreme, which is kept for the winning bot, so it reads as
    // Hard.
    return difficulty == 3 ? BotDifficulty::Hard : static_cast<BotDifficulty>(difficulty);
}

float RaceModeRules::GetBotScoreMultiplier(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy:
        return 0.4F;
    case BotDifficulty::Medium:
        return 0.6F;
    case BotDifficulty::Hard:
        return 0.8F;
    case BotDifficulty::Extreme:
        return 1.0F;
    }
    return 1.0F;
}

int RaceModeRules::GetBotTurnScore(BotDifficulty difficulty, int playerTurnScore, int botCurrentScore,
                                   Random& rand) const {
    const TurnFractions fractions = FractionsOf(difficulty, _state.should_player_win());
    const auto turn = static_cast<float>(playerTurnScore);
    // Next leaves out its upper bound, so the + 1 lets the high share itself be drawn.
    const int gain = rand.Next(CeilToInt(fractions.Low * turn), CeilToInt(fractions.High * turn) + 1);
    // The comparison uses the score stored as previous, not the current one. With 60 there, a bot
    // on 80 and a drawn gain of 12, the bot gets 60 / 80 * 12 = 9. Two scores of 0 leave here too,
    // before the division.
    if (_state.prev_score() >= botCurrentScore) {
        return gain;
    }
    // A bot ahead of the player gains less, the further ahead it is.
    return FloorToInt(static_cast<float>(_state.prev_score()) / static_cast<float>(botCurrentScore) *
                      static_cast<float>(gain));
}

void RaceModeRules::UpdateBotScoresForTimePassed() {
    // Leaving this early takes no roll from the stream.
    if (_now < StartedAt() + TimeSpan::FromSeconds(TimeProgressStartsAfterSeconds)) {
        return;
    }
    std::vector<int> scores = GetBotScores();
    const int goal = GetGoalScore();
    const int range = GetBotScoreRange();
    Random random = Generator();
    const auto elapsed = static_cast<float>((_now - StartedAt()).TotalSeconds());
    const auto pacedFor = static_cast<float>((GetBotWinsAt() - StartedAt()).TotalSeconds());
    // The pace runs from the start to the bots' winning time. In a round of half an hour the two meet, and any time
    // after the start is the whole pace; in a shorter one the winning time lies before the start, the share comes out
    // below nothing and is held there, so that time moves no bot.
    float progress = 0.0F;
    if (pacedFor > 0) {
        progress = std::clamp(elapsed / pacedFor, 0.0F, 1.0F);
    } else if (pacedFor == 0) {
        progress = 1.0F;
    }
    // With a goal of 500, a range of 100 and half the pace gone, the target is 200 and the draw
    // falls between 150 and 249. A Hard bot that draws 240 is paced at 192.
    const int target = TruncateToInt(progress * static_cast<float>(goal - range));
    const int low = target - range / 2;
    const int high = target + range / 2;
    for (int bot = 0; bot < std::ssize(scores); ++bot) {
        int& score = scores[static_cast<size_t>(bot)];
        // A bot at or past the target is skipped without a draw, so the numbers the later bots get
        // depend on the scores before them.
        if (score >= target) {
            continue;
        }
        const int drawn = random.Next(low, high);
        const float multiplier = GetBotScoreMultiplier(GetBotDifficulty(BotIdAt(bot), bot));
        int paced = FloorToInt(multiplier * static_cast<float>(drawn));
        if (paced >= goal) {
            // Draws again from the range just under the goal, whose upper bound is left out, so
            // the new value stays short of the goal.
            paced = random.Next(goal - range, goal);
        }
        score = std::max(score, paced);
    }
    _state.mutable_last_bot_scores()->Assign(scores.begin(), scores.end());
}

void RaceModeRules::CalculateBotScores(int playerTurnScore) {
    // Must run before the scores are copied: it writes to the record, and the assignment at the
    // end would undo its moves if the copy were older.
    UpdateBotScoresForTimePassed();
    std::vector<int> scores = GetBotScores();
    const int winner = GetWinningBotIndex();
    const int goal = GetGoalScore();
    const int range = GetBotScoreRange();
    Random random = Generator();
    for (int bot = 0; bot < std::ssize(scores); ++bot) {
        int& score = scores[static_cast<size_t>(bot)];
        const int gain = GetBotTurnScore(GetBotDifficulty(BotIdAt(bot), bot), playerTurnScore, score, random);
        const int next = score + gain;
        // A player who may win is never overtaken at the goal.
        if (next < goal || !_state.should_player_win()) {
            score = next;
        }
        // Once the player is within the range of the goal, the winning bot's own gain is replaced
        // by a draw at or above the goal. With a goal of 500 and a range of 100, a player on 420
        // meets a bot on 500 to 599, and a player on 530 one on 580 to 629.
        if (_state.score() >= goal - range && !_state.should_player_win() && bot == winner) {
            const int min = _state.score() >= goal ? _state.score() + range / 2 : goal;
            const int max = std::max(_state.score(), goal) + range;
            score = random.Next(min, max);
        }
    }
    _state.mutable_last_bot_scores()->Assign(scores.begin(), scores.end());
}

void RaceModeRules::UpdateBotScoresAtRaceEnd() {
    if (_state.calculated_bot_end_scores()) {
        return;
    }
    UpdateBotScoresForTimePassed();
    std::vector<int> scores = GetBotScores();
    const int winner = GetWinningBotIndex();
    const int goal = GetGoalScore();
    // Whether the player may win is not asked here; CheckIfBotWon is what keeps such a bot from
    // deciding the race.
    if (winner >= 0 && winner < std::ssize(scores) && scores[static_cast<size_t>(winner)] < goal) {
        Random random = Generator();
        scores[static_cast<size_t>(winner)] = random.Next(goal, goal + GetBotScoreRange());
    }
    _state.mutable_last_bot_scores()->Assign(scores.begin(), scores.end());
    // Set last, also when no bot had to be moved, so an exception from a draw leaves the race
    // still to be settled.
    _state.set_calculated_bot_end_scores(true);
}

// Reads the stored list without padding, so bots that have no score yet cannot win.
bool RaceModeRules::CheckIfBotWon() const {
    if (_state.should_player_win()) {
        return false;
    }
    const int goal = GetGoalScore();
    return std::ranges::any_of(_state.last_bot_scores(), [goal](int score) { return score >= goal; });
}

} // namespace glimmer
