/*
 * Appends turns to a match state and works out from the recorded turns who has earned the bonus
 * for full-length words, whether the match is over and whose turn comes next. Played words go
 * through one path that adds their points and any bonus to the mover's score, while a skip only
 * appends a turn. Turns store their score without the bonus, so the bonus is later recovered as
 * the difference between the player's score and their turns.
 */
#include "game/rules/TurnRules.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"

namespace glimmer {
namespace {

game::MatchGameStateTurn& AppendTurn(game::MatchGameState& state, int64_t moverId, const PlayedWord& word) {
    const int roundNumber = GetNumTurnsForPlayer(state, moverId) + 1;
    auto& turn = *state.add_turns();
    turn.set_player_id(moverId);
    turn.set_score(word.TurnScore);
    *turn.mutable_played_at() = ToTimestamp(GameTime::Now());
    turn.set_word(word.Word);
    turn.set_word_slot_index(word.WordSlotIndex);
    turn.set_round_number(roundNumber);
    return turn;
}

game::MatchGameStateTurn& PlayWord(game::MatchGameState& state, int64_t moverId, const PlayedWord& word) {
    // The bonus has to be worked out before the turn is appended: it expects one full word fewer
    // than there are slots, and this word would already be counted afterwards.
    const int points = WrappingAdd(word.TurnScore, GetZorbickBonusForWord(state, moverId, word));
    auto& mover = *GetPlayer(state, moverId);
    mover.set_score(WrappingAdd(mover.score(), points));
    return AppendTurn(state, moverId, word);
}

} // namespace

ZorbickProgress GetZorbickProgress(const game::MatchGameState& state, int64_t playerId) {
    if (IsSoloMatch(state) || !Feature::IsUnlocked(KnownETs::FeatureZorbickBonus)) {
        return {};
    }
    int fullWords = 0;
    for (const auto& turn : state.turns()) {
        if (turn.player_id() != playerId) {
            continue;
        }
        if (turn.skipped_turn() || Utf16Length(turn.word()) < WordSlotLength(state, turn.word_slot_index())) {
            // The first skipped or short turn freezes the count: full, short, full gives 1, and
            // the set stays out of reach.
            return {.IsPossible = false, .NumZorbickTurns = fullWords};
        }
        ++fullWords;
    }
    return {.IsPossible = true, .NumZorbickTurns = fullWords};
}

bool IsZorbickPossible(const game::MatchGameState& state, int64_t playerId) {
    return GetZorbickProgress(state, playerId).IsPossible;
}

bool DidZorbick(const game::MatchGameState& state, int64_t playerId) {
    return GetZorbickProgress(state, playerId).NumZorbickTurns == WordSlotCount(state);
}

int EarnedZorbickBonus(const game::MatchGameState& state, int64_t playerId) {
    const game::MatchGamePlayer* player = GetPlayer(state, playerId);
    if (!player || !DidZorbick(state, playerId)) {
        return 0;
    }
    int turnPoints = 0;
    for (const auto& turn : state.turns()) {
        turnPoints = turn.player_id() == playerId ? WrappingAdd(turnPoints, turn.score()) : turnPoints;
    }
    // With a score of 130 and turns of 40 and 55, the bonus is 35. A score below the sum of the
    // turns gives 0.
    return std::max(0, player->score() - turnPoints);
}

int GetZorbickBonusForWord(const game::MatchGameState& state, int64_t playerId, const PlayedWord& word) {
    if (Utf16Length(word.Word) < WordSlotLength(state, word.WordSlotIndex)) {
        return 0;
    }
    const ZorbickProgress progress = GetZorbickProgress(state, playerId);
    const bool completesSet = progress.IsPossible && progress.NumZorbickTurns == WordSlotCount(state) - 1;
    return completesSet ? GetZorbickBonusAmount(state) : 0;
}

bool IsMatchOver(const game::MatchGameState& state) {
    if (IsSoloMatch(state)) {
        return GetNumTurnsForPlayer(state, GameState::Player->Id()) >= WordSlotCount(state);
    }
    return IsMatchComplete(state);
}

bool ShouldPassTurn(const game::MatchGameState& state) {
    if (IsSoloMatch(state)) {
        return false;
    }
    const auto* opponent = OpponentPlayer(state);
    // With the local player first, 1 turn against 0 passes; at 2 against 2 they play again, and 3
    // against 2 passes.
    return IsMatchComplete(state) || !opponent ||
           GetNumTurnsForPlayer(state, GameState::Player->Id()) > GetNumTurnsForPlayer(state, opponent->player_id());
}

void RecordPlayerTurn(game::MatchGameState& state, const PlayedWord& word) {
    PlayWord(state, RequireMyPlayer(state).player_id(), word);
}

void RecordSkippedTurn(game::MatchGameState& state) {
    // The default word has no slot, no text and 0 points, so the mover's score stays as it is.
    AppendTurn(state, RequireMyPlayer(state).player_id(), {}).set_skipped_turn(true);
}

void SubmitBotTurn(game::MatchGameState& state, const PlayedWord& word, const std::string& botDebugText) {
    const int lettersDrawn = GetBoardComponent(state.board_etid()).letter_stage_count();
    const int64_t botId = RequireOpponentPlayer(state).player_id();
    PlayWord(state, botId, word).set_debug_bot_turn_text(botDebugText);
    auto& bot = *GetPlayer(state, botId);
    // The bot's place in the letters advances here by the board's stage count, whatever the length
    // of its word.
    bot.set_letter_index(WrappingAdd(bot.letter_index(), lettersDrawn));
}

} // namespace glimmer
