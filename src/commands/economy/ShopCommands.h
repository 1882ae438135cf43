#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>
#include <string>

namespace glimmer {

class Player;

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
/// watched before. The video chest and the wheel keep their cool-downs themselves, whatever a view showed: a claim
/// while one runs (from a second shop view, or a video that played while another path claimed) opens or books nothing
/// and answers without grants.
namespace ShopChestCommand {
struct Args {
    bool IsRv = false;
    bool IsRoulette = false;
};
game::PlayerCommand Create(const Args& args);

/// The end of the video chest's cool-down, while it runs at `now`.
std::optional<DateTime> RvChestCooldownEnd(const Player& player, DateTime now);
/// The end of the shop wheel's cool-down, while it runs at `now`.
std::optional<DateTime> RouletteCooldownEnd(const Player& player, DateTime now);
/// Whether the claim was refused, the chest or the wheel being in its cool-down.
bool WasRefused(const game::PlayerCommandResult& result);
} // namespace ShopChestCommand

} // namespace glimmer
