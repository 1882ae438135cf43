#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>
#include <string>

namespace glimmer {

/// Buys one currency item of a shop: charges its price and grants its contents. Items sold for real money are
/// granted by the store instead.
namespace PurchaseShopItemCommand {
struct Args {
    std::string ShopItemId;
    /// The shop template in which the item is looked up by its id, among every item of its sources.
    int ShopId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PurchaseShopItemCommand

/// Opens one of the shop's chests, or books a spin of the shop's prize wheel. A video that pays for it has been
/// watched before. The video chest keeps its cool-down itself, whatever a view showed: a claim while it runs (from a
/// second shop view, or a reward delivered again) opens nothing and answers without grants.
namespace ShopChestCommand {
struct Args {
    bool IsRv = false;
    bool IsRoulette = false;
};
game::PlayerCommand Create(const Args& args);

/// The end of the video chest's cool-down, while it runs at `now`.
std::optional<DateTime> RvChestCooldownEnd(const game::Player& record, DateTime now);
/// Whether the claim was refused, the chest being in its cool-down.
bool WasRefused(const game::PlayerCommandResult& result);
} // namespace ShopChestCommand

} // namespace glimmer
