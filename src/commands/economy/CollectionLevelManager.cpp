/*
 * Follows what the player's tile-set currencies can still buy, and keeps the badges and remaining
 * totals in the saved cosmetics state up to date. `Init` has to run first: it caches the tuning
 * and the tile sets, and registering each set fills the list of currencies that have a style left
 * to buy. `PriceOfNextStyle` answers only for currencies on that list, and both the reaction to a
 * changed resource and the search for an affordable tile rest on it. Ownership is read from the
 * player at each call, so prices follow purchases while the list itself does not shrink here.
 */
#include "commands/economy/CollectionLevelManager.h"

#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <algorithm>
#include <limits>
#include <ranges>

namespace glimmer {
namespace {

constexpr Logger Log{"CollectionLevelManager"};

// Sorts the set's styles into those not owned and those that can still be upgraded. Once nothing
// is left to buy, `UnownedTiles` carries the upgradeable styles instead and `OwnsAllTiles` tells
// the two meanings apart; the cheapest cost is then left at its default.
TileSetCurrencyUse UseOfCurrency(const Player& player, const game::EntityTemplate& tileSetEt) {
    TileSetCurrencyUse use{.TileSet = &tileSetEt};
    std::vector<int> upgradeable;
    for (const auto& [etid, style] : TileStylesOf(player, tileSetEt.components().tile_set())) {
        const std::optional<int> level = OwnedTileLevel(player, etid);
        if (!level) {
            // The empty list marks the first unowned style, whose cost is taken as it is, so this
            // must come before the style is added.
            use.CheapestTileCost =
                use.UnownedTiles.empty() ? style.unlock_cost() : std::min(use.CheapestTileCost, style.unlock_cost());
            use.UnownedTiles.push_back(etid);
        } else if (*level <= style.upgrade_levels_size()) {
            // Levels start at 1, so a style with 3 upgrades ends at level 4: at level 3 it still
            // has one to go, at level 4 none.
            upgradeable.push_back(etid);
        }
    }
    if (use.UnownedTiles.empty()) {
        use.OwnsAllTiles = true;
        use.UnownedTiles = std::move(upgradeable);
    }
    return use;
}

/// What it still takes of its set's currency to bring a style to its highest level.
int RemainingCost(const game::TileStyleComponent& style, std::optional<int> ownedLevel) {
    int cost = ownedLevel ? 0 : style.unlock_cost();
    // With an unlock cost of 100 and upgrades of 10, 20 and 30, an unowned style needs 160. One
    // owned at level 2 has its first upgrade behind it and needs 50. The clamp makes an owned
    // level of 0 count like level 1.
    const int upgradesDone = std::max(ownedLevel.value_or(1) - 1, 0);
    for (int upgrade = upgradesDone; upgrade < style.upgrade_levels_size(); ++upgrade) {
        cost = WrappingAdd(cost, style.upgrade_levels(upgrade).tile_set_currency_cost());
    }
    return cost;
}

std::map<int, int> RemainingCostsByCurrency(const Player& player,
                                            const std::vector<const game::EntityTemplate*>& tileSetEts) {
    std::map<int, int> totals;
    for (const game::EntityTemplate* tileSetEt : tileSetEts) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
        if (tileSet.is_premium_set()) {
            continue;
        }
        for (const auto& [etid, style] : TileStylesOf(player, tileSet)) {
            // Sets that share a currency add up under one key.
            AddOrIncrement(totals, tileSet.tile_set_currency_etid(),
                           RemainingCost(style, OwnedTileLevel(player, etid)));
        }
    }
    return totals;
}

} // namespace

void CollectionLevelManager::Init(const Player& player, DateTime now) {
    const game::EntityTemplate* tuning = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
    // Returning here leaves the manager without tile sets or priced currencies.
    if (!tuning || !tuning->components().has_collection_level_tuning()) {
        Log.Error("The tile collection has no tuning");
        return;
    }
    _collectionLevelTuning = &tuning->components().collection_level_tuning();
    _tileSetEts = player.GetEntityTemplatesByTag(game::EntityTag::TileSet);
    for (const game::EntityTemplate* tileSetEt : _tileSetEts) {
        RegisterTileSet(player, *tileSetEt);
    }

    const game::Player& record = player.Record();
    // The totals are counted from scratch only when the player has no cosmetics state or an older
    // version of them than the tuning's. Otherwise the saved totals stand, as `OnResourceChanged`
    // has kept them, so raising the version in the tuning forces a recount.
    if (!record.has_cosmetics_state() || record.cosmetics_state().tile_set_currs_totals_version() <
                                             CollectionLevelTuning().tile_set_currs_totals_version()) {
        WrapErrors(Enqueue(SetTileCurrTotalCommand::Create(RemainingCostsByCurrency(player, _tileSetEts))));
    }
    BuildCollectionLevelUnlocks(player, now);
}

void CollectionLevelManager::RegisterTileSet(const Player& player, const game::EntityTemplate& tileSetEt) {
    const game::TileSetComponent& tileSet = tileSetEt.components().tile_set();
    for (const auto& [etid, style] : TileStylesOf(player, tileSet)) {
        // Of a premium set, only the exclusive styles are registered.
        if (!tileSet.is_premium_set() || style.is_exclusive_tile()) {
            _tileStyleIds.insert(etid);
        }
    }
    if (tileSet.is_premium_set()) {
        return;
    }
    // A currency is listed once, however many sets use it, and only if at least one of them has a
    // style left to buy. A set without styles counts as fully owned.
    if (const TileSetCurrencyUse use = UseOfCurrency(player, tileSetEt);
        !use.OwnsAllTiles && !Contains(_pricedCurrencies, tileSet.tile_set_currency_etid())) {
        _pricedCurrencies.push_back(tileSet.tile_set_currency_etid());
    }
}

std::optional<TileSetCurrencyUse> CollectionLevelManager::IsTileSetCurrency(const Player& player, int etid) const {
    for (const game::EntityTemplate* tileSetEt : _tileSetEts) {
        if (tileSetEt->components().tile_set().tile_set_currency_etid() == etid) {
            // The first set with this currency answers, premium sets included, whereas
            // `PriceOfNextStyle` skips those and goes by the last set.
            return UseOfCurrency(player, *tileSetEt);
        }
    }
    if (etid != KnownETs::ResourceTileSetDefault) {
        return std::nullopt;
    }
    // The very first style is bought with a currency that belongs to no set.
    return TileSetCurrencyUse{
        .TileSet = &player.RequireEntityTemplate(KnownETs::PremiumTileSet),
        .UnownedTiles = {KnownETs::DefaultYellowTile},
        .CheapestTileCost =
            player.RequireEntityTemplate(KnownETs::DefaultYellowTile).components().tile_style().unlock_cost(),
    };
}

std::optional<int> CollectionLevelManager::PriceOfNextStyle(const Player& player, int currencyEtid) const {
    if (!Contains(_pricedCurrencies, currencyEtid)) {
        return std::nullopt;
    }
    // As the start priced it: by the last set of the currency that has a style left to buy.
    int price = std::numeric_limits<int>::max();
    for (const game::EntityTemplate* tileSetEt : _tileSetEts) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
        if (tileSet.is_premium_set() || tileSet.tile_set_currency_etid() != currencyEtid) {
            continue;
        }
        if (const TileSetCurrencyUse use = UseOfCurrency(player, *tileSetEt); !use.OwnsAllTiles) {
            // Each later set overwrites the price, so sets whose cheapest styles cost 50 and then
            // 80 give 80. When all styles have been bought since the start, the price stays at the
            // largest integer, which keeps the currency from looking affordable.
            price = use.CheapestTileCost;
        }
    }
    return price;
}

void CollectionLevelManager::OnResourceChanged(Player& player, int currencyEtid, int oldAmount, int newAmount) const {
    const std::optional<int> price = PriceOfNextStyle(player, currencyEtid);
    if (!price) {
        return;
    }
    const bool canAfford = newAmount >= *price;
    // Read before the mutable access below, which creates the state if it is missing.
    const bool hasCosmetics = player.Record().has_cosmetics_state();
    // Nothing can be bought and there is no state to update, so none is created.
    if (!canAfford && !hasCosmetics) {
        return;
    }

    game::CosmeticsState& cosmetics = *player.Record().mutable_cosmetics_state();
    if (hasCosmetics && newAmount < oldAmount) {
        // Spending takes the badge away only once the next style is out of reach. Dropping the
        // amount as well lets a later gain raise the badge again. The total still needed is not
        // touched by spending.
        if (!canAfford) {
            cosmetics.mutable_badges_active()->erase(currencyEtid);
            cosmetics.mutable_badges_amount()->erase(currencyEtid);
        }
        return;
    }
    // Only a currency that has a saved total is adjusted: a gain from 30 to 50 lowers a total of
    // 200 to 180.
    if (int* stillNeeded = FindOrNull(*cosmetics.mutable_tile_set_currs_totals(), currencyEtid)) {
        *stillNeeded = WrappingSubtract(*stillNeeded, WrappingSubtract(newAmount, oldAmount));
    }
    // The amount outlives a badge that the player has dismissed, and keeps further gains from raising it again.
    if (canAfford && !cosmetics.badges_amount().contains(currencyEtid)) {
        (*cosmetics.mutable_badges_amount())[currencyEtid] = newAmount;
        (*cosmetics.mutable_badges_active())[currencyEtid] = true;
    }
}

int CollectionLevelManager::CanAffordAnyTile(const Player& player, DateTime now) const {
    for (const int currencyEtid : _pricedCurrencies) {
        // The price is always present here, because the loop runs over the very list that
        // `PriceOfNextStyle` checks. The first affordable currency in order of registration wins,
        // and 0 is returned when there is none.
        if (player.GetResourceValue(currencyEtid, now) >= PriceOfNextStyle(player, currencyEtid).value()) {
            return currencyEtid;
        }
    }
    return 0;
}

} // namespace glimmer
