/*
 * Turns the start, the bot's turns and the end of a match into analytics events. First-time
 * matches are split off early and counted under their own actions, and the others are told apart
 * by mode and by the hard-bot label. CountEnd also reads the win streak and the games played from
 * the player's record, so the result must be booked there before it is called.
 */
#include "game/MatchStats.h"

#include "base/GameState.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "common/ProtoContainers.h"
#include "common/Text.h"
#include "game/bots/BotTurnGenerator.h"
#include "game/rules/MatchState.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "services/matches/Match.h"

namespace glimmer::MatchStats {
namespace {

// Slot lengths are derived from the index: slot 0 holds 3 letters, slot 4 holds 7.
constexpr int FirstSlotLength = 3;

bool IsScoreEvent(const game::MatchGameState& state) {
    return state.high_score_event_id() > 0 || state.total_score_event_id() > 0;
}

// An event's id takes precedence over the match's own mode, and the high-score event over the
// total-score one.
std::string GameMode(const Match& match, const game::MatchGameState& state) {
    if (state.high_score_event_id() > 0) {
        return "high_score";
    }
    return state.total_score_event_id() > 0 ? "total_score" : match.ModeStatString();
}

const char* OpponentKind(const Match& match) {
    return match.IsBotMatch ? "bot" : "friend";
}

// A timeout outranks a concession. Conceding before any round was played counts as canceled.
const char* Disposition(const game::MatchCompletionPerformance& performance) {
    if (performance.timed_out()) {
        return "timed-out";
    }
    if (performance.did_concede()) {
        return performance.rounds_played() == 0 ? "canceled" : "conceded";
    }
    return "completed";
}

// Counts the local player's words only, in UTF-16 units. Words of 5 and 3 letters and a skipped
// turn make 8.
int LettersPlaced(const game::MatchGameState& state) {
    int letters = 0;
    for (const auto& turn : state.turns()) {
        if (turn.player_id() == GameState::Player->Id() && !turn.skipped_turn()) {
            letters += Utf16Length(turn.word());
        }
    }
    return letters;
}

// Only an exact hit counts: a streak of 5 is reported, one of 6 is not.
void CountWinStreakMilestone() {
    static const std::map<int, StatsAction> Milestones{{3, StatsAction::win_streak_3},
                                                       {5, StatsAction::win_streak_5},
                                                       {10, StatsAction::win_streak_10},
                                                       {20, StatsAction::win_streak_20},
                                                       {50, StatsAction::win_streak_50}};
    const int streak = GameState::Player->Record().player_stats().current_win_streak();
    if (const auto* milestone = FindOrNull(Milestones, streak)) {
        Attribution::LogNumberedEvent("win_streak_{}", streak);
        Stats::Count(*milestone);
    }
}

// The suffix numbers the event, not the games: 2 games log _02 and 4 games log _03.
void AttributeEarlyGames() {
    const int played = GameState::Player->Record().player_stats().games_played();
    if (played == 2) {
        Attribution::LogEventOnce(AdjustEvent::greatplay_early_ltv_02);
    } else if (played == 4) {
        Attribution::LogEventOnce(AdjustEvent::greatplay_early_ltv_03);
    }
}

} // namespace

void CountStart(const Match& match, const game::MatchGameState& state, const std::string& source) {
    if (state.is_ftue_match()) {
        // Any index but 0 is reported as game "2". Returning here keeps first-time matches out of
        // the ordinary start counts.
        Stats::Count(StatsAction::ftue_game_started, StatsProp::game, state.ftue_match_index() == 0 ? "1" : "2");
        return;
    }
    Stats::Count(state.hard_bot_match_etid() > 0 ? StatsAction::hard_labeled_game_started : StatsAction::game_started,
                 {{StatsProp::game_mode, GameMode(match, state)},
                  {StatsProp::opponent, OpponentKind(match)},
                  {StatsProp::game_id, match.UniqueId},
                  {StatsProp::trigger, source}});
}

void CountBotTurn(const Match& match, const game::MatchGameState& state, const BotTurn& turn) {
    Stats::Count(StatsAction::bot_turn, {{StatsProp::game_mode, match.Mode()},
                                         {StatsProp::game_id, match.UniqueId},
                                         {StatsProp::points_scored, turn.TurnScore},
                                         {StatsProp::round, GetNumTurnsForPlayer(state, match.OpponentId())},
                                         {StatsProp::word_slot_length, turn.WordSlotIndex + FirstSlotLength},
                                         {StatsProp::word_length, Utf16Length(turn.Word)},
                                         {StatsProp::delay, turn.BotTurnDelay}});
}

void CountEnd(const Match& match, const game::MatchGameState& state,
              const game::MatchCompletionPerformance& performance) {
    CountWinStreakMilestone();
    StatsProperties properties{{StatsProp::game_id, match.UniqueId},
                               {StatsProp::score, performance.total_score()},
                               {StatsProp::did_doriz, performance.did_zorbick()},
                               {StatsProp::letters_placed_correctly, LettersPlaced(state)}};
    // Works on the properties by reference, so it must run before they are moved into
    // Stats::Count.
    const auto addOutcome = [&] {
        properties[StatsProp::result] = ResultText(performance);
        properties[StatsProp::opponent_score] = RequireOpponentPlayer(state).score();
        properties[StatsProp::disposition] = Disposition(performance);
    };

    if (const auto* ftueTuning = GetFtueMatchTuning(state)) {
        if (!ftueTuning->is_solo()) {
            Attribution::LogEventOnce(AdjustEvent::greatplay_early_ltv);
        }
        addOutcome();
        // Numbered by whether the match is solo, whereas CountStart goes by the match index; the
        // two agree only while index 0 is the solo match.
        properties[StatsProp::game] = ftueTuning->is_solo() ? 1 : 2;
        Stats::Count(StatsAction::ftue_game_finished, std::move(properties));
        return;
    }
    AttributeEarlyGames();
    properties[StatsProp::game_mode] = GameMode(match, state);
    // Score events are reported without result, opponent or disposition, hence the exit before
    // addOutcome.
    if (IsScoreEvent(state)) {
        Stats::Count(StatsAction::game_finished, std::move(properties));
        return;
    }
    addOutcome();
    properties[StatsProp::opponent] = OpponentKind(match);
    Stats::Count(state.hard_bot_match_etid() > 0 ? StatsAction::hard_labeled_game_finished : StatsAction::game_finished,
                 std::move(properties));
}

const char* ResultText(const game::MatchCompletionPerformance& performance) {
    // A win is tested before a draw, and whatever is neither counts as a loss.
    return performance.did_win() ? "win" : performance.did_draw() ? "draw" : "lose";
}

} // namespace glimmer::MatchStats
