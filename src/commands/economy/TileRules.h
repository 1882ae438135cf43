#pragma once

#include "schema/collection_content.pb.h"

#include <optional>
#include <vector>

namespace glimmer {

class Player;

struct TileStyleEntry {
    int Etid;
    const game::TileStyleComponent& Style;
};

/// The styles of a set, in its order, without the entry that stands for the plain tile.
/// An id that names no style is logged and left out.
std::vector<TileStyleEntry> TileStylesOf(const Player& player, const game::TileSetComponent& tileSet);

/// From 1; nothing for a style that the player does not own.
std::optional<int> OwnedTileLevel(const Player& player, int styleEtid);

/// Whichever of the set's two requirement sets the player's experiment selects.
const game::RequirementSet& TileSetRequirements(const Player& player, const game::TileSetComponent& tileSet);

int TileUnlockCurrency(const game::TileStyleComponent& style, const game::TileSetComponent& tileSet);

/// The collection levels gained when a style reaches a tile level; unlocking reaches level 1. Where the tuning has no
/// entry, 0, with an error logged.
int CollectionLevelIncrease(const game::CollectionLevelTuningComponent& tuning, int tileLevel);

} // namespace glimmer
