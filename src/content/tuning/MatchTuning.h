#pragma once

#include "schema/tuning_match.pb.h"

namespace glimmer {

class DateTime;
class Player;

/// The swaps that the board allows the active player now. Null when no entry applies.
const game::ZorbickRoundSwapTuning* SwapTuning(const game::ZorbickBoardComponent& board);

/// The wildcard tile, as it is tuned for the active player.
namespace JokerTileComponent {

inline constexpr int NoForcedJoker = -1;

/// It exists while the feature is locked, too.
const game::JokerTileComponent& GetComponent();
bool FeatureUnlocked();

/// Whether each turn is handed a joker, instead of the match's bag holding some: for the active player now, or for
/// the given player at the given time.
bool ShouldForceAddEarlyMatchJokers(const game::JokerTileComponent& joker);
bool ShouldForceAddEarlyMatchJokers(const game::JokerTileComponent& joker, const Player& player, DateTime now);

/// The player's stream from which a turn's joker swap is drawn.
inline constexpr char JokerSwapStream[] = "JokerSwap";

/// Draws the swap that brings a turn's joker: 1 or 2, or 0 for the rack that is dealt. Otherwise `NoForcedJoker`.
/// A rack is dealt inside a command, so the gates are the player's at the command's time, and the draw comes from the
/// player's own stream: the same player deals the same racks on every device, whatever else the game drew meanwhile.
int GetForceJokerOnSwapCount(const game::JokerTileComponent& joker, Player& player, DateTime now);

} // namespace JokerTileComponent
} // namespace glimmer
