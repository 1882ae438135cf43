#pragma once

#include "schema/player_command.pb.h"

#include <string>
#include <vector>

namespace glimmer {

/// Adds an amount of one resource, or takes it if negative. Fails rather than leave less than nothing.
namespace GrantResourceCommand {
/// The two texts are for analytics: where it happened, and what was got or given in exchange.
game::PlayerCommand Create(int resourceEtid, int amount, const std::string& source,
                           const std::string& exchangedEtName = {});
} // namespace GrantResourceCommand

/// Counts a video that paid gems against the cap of the day, which ends at midnight UTC.
namespace IncrementRvGemCommand {
game::PlayerCommand Create();
}

/// Books the units that have come due, and starts the timer of a resource that has none.
namespace RegenerateResourcesCommand {
game::PlayerCommand Create(const std::vector<int>& resources);
}

/// Buys one resource with another, at the price that `Player::GetResourceOffer` names.
namespace ResourceConversionCommand {
game::PlayerCommand Create(int currencyDesiredEtid, int currencyDesiredAmount, const std::string& source,
                           int currencyToUseEtid);
}

} // namespace glimmer
