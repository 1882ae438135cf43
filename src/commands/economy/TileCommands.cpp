/*
 * Runs the commands for tile styles: buying, upgrading and equipping them, claiming collection
 * level rewards, and storing badges, currency totals and the tiles of bots. Purchases look up
 * their content first, make all their checks, and only then change the player, so a refused order
 * leaves no trace. Levels live in the cosmetics state, while the equipped style and its level are
 * repeated in the player statistics; `SetTileLevel` and the equip command keep the two in step.
 * Each `Create` only packs ids or maps, and prices and levels are worked out when the command
 * runs.
 */
#include "commands/economy/TileCommands.h"

#include "commands/Command.h"
#include "commands/economy/CollectionLadder.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"

namespace glimmer {
namespace {

// The key under which the time of the last clearing is stored in the player's record. Changing it
// would leave the times already stored under the old key unread.
constexpr auto ClearTilesBadgeTimer = "clear_tiles_badge";

/// Empty for an unknown id.
const game::ComponentSet& ComponentsOf(const Player& player, int etid) {
    const game::EntityTemplate* entityTemplate = player.GetEntityTemplateById(etid);
    // The default instance lives as long as the program, so the reference stays valid for an
    // unknown id too. Callers test for the component they need instead of testing for null.
    return entityTemplate ? entityTemplate->components() : game::ComponentSet::default_instance();
}

/// The content of the style that is being bought or upgraded.
struct TileOrder {
    // The id is a copy, but the three members below it refer to content held elsewhere. An order
    // is meant to live no longer than the `Execute` call that builds it.
    int Etid;
    const game::TileStyleComponent& Style;
    const game::TileSetComponent& Set;
    const game::CollectionLevelTuningComponent& Tuning;
};

/// A price below zero, in damaged content, would pay the player rather than charge them.
bool IsPrice(int cost) {
    // Zero is a valid price and means free. `CanAfford` can't catch a negative one: with a balance
    // of 0 and a cost of -5, 0 >= -5 holds, and granting minus the cost would add 5. That is why
    // this check stands beside each affordability check.
    return cost >= 0;
}

bool CanAfford(const CommandContext& context, int currencyEtid, int cost) {
    // Having exactly the price is enough: 100 against a cost of 100 passes and leaves 0.
    return context.Player.GetResourceValue(currencyEtid, context.CommandTime) >= cost;
}

void SetTileLevel(Player& player, int styleEtid, int level) {
    // Both unlocking and upgrading store their level here. Writing through the map's index adds an
    // entry for a style that has none, which is how an unlocked style gets its first one.
    game::Player& record = player.Record();
    (*record.mutable_cosmetics_state()->mutable_tile_states())[styleEtid].set_level(level);
    // The statistics publish the equipped style's level to opponents, and follow it.
    if (record.has_player_stats() && record.player_stats().equipped_tile_etid() == styleEtid) {
        record.mutable_player_stats()->set_equipped_tile_level(level);
    }
}

CommandResult OkWithIncrease(int increase) {
    game::BuyOrUpgradeTileCommandResult result;
    result.set_collection_level_increase(increase);
    return Ok(result);
}

// Buys a style the player doesn't own yet and puts it at level 1. Every check stands above the
// first change, because nothing here would undo a half-done purchase.
CommandResult UnlockTile(const TileOrder& tile, CommandContext& context) {
    const int currency = TileUnlockCurrency(tile.Style, tile.Set);
    if (!IsPrice(tile.Style.unlock_cost())) {
        return Fail("bad tile price");
    }
    if (!CanAfford(context, currency, tile.Style.unlock_cost())) {
        return Fail("cant afford tile unlock");
    }

    Player& player = context.Player;
    // The increase belongs to the level being reached, here 1. It is granted as a resource and
    // also returned, so the caller can show the same number.
    const int increase = CollectionLevelIncrease(tile.Tuning, 1);
    SetTileLevel(player, tile.Etid, 1);
    player.GrantResource(currency, -tile.Style.unlock_cost(), context.CommandTime, GrantContextType::UnlockTile);
    player.GrantResource(KnownETs::ResourceCollectionLevel, increase, context.CommandTime,
                         GrantContextType::UnlockTile);
    return OkWithIncrease(increase);
}

// Raises an owned style from `level` to `level + 1`, paying with the upgrade currency and, if the
// step's requirement is met, with the set's own currency as well.
CommandResult UpgradeTile(const TileOrder& tile, int level, CommandContext& context) {
    // Level 1 comes from the unlock, so a style with 3 upgrade levels ends at level 4: levels 1 to
    // 3 pass this test, and level 4 is refused as 4 > 3.
    if (level > tile.Style.upgrade_levels_size()) {
        return Fail("max upgrade level");
    }
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // Row `level - 1` holds the step that leaves `level`: from level 1 to 2 it is row 0, from
    // level 3 to 4 row 2.
    const game::TileStyleUpgradeLevel& step = At(tile.Style.upgrade_levels(), level - 1);
    const int setCurrency = tile.Set.tile_set_currency_etid();
    // An unmet requirement doesn't refuse the upgrade; it only drops the set currency from the
    // price. The answer is kept, so the checks and the charge below agree on whether that part is
    // due, even though balances change in between.
    const bool costsSetCurrency =
        RequirementManager::CheckRequirements(step.tile_set_currency_requirement(), player, now);
    if (!IsPrice(step.tile_upgrade_currency_cost()) || (costsSetCurrency && !IsPrice(step.tile_set_currency_cost()))) {
        return Fail("bad tile price");
    }
    if (costsSetCurrency && !CanAfford(context, setCurrency, step.tile_set_currency_cost())) {
        return Fail("cant afford tile upgrade set");
    }
    // Both balances are checked before either is charged. Charging the set currency first and
    // failing here would take it without giving the upgrade.
    if (!CanAfford(context, KnownETs::ResourceTileUpgrade, step.tile_upgrade_currency_cost())) {
        return Fail("cant afford tile upgrade");
    }

    const GrantContext reason = GrantContextType::UpgradeTile;
    // Takes the new level, the same number that `SetTileLevel` stores below.
    const int increase = CollectionLevelIncrease(tile.Tuning, level + 1);
    if (costsSetCurrency) {
        player.GrantResource(setCurrency, -step.tile_set_currency_cost(), now, reason);
    }
    player.GrantResource(KnownETs::ResourceTileUpgrade, -step.tile_upgrade_currency_cost(), now, reason);
    player.GrantResource(KnownETs::ResourceCollectionLevel, increase, now, reason);
    SetTileLevel(player, tile.Etid, level + 1);
    return OkWithIncrease(increase);
}

CommandResult Execute(const game::BuyOrUpgradeTileCommand& command, CommandContext& context) {
    // Missing content shows up as an empty component set, so the `has_` tests below catch an
    // unknown id as well as an id of something that isn't a tile style.
    const game::ComponentSet& tuning = ComponentsOf(context.Player, KnownETs::CollectionLevelTuning);
    const game::ComponentSet& style = ComponentsOf(context.Player, command.tile_etid());
    if (!tuning.has_collection_level_tuning() || !style.has_tile_style()) {
        return Fail("bad tile id");
    }
    const game::ComponentSet& set = ComponentsOf(context.Player, style.tile_style().tile_set_etid());
    if (!set.has_tile_set()) {
        return Fail("bad tile set id");
    }

    const TileOrder tile{command.tile_etid(), style.tile_style(), set.tile_set(), tuning.collection_level_tuning()};
    // The command doesn't say whether it buys or upgrades; ownership decides. No level means an
    // unlock, and an existing level is the one to upgrade from. Sent twice for a new style, it
    // first unlocks it and then tries to upgrade it to level 2.
    const std::optional<int> level = OwnedTileLevel(context.Player, tile.Etid);
    return level ? UpgradeTile(tile, *level, context) : UnlockTile(tile, context);
}

CommandResult Execute(const game::EquipTileCommand& command, CommandContext& context) {
    const int etid = command.tile_etid();
    // `NULL_ETID` needs no ownership and counts as level 1, so it can be equipped without an entry
    // in the tile states. Any other style must be owned.
    const std::optional<int> level = etid == NULL_ETID ? 1 : OwnedTileLevel(context.Player, etid);
    if (!level) {
        return Fail("failed to get tile state");
    }
    game::Player& record = context.Player.Record();
    // The id goes to both the cosmetics state and the statistics. `SetTileLevel` compares against
    // the copy in the statistics, so if that one lagged behind, a later upgrade would not reach
    // the published level.
    record.mutable_cosmetics_state()->set_equipped_tile_etid(etid);
    record.mutable_player_stats()->set_equipped_tile_etid(etid);
    record.mutable_player_stats()->set_equipped_tile_level(*level);
    return Ok();
}

CommandResult Execute(const game::ClaimCollectionLevelCommand& command, CommandContext& context) {
    auto& uncollected = *context.Player.Record().mutable_collection_level_thresholds_uncollected();
    // The uncollected thresholds are what entitles the player: a level that was not reached, or
    // was already claimed, isn't among them and fails.
    if (!uncollected.contains(command.collection_level())) {
        return Fail("failed collection level reward in state");
    }
    // Looked up before the threshold is erased, so a level without a reward in the content fails
    // and stays uncollected.
    const std::optional<game::CollectionLevelReward> reward =
        CollectionLadder::RewardAt(context.Player, command.collection_level());
    if (!reward) {
        return Fail("failed collection level reward in data");
    }

    // Erased before either way out below, so a level that unlocks a tile set is used up just like
    // one that pays a grant, and a second claim fails.
    uncollected.erase(command.collection_level());
    if (reward->tile_set_unlock_etid() >= 1) {
        // The set was unlocked when the level was reached.
        return Ok();
    }
    const GrantResult result = GrantManager::ProcessGrants({reward->grant()}, context.Player, context.CommandTime,
                                                           GrantContextType::CollectionLevelIncrease);
    return OkWithGrants(result.AllGrants);
}

CommandResult Execute(const game::ClearTilesBadgeCommand&, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // Avoids creating a cosmetics state just to empty its badges. The timer below is set in either
    // case.
    if (record.has_cosmetics_state()) {
        record.mutable_cosmetics_state()->clear_badges_active();
    }
    (*record.mutable_client_timers())[ClearTilesBadgeTimer] = ToUnixSeconds(context.CommandTime);
    return Ok();
}

CommandResult Execute(const game::SetTilesBadgeCommand& command, CommandContext& context) {
    (*context.Player.Record().mutable_cosmetics_state()->mutable_badges_active())[command.tile_curr_etid()] = true;
    return Ok();
}

CommandResult Execute(const game::SetTileCurrTotalCommand& command, CommandContext& context) {
    // Without the tuning entity this reads a default component, so the version takes its default
    // value and the command still succeeds.
    const auto& tuning = ComponentsOf(context.Player, KnownETs::CollectionLevelTuning).collection_level_tuning();
    game::CosmeticsState& cosmetics = *context.Player.Record().mutable_cosmetics_state();
    // Stored together with the totals, so the record shows which version of the tuning they belong
    // to. The assignment below replaces the whole map: a currency missing from the command is gone
    // afterwards, not kept at its old total.
    cosmetics.set_tile_set_currs_totals_version(tuning.tile_set_currs_totals_version());
    *cosmetics.mutable_tile_set_currs_totals() = command.tile_set_curr_totals();
    return Ok();
}

CommandResult Execute(const game::SetBotTilesCommand& command, CommandContext& context) {
    // The bot tiles are replaced as a whole, and their expiry is counted anew from this command's
    // time: with a refresh of 600 seconds, a command at 12:00 gives 12:10.
    game::BotTilesState& state = *context.Player.Record().mutable_bot_tiles_state();
    *state.mutable_bot_tiles() = command.bot_tiles();
    *state.mutable_expiry() =
        ToTimestamp(context.CommandTime.AddSeconds(context.Player.Tuning().bot_tile_refresh_seconds()));
    return Ok();
}

GLIMMER_COMMAND(BuyOrUpgradeTileCommand);
GLIMMER_COMMAND(EquipTileCommand);
GLIMMER_COMMAND(ClaimCollectionLevelCommand);
GLIMMER_COMMAND(ClearTilesBadgeCommand);
GLIMMER_COMMAND(SetTilesBadgeCommand);
GLIMMER_COMMAND(SetTileCurrTotalCommand);
GLIMMER_COMMAND(SetBotTilesCommand);

} // namespace

game::PlayerCommand BuyOrUpgradeTileCommand::Create(const Args& args) {
    game::BuyOrUpgradeTileCommand command;
    // Only the style's id is sent, so the price and the level are those found when the command
    // runs.
    command.set_tile_etid(args.TileEtid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand EquipTileCommand::Create(const Args& args) {
    game::EquipTileCommand command;
    command.set_tile_etid(args.TileEtid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimCollectionLevelCommand::Create(const Args& args) {
    game::ClaimCollectionLevelCommand command;
    command.set_collection_level(args.CollectionLevel);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClearTilesBadgeCommand::Create() {
    return InEnvelope(game::ClearTilesBadgeCommand());
}

game::PlayerCommand SetTilesBadgeCommand::Create(const Args& args) {
    game::SetTilesBadgeCommand command;
    command.set_tile_curr_etid(args.TileCurrEtid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SetTileCurrTotalCommand::Create(const std::map<int, int>& tileCurrs) {
    game::SetTileCurrTotalCommand command;
    // The message is new and its map empty, so merging gives exactly the caller's totals.
    MergeIn(*command.mutable_tile_set_curr_totals(), tileCurrs);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SetBotTilesCommand::Create(const std::map<std::int64_t, game::BotTileLevel>& botTiles) {
    game::SetBotTilesCommand command;
    MergeIn(*command.mutable_bot_tiles(), botTiles);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
