#pragma once

#include "schema/player_command.pb.h"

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
/// watched before; its cool-down is the chest view's to keep.
namespace ShopChestCommand {
struct Args {
    bool IsRv = false;
    bool IsRoulette = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace ShopChestCommand

} // namespace glimmer
