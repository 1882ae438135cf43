#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/rules/MatchState.h"

#include <string>

// How turns change the state of a match. Callers work on a copy, and keep it once the turn has been stored.
namespace glimmer {

struct PlayedWord {
    int WordSlotIndex = NoWordSlot;
    /// Without the bonus.
    int TurnScore = 0;
    std::string Word;
};

/// How far a player has come towards the bonus for filling every slot to its last letter.
struct ZorbickProgress {
    bool IsPossible = false;
    /// The full-length words played before the first turn that spoiled it.
    int NumZorbickTurns = 0;
};

ZorbickProgress GetZorbickProgress(const game::MatchGameState& state, int64_t playerId);
bool IsZorbickPossible(const game::MatchGameState& state, int64_t playerId);
bool DidZorbick(const game::MatchGameState& state, int64_t playerId);
/// The bonus in the player's score: the amount of the day that the set was completed on, which a later day's may
/// differ from. 0 for a player who did not complete it.
int EarnedZorbickBonus(const game::MatchGameState& state, int64_t playerId);

/// The bonus that the word would earn the player: 0 unless it fills their last slot and completes the set.
int GetZorbickBonusForWord(const game::MatchGameState& state, int64_t playerId, const PlayedWord& word);

/// As `IsMatchComplete`, but a match that is played alone ends when the local player has had a turn for every slot.
bool IsMatchOver(const game::MatchGameState& state);

/// Whether the opponent is next after the local player's turn. Turns go A, BB, AA, BB, AA, B.
bool ShouldPassTurn(const game::MatchGameState& state);

// These only change the state: they append the turn, and add its points and any bonus to the mover's score.
void RecordPlayerTurn(game::MatchGameState& state, const PlayedWord& word);
void RecordSkippedTurn(game::MatchGameState& state);
void SubmitBotTurn(game::MatchGameState& state, const PlayedWord& word, const std::string& botDebugText = {});

/// Books the local player's turns in their own record: statistics, chest progress and the next rack, and with the turn
/// that earns the bonus for filling every slot the gems of its day (`GetZorbickBonusGemsAt`), so that a save
/// holds the turn and its gems or neither. A turn that has been booked is not booked again. Gives the state with the
/// player's new place in the letters.
Task<game::MatchGameState> EndPlayerTurns(game::MatchGameState state);

/// Raised as a turn's booking has paid the gems of the bonus, with the match's id and the gems, before a frame shows
/// the new balance: a screen that flies them in leaves them out of its counter until they land.
inline Event<std::string, int> ZorbickBonusGemsBooked;

// Record the local player's turn, end it, and give the state after it.
Task<game::MatchGameState> SubmitTurn(game::MatchGameState state, PlayedWord word, bool logTurnEnd = true);
Task<game::MatchGameState> SkipTurn(game::MatchGameState state);

} // namespace glimmer
