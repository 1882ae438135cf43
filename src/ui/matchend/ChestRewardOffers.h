#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"

#include <functional>
#include <vector>

namespace game {
class Grant;
}

namespace glimmer {

/// What a feature opens of a chest's rewards once the player has seen them, before the chest goes on to its cards.
struct ChestRewardOpening {
    /// Opens what it holds among the reward lines shown, and answers whether it opened something: the lines are then
    /// put away.
    std::function<Task<bool>(std::vector<game::Grant> lines)> Open;
};

/// The chest overlay asks these in this order.
inline Offers<ChestRewardOpening> ChestRewardOpenings{"The chest overlay's openings of its rewards", {"AlbumPacks"}};

} // namespace glimmer
