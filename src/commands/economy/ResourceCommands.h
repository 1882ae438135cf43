#pragma once

#include "schema/player_command.pb.h"

#include <string>
#include <vector>

namespace glimmer {

/// Adds an amount of one resource, or takes it if negative. Fails rather than leave less than nothing.
namespace GrantResourceCommand {
/// The two texts are for analytics: where it happened, and what was got or given in exchange.
struct Args {
    int ResourceEtid = 0;
    /// Negative to spend.
    int Amount = 0;
    std::string Source;
    std::string ExchangedEtName;
};
game::PlayerCommand Create(const Args& args);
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
struct Args {
    int CurrencyDesiredEtid = 0;
    int CurrencyDesiredAmount = 0;
    int CurrencyToUseEtid = 0;
    std::string Source;
};
game::PlayerCommand Create(const Args& args);
} // namespace ResourceConversionCommand

} // namespace glimmer
