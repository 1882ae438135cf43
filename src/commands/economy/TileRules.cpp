/*
 * Answers questions about tile sets and styles from the content and the player's record, and
 * changes neither. A missing entry yields an empty or zero result rather than a failure.
 */
#include "commands/economy/TileRules.h"

#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TileRules"};

} // namespace

std::vector<TileStyleEntry> TileStylesOf(const Player& player, const game::TileSetComponent& tileSet) {
    // The entries hold references into the player's content templates, so they must not outlive
    // those.
    std::vector<TileStyleEntry> styles;
    for (const int etid : tileSet.tile_style_etids()) {
        // Skipped before the lookup, so that the plain tile is not logged as an error.
        if (etid <= 0) {
            continue;
        }
        const game::EntityTemplate* style = player.GetEntityTemplateById(etid);
        if (style && style->components().has_tile_style()) {
            styles.push_back({etid, style->components().tile_style()});
        } else {
            Log.Error("{} is listed in a tile set but is not a tile style", etid);
        }
    }
    return styles;
}

std::optional<int> OwnedTileLevel(const Player& player, int styleEtid) {
    const game::TileStyleState* state = FindOrNull(player.Record().cosmetics_state().tile_states(), styleEtid);
    // An unowned style gives an empty optional, which callers can tell apart from any stored
    // level.
    return state ? std::optional(state->level()) : std::nullopt;
}

const game::RequirementSet& TileSetRequirements(const Player& player, const game::TileSetComponent& tileSet) {
    return player.GetExperimentVariant(ExperimentNames::TileMetaFtueV2) >= 1 ? tileSet.requirement_set_meta_v2()
                                                                             : tileSet.requirement_set();
}

int TileUnlockCurrency(const game::TileStyleComponent& style, const game::TileSetComponent& tileSet) {
    // The style's own currency wins when it has one; an override of 0 falls back to the currency
    // of the set.
    return style.override_tile_currency() >= 1 ? style.override_tile_currency() : tileSet.tile_set_currency_etid();
}

int CollectionLevelIncrease(const game::CollectionLevelTuningComponent& tuning, int tileLevel) {
    // Tile levels start at 1 and the table at index 0. With increases of 5, 3 and 2, level 2 gives
    // 3, while levels 0 and 4 give 0.
    if (tileLevel < 1 || tileLevel > tuning.collection_level_increases_size()) {
        Log.Error("No collection level increase is tuned for tile level {}", tileLevel);
        return 0;
    }
    return tuning.collection_level_increases(tileLevel - 1);
}

} // namespace glimmer
