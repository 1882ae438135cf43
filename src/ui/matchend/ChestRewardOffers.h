#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"

#include <functional>
#include <vector>

namespace game {
class EntityTemplate;
class Grant;
} // namespace game

namespace glimmer {

class GameObject;

/// What a feature opens of a chest's rewards once the player has seen them, before the chest goes on to its cards.
struct ChestRewardOpening {
    /// Opens what it holds among the reward lines shown, and answers whether it opened something: the lines are then
    /// put away.
    std::function<Task<bool>(std::vector<game::Grant> lines)> Open;
};

/// The chest overlay asks these in this order.
inline Offers<ChestRewardOpening> ChestRewardOpenings{"The chest overlay's openings of its rewards", {"AlbumPacks"}};

/// What the chest overlay shows of the tiles it holds, drawn by the feature that collects them. The overlay keeps its
/// steps, its elements and their order; the offer draws a tile's view, which the overlay lays out and shows.
struct ChestTileShowing {
    /// Draws the parts of one tile (a grant of its parts) into its view among the chest's parts, as they were before.
    std::function<void(GameObject& view, const game::Grant& parts)> RenderParts;
    /// Fills the parts of a view drawn by `RenderParts` up to what the chest added.
    std::function<Task<>(GameObject& view, float seconds)> FillParts;
    /// The parts have been seen: what the tiles they completed add to the collection, shown.
    std::function<Task<>(std::vector<game::Grant> parts, bool isSystemDialog)> PartsSeen;
    /// Draws a tile of the set into its view among the tiles on offer. A tap on it ends the offer, once the tile has
    /// been seen, through `done`.
    std::function<void(GameObject& view, int tile, const game::EntityTemplate& tileSet, std::function<void()> done)>
        RenderOffer;
    /// The tiles on offer have come, for the chest's tile currency.
    std::function<void(int currency)> OffersShown;
};

/// The chest overlay shows tiles, their parts and its offers of tiles only where a feature draws them.
inline Offers<ChestTileShowing> ChestTileShowings{"The chest overlay's tiles", {"TileCollection"}};

/// Whether a tap on the chest's meter opens its help before the help has been seen: while a lesson runs, say.
inline Offers<std::function<bool()>> ChestHelpPrompts{"The chest meter's help", {"Tutorial"}};

} // namespace glimmer
