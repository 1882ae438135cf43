/*
 * Turns the loose grants of the tile collection into concrete ones, then pays them, records them,
 * or does both. Candidates come from the unlocked ordinary sets and go into a weighted pool that
 * is drawn by index; if the pool is empty, some players get a consolation instead. A part grant
 * that names its style skips the pool. Weights are read from the player's record, so a paid grant
 * can change what the next call may draw. The currency route can use a caller's `Random`, while
 * the part route draws from the player's own stream.
 */
#include "commands/economy/TileGrants.h"

#include "commands/economy/CollectionLadder.h"

#include "commands/economy/GrantManager.h"
#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "player/LootTableManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "player/experiments/ExperimentNames.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"TileGrants"};

/// What stands in for a grant that has nothing left to give, for the players who get anything.
std::optional<game::Grant> Consolation(const Player& player) {
    // Only variant 1 gets the coin; variant 2 and up get nothing, whereas `FirstTilePrice` accepts
    // every variant from 1.
    if (player.GetExperimentVariant(ExperimentNames::CosmeticsGrant) != 1) {
        return std::nullopt;
    }
    return MakeResourceGrant(KnownETs::Coins, 1);
}

/// Until the first style is bought, every currency grant is exactly its price.
std::optional<game::Grant> FirstTilePrice(const Player& player, DateTime currTime) {
    // A collection level above 0 ends this stage for good measure of both tests: the player must
    // be in the experiment and still at level 0. With an unlock cost of 50 the grant is 50,
    // whatever amount was asked for.
    if (player.GetExperimentVariant(ExperimentNames::TileMetaFtueV2) < 1 ||
        player.GetResourceValue(KnownETs::ResourceCollectionLevel, currTime) > 0) {
        return std::nullopt;
    }
    const auto& style = player.RequireEntityTemplate(KnownETs::DefaultYellowTile).components().tile_style();
    return MakeResourceGrant(style.override_tile_currency(), style.unlock_cost());
}

game::Grant MakeTilePartGrant(int styleEtid, int parts) {
    game::Grant grant;
    grant.set_grant_type(game::TilePartGrant);
    grant.set_grant_subject_id(styleEtid);
    grant.set_grant_amount(parts);
    return grant;
}

int PartsHeld(const Player& player, int styleEtid) {
    return ValueOr(player.Record().cosmetics_state().tile_parts_by_tile_etid(), styleEtid);
}

// For a style that needs 10 parts and has 3, Even weighs 1, Old weighs 4 and New weighs 7. Any
// other type weighs 0 and keeps the style out of the pool. The result is used as an insert count,
// which is unsigned, so a negative weight must not get out of here.
int TilePartWeight(game::CollectionTilePartGrantType type, int partsHeld, int partsNeeded) {
    switch (type) {
    case game::CollectionTilePartGrantType_Even:
        return 1;
    case game::CollectionTilePartGrantType_Old:
        return std::max(WrappingAdd(partsHeld, 1), 0);
    case game::CollectionTilePartGrantType_New:
        return std::max(WrappingSubtract(partsNeeded, partsHeld), 0);
    default:
        return 0;
    }
}

/// Takes entries out of the pool until one is of a style that still lacks parts.
std::optional<int> DrawIncompleteStyle(Player& player, std::vector<int>& pool) {
    // Each drawn entry leaves the pool whether or not it is accepted, so the loop ends, and one
    // grant gives a style at most as many parts as its weight. Under Even that is a single part.
    while (!pool.empty()) {
        const auto drawn = pool.begin() + player.Random().RollExclusive(0, static_cast<int>(pool.size()));
        // Copied before the erase, which invalidates the iterator.
        const int styleEtid = *drawn;
        pool.erase(drawn);
        const int partsNeeded = player.RequireEntityTemplate(styleEtid).components().tile_style().num_tile_parts();
        // Checked on each draw, because parts paid earlier in the same grant may have completed
        // the style since the pool was built. When parts are only recorded, the held count stays
        // put and the pool alone limits the draws.
        if (PartsHeld(player, styleEtid) < partsNeeded) {
            return styleEtid;
        }
    }
    return std::nullopt;
}

// The pointers lead into the player's content templates and own nothing, so they are for use
// within the call.
std::vector<const game::TileSetComponent*> UnlockedOrdinarySets(const Player& player, DateTime currTime) {
    std::vector<const game::TileSetComponent*> sets;
    for (const game::EntityTemplate* tileSetEt : player.GetEntityTemplatesByTag(game::EntityTag::TileSet)) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
        if (!tileSet.is_premium_set() &&
            RequirementManager::CheckUnlock(TileSetRequirements(player, tileSet), player, currTime)) {
            sets.push_back(&tileSet);
        }
    }
    return sets;
}

// A set of five styles with two owned weighs 3 + 1 = 4. The extra 1 keeps a fully owned set in the
// pool while one of its styles can still be raised. A set whose currency has no usable total left
// weighs 0.
int CurrencyWeight(const Player& player, const game::TileSetComponent& tileSet) {
    // Without this state there are no totals or levels to compare, so the sets get equal chances.
    if (!player.Record().has_cosmetics_state()) {
        return 1;
    }
    if (ValueOr(player.Record().cosmetics_state().tile_set_currs_totals(), tileSet.tile_set_currency_etid()) < 1) {
        return 0;
    }
    const int completeLevel = CollectionLadder::Tuning(player).collection_level_increases_size() - 1;
    int unowned = 0;
    bool isComplete = true;
    for (const int styleEtid : tileSet.tile_style_etids()) {
        const std::optional<int> level = OwnedTileLevel(player, styleEtid);
        unowned += level ? 0 : 1;
        isComplete = isComplete && level && *level >= completeLevel;
    }
    return isComplete ? 0 : unowned + 1;
}

/// In the pools, an id is repeated by its weight.
std::vector<int> CurrencyPool(const Player& player, DateTime currTime) {
    std::vector<int> all;
    std::vector<int> needed;
    for (const game::TileSetComponent* tileSet : UnlockedOrdinarySets(player, currTime)) {
        all.push_back(tileSet->tile_set_currency_etid());
        needed.insert(needed.end(), CurrencyWeight(player, *tileSet), tileSet->tile_set_currency_etid());
    }
    // Weights of 4 and 1 make five entries, an 80 percent chance for the first set. If no set
    // needs its currency, each unlocked one is listed once, so the result is empty only when no
    // ordinary set is unlocked.
    return needed.empty() ? all : needed;
}

// Owned styles are left out, as parts serve to unlock a style. A style that already has its parts
// may still be listed here; `DrawIncompleteStyle` discards it.
std::vector<int> TilePartPool(const Player& player, DateTime currTime) {
    const game::CollectionTilePartGrantType type = CollectionLadder::Tuning(player).tile_part_grant_type();
    std::vector<int> pool;
    for (const game::TileSetComponent* tileSet : UnlockedOrdinarySets(player, currTime)) {
        for (const auto& [etid, style] : TileStylesOf(player, *tileSet)) {
            if (!OwnedTileLevel(player, etid)) {
                pool.insert(pool.end(), TilePartWeight(type, PartsHeld(player, etid), style.num_tile_parts()), etid);
            }
        }
    }
    return pool;
}

/// A pool of one entry needs no draw.
int PickAny(Player& player, const std::vector<int>& pool, Random* chooser) {
    if (pool.size() == 1) {
        return pool.front();
    }
    // The pool must not be empty here, which the caller checks. Both kinds of roll leave out the
    // upper bound, so the index stays within the pool.
    const int size = static_cast<int>(pool.size());
    return pool[static_cast<std::size_t>(chooser ? chooser->Next(size) : player.Random().RollExclusive(0, size))];
}

std::optional<game::Grant> ChooseTileSetCurrency(Player& player, const game::Grant& grant, DateTime currTime,
                                                 Random* chooser) {
    // These players get no currency from such a grant, and no consolation either.
    if (player.GetExperimentVariant(ExperimentNames::CosmeticMetaV2) > 0) {
        return std::nullopt;
    }
    // Decided before the amount is rolled, so the grant's own amount or range is ignored and no
    // stream moves.
    if (std::optional<game::Grant> price = FirstTilePrice(player, currTime)) {
        return price;
    }
    // Outside a command the chooser draws the amount too: a preview moves none of the player's streams.
    const int amount = grant.grant_amount() != 0 ? grant.grant_amount()
                       : chooser
                           ? chooser->Next(grant.min_amount(), std::max(grant.min_amount(), grant.max_amount() + 1))
                           : player.Random().RollInclusive(LootTableManager::LootTableRNGState, grant.min_amount(),
                                                           grant.max_amount());
    // A fixed amount other than 0 wins over the range, so a negative one ends up here. The amount
    // is settled before the pool is built, which means a range is rolled even when the grant then
    // ends in the consolation.
    if (amount < 1) {
        Log.Error("invalid tile set currency grant amount");
        return std::nullopt;
    }
    const std::vector<int> pool = CurrencyPool(player, currTime);
    if (pool.empty()) {
        Log.Error("no valid tile set currencies found");
        return Consolation(player);
    }
    return MakeResourceGrant(PickAny(player, pool, chooser), amount);
}

} // namespace

// The currency is chosen once and both outputs receive that same grant, so what is recorded
// matches what is paid. An empty choice leaves both outputs untouched.
void TileGrants::ProcessTileSetCurrencyGrant(Player& player, const game::Grant& grant, DateTime currTime,
                                             LootTableResult* lootTableResult, GrantResult* grantResult,
                                             const GrantContext& grantContext, Random* chooser) {
    const std::optional<game::Grant> currency = ChooseTileSetCurrency(player, grant, currTime, chooser);
    if (currency && grantResult) {
        GrantManager::ProcessGrant(*currency, player, currTime, grantResult, grantContext);
    }
    if (currency && lootTableResult) {
        lootTableResult->ResourceGrants.push_back(*currency);
    }
}

void TileGrants::ProcessTilePartGrant(Player& player, const game::Grant& grant, DateTime currTime,
                                      LootTableResult* lootTableResult, GrantResult* grantResult,
                                      const GrantContext& grantContext) {
    // Shared by named and drawn parts. The collection levels for tile level 1, the level that
    // unlocking reaches, are handed along with the parts.
    const auto deliverParts = [&](const game::Grant& parts) {
        if (grantResult) {
            player.GrantTilePart(parts.grant_subject_id(), parts.grant_amount(),
                                 CollectionLevelIncrease(CollectionLadder::Tuning(player), 1), currTime, grantContext);
        }
        if (lootTableResult) {
            lootTableResult->OtherGrants.push_back(parts);
        }
    };
    if (grant.grant_subject_id() != 0) {
        deliverParts(MakeTilePartGrant(grant.grant_subject_id(), grant.grant_amount()));
        return;
    }

    std::vector<int> pool = TilePartPool(player, currTime);
    if (pool.empty()) {
        const std::optional<game::Grant> consolation = Consolation(player);
        if (consolation && grantResult) {
            GrantManager::ProcessGrant(*consolation, player, currTime, grantResult, grantContext);
        }
        if (consolation && lootTableResult) {
            lootTableResult->OtherGrants.push_back(*consolation);
        }
        return;
    }
    // Each part is a grant of its own: an amount of 3 makes up to three grants of 1, possibly for
    // the same style. An amount of 0 or below draws nothing.
    for (int drawn = 0; drawn < grant.grant_amount(); ++drawn) {
        const std::optional<int> styleEtid = DrawIncompleteStyle(player, pool);
        // When the pool runs dry midway, the remaining parts are dropped without a consolation.
        if (!styleEtid) {
            return;
        }
        const game::Grant part = MakeTilePartGrant(*styleEtid, 1);
        deliverParts(part);
        if (grantResult) {
            grantResult->Add(part);
        }
    }
}

} // namespace glimmer
