#pragma once

#include "engine/core/Task.h"

#include <optional>

// What the views of the collection share. A style is named by its template id; `NULL_ETID` is the plain tile.

namespace game {
class TileSetComponent;
class TileStyleComponent;
} // namespace game

namespace glimmer {

class GameLetter;

/// The step that takes an owned style to its next level.
struct TileUpgradeOffer {
    int UpgradeCurrencyCost = 0;
    /// Nothing when the step does not ask for the set's currency.
    std::optional<int> SetCurrencyCost;
    int CollectionLevelIncrease = 0;
    bool IsAffordable = false;
};

/// Nothing for a style that is not owned, cannot be upgraded or has reached its last level.
std::optional<TileUpgradeOffer> NextTileUpgrade(int tileEtid, const game::TileSetComponent& tileSet);

/// Empty for the plain tile and for an unknown id.
const game::TileStyleComponent& TileStyleOf(int tileEtid);
bool CanAffordResource(int resourceEtid, int cost);
/// The plain tile, and every style that the player owns.
bool CanEquipTile(int tileEtid);
bool IsTileEquipped(int tileEtid);
int CollectedTileParts(int tileEtid);
/// Whether styles are collected in parts instead of being bought.
bool TilesComeInParts();

/// Draws a sample letter in the style, at the given level, or else at the player's level of it.
void RenderSampleTile(GameLetter& tile, int tileEtid, std::optional<int> level = std::nullopt);

/// Puts the style on, and tells the other players and every tile on screen.
Task<> EquipTile(int tileEtid);
/// Tells the other players and every tile on screen of a style that a command has put on and the device has saved.
void TellOfEquippedTile(int tileEtid);

} // namespace glimmer
