#pragma once

#include "schema/player_command.pb.h"

namespace game {
class ShopItem;
}

namespace glimmer {

/// Buys one currency item of a shop: charges its price and grants its contents. Items sold for real money are
/// granted by the store instead.
namespace PurchaseShopItemCommand {
/// `shopId` is the shop template in which the item is looked up by its id, among every item of its sources.
game::PlayerCommand Create(const game::ShopItem& item, int shopId);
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
