/*
 * Folds finished turns and matches into running figures. RecordTurn serves turns, while
 * UpdateStats and UpdateDailyLeaderboardStats serve resolved matches. A mean is stored with the
 * count of values behind it, so it must be extended before that count goes up. The recent bests
 * are stored with the number of the turn or match that set them, which lets an old best expire,
 * and match scores are also totalled by day.
 */
#include "commands/match/Statistics.h"

#include "commands/match/MatchCommands.h"
#include "common/Containers.h"

namespace glimmer {
namespace {

// A best result gives way, to whatever comes next, after this many others.
constexpr int BestTurnLifetime = 100;
constexpr int HighScoreLifetime = 20;

constexpr int DaysOfHistory = 8;

/// The mean of `count` values whose mean was `mean`, and one more.
int ExtendMean(int mean, int count, int value) {
    // A mean of 10 over 3 values and a new 18 give 30 + 18 = 48, and 48 / 4 = 12. With a count of
    // 0 the result is the value itself.
    const int sum = WrappingAdd(value, WrappingMultiply(mean, count));
    return RoundToInt(static_cast<float>(sum) / static_cast<float>(count + 1));
}

void RecordRecentTurn(game::DailyLeaderboardState& history, int score) {
    const int turns = history.player_history_turns_recorded() + 1;
    history.set_player_history_turns_recorded(turns);
    // A tie also renews the best's age. A best set at turn 5 stands through turn 105 unless
    // matched, and turn 106 replaces it with any score.
    if (score >= history.player_history_best_turn() ||
        turns - history.player_history_best_turn_recorded_at() > BestTurnLifetime) {
        history.set_player_history_best_turn(score);
        history.set_player_history_best_turn_recorded_at(turns);
    }
}

void CountModifiers(game::PlayerStatistics& stats, const game::MatchPlayerTurnEndCommand& turn) {
    stats.set_double_letter_played(stats.double_letter_played() + turn.double_letter_played());
    stats.set_triple_letter_played(stats.triple_letter_played() + turn.triple_letter_played());
    stats.set_double_word_played(stats.double_word_played() + turn.double_word_played());
    stats.set_triple_word_played(stats.triple_word_played() + turn.triple_word_played());
}

void UpdateRoundAverage(game::PlayerStatistics& stats, int roundIndex, int score) {
    if (roundIndex >= stats.average_score_by_round_index_size()) {
        // Both lists grow together, so an index names the same round in each.
        stats.add_average_score_by_round_index(score);
        stats.add_total_rounds_by_index(1);
        return;
    }
    int& average = At(*stats.mutable_average_score_by_round_index(), roundIndex);
    int& total = At(*stats.mutable_total_rounds_by_index(), roundIndex);
    average = ExtendMean(average, total, score);
    ++total;
}

void RecordWin(game::PlayerStatistics& stats, const game::ResolvedMatchCommand& match) {
    if (match.is_bot_match()) {
        stats.set_bot_games_won(stats.bot_games_won() + 1);
    }
    stats.set_games_won(stats.games_won() + 1);
    stats.set_current_win_streak(stats.current_win_streak() + 1);
    stats.set_highest_win_streak(std::max(stats.highest_win_streak(), stats.current_win_streak()));
    AddOrIncrement(*stats.mutable_opponent_wins(), match.opponent_id(), 1);
}

void RecordLoss(game::PlayerStatistics& stats, const game::ResolvedMatchCommand& match) {
    // Saved before the reset below. A second loss in a row stores 0 here.
    stats.set_prev_win_streak(stats.current_win_streak());
    stats.set_current_win_streak(0);
    stats.set_games_lost(stats.games_lost() + 1);
    AddOrIncrement(*stats.mutable_opponent_losses(), match.opponent_id(), 1);
}

void AddToDayTotal(google::protobuf::Map<int, int>& totals, int today, int score) {
    AddOrIncrement(totals, today, score);
    // Nothing is dropped until eight days are held, so an old day can stay after a gap in play.
    if (totals.size() < DaysOfHistory) {
        return;
    }
    for (const int day : SortedKeys(totals)) {
        // On day 100, day 92 and earlier go, and days 93 to 100 stay.
        if (today - day >= DaysOfHistory) {
            totals.erase(day);
        }
    }
}

} // namespace

void CountTurn(game::Player& record) {
    record.set_daily_turns_completed(record.daily_turns_completed() + 1);
    record.set_turns_completed(record.turns_completed() + 1);
}

void RecordTurn(game::Player& record, const game::MatchPlayerTurnEndCommand& turn, int roundIndex) {
    CountTurn(record);
    RecordRecentTurn(*record.mutable_daily_leaderboard_state(), turn.turn_score());

    game::PlayerStatistics& stats = *record.mutable_player_stats();
    CountModifiers(stats, turn);
    // Event games count toward the turn totals, the recent best and the modifiers, but leave the
    // lifetime best and the round averages alone.
    if (turn.is_event_game()) {
        return;
    }
    // A tie keeps the earlier word.
    if (turn.turn_score() > stats.best_turn()) {
        stats.set_best_turn(turn.turn_score());
        stats.set_best_turn_word(turn.turn_word());
    }
    UpdateRoundAverage(stats, roundIndex, turn.turn_score());
}

void UpdateStats(game::PlayerStatistics& stats, const game::ResolvedMatchCommand& match) {
    const game::MatchCompletionPerformance& performance = match.player_performance();
    // Needs games_played as it stood before this match, so it comes ahead of the increment below.
    stats.set_average_score(ExtendMean(stats.average_score(), stats.games_played(), performance.total_score()));
    stats.set_highest_score(std::max(stats.highest_score(), performance.total_score()));
    stats.set_games_played(stats.games_played() + 1);
    if (match.is_bot_match()) {
        stats.set_bot_games_played(stats.bot_games_played() + 1);
    }
    if (performance.did_zorbick()) {
        stats.set_num_zorbicks(stats.num_zorbicks() + 1);
    }
    if (performance.did_win()) {
        RecordWin(stats, match);
    } else if (!performance.did_draw()) {
        // A draw is counted as a game played but leaves the win and loss counts and the streak
        // alone.
        RecordLoss(stats, match);
    }
}

void UpdateDailyLeaderboardStats(game::DailyLeaderboardState& history, int totalScore, DateTime commandTime) {
    const int scores = history.player_history_scores_recorded() + 1;
    history.set_player_history_scores_recorded(scores);
    // A high score from match 3 stands through match 23 unless equalled, and match 24 replaces it.
    if (totalScore >= history.player_history_high_score() ||
        scores - history.player_history_high_score_recorded_at() > HighScoreLifetime) {
        history.set_player_history_high_score(totalScore);
        history.set_player_history_high_score_recorded_at(scores);
    }
    const int today = (commandTime - ResolvedMatchCommand::DayIndexEpoch).Days();
    AddToDayTotal(*history.mutable_player_history_total_score_by_day_index(), today, totalScore);
}

} // namespace glimmer
