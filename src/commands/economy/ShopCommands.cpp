/*
 * Runs the shop's two commands: buying an item for in-game currency, and opening a chest or
 * spinning the prize wheel. A `Create` function packs the request into an envelope, and the
 * matching `Execute` later works on the player with the command's own time. Price, contents and
 * cool-downs are read from the player and the content at that moment, so the request carries only
 * ids and flags. The cool-down functions serve both `Execute` and outside callers, and
 * `WasRefused` reads the answer by the way `Execute` shapes it.
 */
#include "commands/economy/ShopCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/shop/ShopItems.h"
#include "monetization/shop/ShopManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopCommands"};

/// The last item of that id in the shop, shelf after shelf.
std::optional<game::ShopItem> FindShopItem(const Player& player, int shopId, const std::string& itemId, DateTime now) {
    // Holds a copy, because the shelves returned by `FetchAll` are gone once the loop ends.
    std::optional<game::ShopItem> found;
    for (const ShopShelfCatalog& shelf : ShopManager::FetchAll(player, shopId, now, /*fetchAll=*/true)) {
        const auto& items = shelf.Catalog.contents();
        // Within one shelf the first match counts, but the loop goes on, so a later shelf replaces
        // an earlier find. With the id on shelves 1 and 3, the item of shelf 3 is the one that is
        // priced and granted.
        if (const auto item = std::ranges::find(items, itemId, &game::ShopItem::item_id); item != items.end()) {
            found = *item;
        }
    }
    return found;
}

CommandResult Execute(const game::PurchaseShopItemCommand& command, CommandContext& context) {
    Log.Info("Player purchasing shop item {}", command.shop_item_id());
    Player& player = context.Player;
    const std::optional<game::ShopItem> item =
        FindShopItem(player, command.shop_id(), command.shop_item_id(), context.CommandTime);
    if (!item) {
        return Fail("Couldn't find an item by id {}", command.shop_item_id());
    }
    // A non-zero id here marks an item sold for real money; it is turned away before any cost is
    // worked out.
    if (item->iap_entity_template_id() != 0) {
        return Fail("Incorrect command to redeem an IAP item");
    }
    Log.Info("Buying {}", item->item_id());
    const std::optional<RequirementList> costs = GetCost(*item, player, context.CommandTime);
    // An unknown cost and an empty cost list are both refused, so an item without a price can't be
    // taken for nothing by this command.
    if (!costs || costs->empty()) {
        return Fail("Couldn't charge costs correctly for item {}", command.shop_item_id());
    }
    // Costs come before contents: when this answers false, the command ends and nothing has been
    // granted.
    if (!RequirementManager::AssessCosts(*costs, player, context.CommandTime,
                                         {{StatsProp::additional_source, "PurchaseShopItem"}})) {
        return Fail("Couldn't afford shop item for item id {}", command.shop_item_id());
    }
    GrantManager::ProcessGrants(item->contents(), player, context.CommandTime, GrantContextType::Shop);
    return Ok();
}

CommandResult Execute(const game::ShopChestCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const game::TurnProgressChestComponent& chests = GetTurnProgressChestComponent(player);
    // The wheel is tested first, so a command with both flags set is a spin and its video flag is
    // not looked at.
    if (command.is_roulette()) {
        if (ShopChestCommand::RouletteCooldownEnd(player, context.CommandTime)) {
            Log.Warn("The shop's wheel was spun in its cool-down, and stays still");
            // A refusal is a success without a grants result, which is what `WasRefused` looks
            // for. A `Fail` here would make it answer false.
            return Ok();
        }
        *player.Record().mutable_last_shop_roulette_rv() = ToTimestamp(context.CommandTime);
        // The wheel grants the prize itself; no grants here tells a booked spin from a refused one.
        return OkWithGrants(std::vector<game::Grant>{});
    }
    const game::TurnProgressChestTuning& chest = command.is_rv() ? chests.shop_rv_chest() : chests.shop_paid_chest();
    if (command.is_rv()) {
        // The cool-down is tested before the new stamp is written; the other way round, the claim
        // would run into the cool-down it had just started.
        if (ShopChestCommand::RvChestCooldownEnd(player, context.CommandTime)) {
            Log.Warn("The video chest was claimed in its cool-down, and stays shut");
            return Ok();
        }
        *player.Record().mutable_cosmetics_state()->mutable_last_shop_chest_rv() = ToTimestamp(context.CommandTime);
    } else {
        // A balance equal to the price is enough: at a cost of 250, 249 coins fail and 250 pass,
        // leaving 0.
        if (player.GetResourceValue(KnownETs::Coins, context.CommandTime) < chest.shop_cost()) {
            return Fail("cant afford");
        }
        // A price below zero in the content charges nothing, rather than paying the player.
        if (chest.shop_cost() > 0) {
            player.GrantResource(KnownETs::Coins, -chest.shop_cost(), context.CommandTime, GrantContextType::ShopChest);
        }
    }
    // Both chests end here, the video chest with its stamp written and the paid one with its coins
    // taken. The answer carries what `ProcessGrants` reports, not the chest's list from the
    // content.
    const GrantResult granted =
        GrantManager::ProcessGrants(chest.grants(), player, context.CommandTime, GrantContextType::ShopChest);
    return OkWithGrants(granted.AllGrants);
}

GLIMMER_COMMAND(PurchaseShopItemCommand);
GLIMMER_COMMAND(ShopChestCommand);

} // namespace

game::PlayerCommand PurchaseShopItemCommand::Create(const Args& args) {
    game::PurchaseShopItemCommand command;
    // No price travels with the command; `Execute` looks the item up again and takes the cost that
    // holds at the command's time.
    command.set_shop_item_id(args.ShopItemId);
    command.set_shop_id(args.ShopId);
    return InEnvelope(std::move(command));
}

std::optional<DateTime> ShopChestCommand::RvChestCooldownEnd(const Player& player, DateTime now) {
    const game::Player& record = player.Record();
    // A player who has not claimed yet has no stamp, and so no cool-down.
    if (!record.has_cosmetics_state() || !record.cosmetics_state().has_last_shop_chest_rv()) {
        return std::nullopt;
    }
    const DateTime end =
        ToDateTime(record.cosmetics_state().last_shop_chest_rv()) +
        TimeSpan::FromSeconds(GetTurnProgressChestComponent(player).shop_rv_chest().shop_rv_cooldown_seconds());
    // The end itself is already free. With a stamp at 12:00:00 and 3600 seconds, a claim at
    // 12:59:59 gets 13:00:00 back, and one at 13:00:00 gets nothing and may go ahead.
    return end > now ? std::optional(end) : std::nullopt;
}

std::optional<DateTime> ShopChestCommand::RouletteCooldownEnd(const Player& player, DateTime now) {
    if (!player.Record().has_last_shop_roulette_rv()) {
        return std::nullopt;
    }
    // The length comes from the current tuning and isn't stored with the spin, so a changed tuning
    // also moves the end of a cool-down that is already running.
    const DateTime end = ToDateTime(player.Record().last_shop_roulette_rv()) +
                         TimeSpan::FromSeconds(player.Tuning().shop_roulette_cooldown_seconds());
    return end > now ? std::optional(end) : std::nullopt;
}

bool ShopChestCommand::WasRefused(const game::PlayerCommandResult& result) {
    // A failed command, such as a paid chest the player can't afford, is not a refusal in this
    // sense. A booked spin isn't either: its grants list is empty, but it is there.
    return result.successful() && !result.has_generic_grants_command_result();
}

game::PlayerCommand ShopChestCommand::Create(const Args& args) {
    game::ShopChestCommand command;
    // With both flags false, the command buys the paid chest.
    command.set_is_rv(args.IsRv);
    command.set_is_roulette(args.IsRoulette);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
