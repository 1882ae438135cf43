#pragma once

#include "schema/match_state.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What can be read off the state of a match. A state may come from another player's device, so an index or a player
// that it lacks makes these throw `std::out_of_range`, unless they say otherwise.
namespace glimmer {

using LetterSlotModifier = game::ZorbickLetterSlotModifier;

namespace SlotModifier {
inline constexpr auto None = game::ZorbickLetterSlotModifier_None;
inline constexpr auto DoubleLetter = game::ZorbickLetterSlotModifier_DoubleLetter;
inline constexpr auto TripleLetter = game::ZorbickLetterSlotModifier_TripleLetter;
inline constexpr auto DoubleWord = game::ZorbickLetterSlotModifier_DoubleWord;
inline constexpr auto TripleWord = game::ZorbickLetterSlotModifier_TripleWord;
} // namespace SlotModifier

/// The ids of the games that are played on the device, one of each kind at a time.
namespace LocalMatchIds {
inline constexpr auto DuelJourney = "duel_journey";
inline constexpr auto HighScoreEvent = "high_score_event";
inline constexpr auto TotalScoreEvent = "total_score_event";
inline constexpr auto TeamHighScoreEvent = "team_high_score_event";
} // namespace LocalMatchIds

inline constexpr auto DefaultMatchLocale = "en-US";

/// The slot of a skipped turn, or of a letter that is not on the board.
inline constexpr int NoWordSlot = -1;

std::string MatchLocaleOrDefault(std::string_view locale);

/// The first player with this id or, with `other`, the first with another one. Null when there is none.
const game::MatchGamePlayer* GetPlayer(const game::MatchGameState& state, int64_t playerId, bool other = false);
game::MatchGamePlayer* GetPlayer(game::MatchGameState& state, int64_t playerId, bool other = false);

// Null while that player has not joined.
const game::MatchGamePlayer* MyPlayer(const game::MatchGameState& state);
const game::MatchGamePlayer* OpponentPlayer(const game::MatchGameState& state);

const game::MatchGamePlayer& RequireMyPlayer(const game::MatchGameState& state);
const game::MatchGamePlayer& RequireOpponentPlayer(const game::MatchGameState& state);

// Null before the first such turn.
const game::MatchGameStateTurn* LastTurn(const game::MatchGameState& state);
const game::MatchGameStateTurn* LastPlayerTurn(const game::MatchGameState& state);

/// Skipped turns count.
int GetNumTurnsForPlayer(const game::MatchGameState& state, int64_t playerId);

int WordSlotCount(const game::MatchGameState& state);
int WordSlotLength(const game::MatchGameState& state, int wordSlotIndex);

/// The slot as this player sees it: the board's modifiers under the player's own boosters.
std::vector<LetterSlotModifier> GetUsedSlotModifiers(const game::MatchGameState& state, int wordSlotIndex,
                                                     const game::MatchGamePlayer& player);

/// A team's high-score game does not count.
bool IsEventMatch(const game::MatchGameState& state);
bool SkipProgressChest(const game::MatchGameState& state);

/// Whether both players have had a turn for every slot.
bool IsMatchComplete(const game::MatchGameState& state);

/// 0 for a draw.
int64_t GetWinningPlayer(const game::MatchGameState& state);

/// Whether every turn and booster lies on the board, so that nothing above can trip over an index.
bool IsWellFormed(const game::MatchGameState& state);

} // namespace glimmer
