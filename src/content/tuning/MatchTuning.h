#pragma once

#include "schema/tuning_match.pb.h"

namespace glimmer {

/// The swaps that the board allows the active player now. Null when no entry applies.
const game::ZorbickRoundSwapTuning* SwapTuning(const game::ZorbickBoardComponent& board);

/// The wildcard tile, as it is tuned for the active player.
namespace JokerTileComponent {

inline constexpr int NoForcedJoker = -1;

/// It exists while the feature is locked, too.
const game::JokerTileComponent& GetComponent();
bool FeatureUnlocked();

/// Whether each turn is handed a joker, instead of the match's bag holding some.
bool ShouldForceAddEarlyMatchJokers(const game::JokerTileComponent& joker);

/// Draws the swap that brings a turn's joker: 1 or 2, or 0 for the rack that is dealt. Otherwise `NoForcedJoker`.
int GetForceJokerOnSwapCount(const game::JokerTileComponent& joker);

} // namespace JokerTileComponent
} // namespace glimmer
