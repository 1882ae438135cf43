/*
 * Grants tile parts and album cards by changing _record in place. Parts add up per tile until the
 * tile unlocks, which also raises the collection level and notifies listeners. A first album card
 * is stored as new, and later copies become exchange stars.
 */
#include "player/Player.h"

#include "base/Presenter.h"
#include "common/ExactMath.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

} // namespace

void Player::GrantTilePart(int tileEtid, int numParts, int firstCollectionIncrease, DateTime currTime,
                           const GrantContext& grantContext) {
    const game::EntityTemplate* tile = GetEntityTemplateById(tileEtid);
    if (!tile || !tile->components().has_tile_style()) {
        Log.Error("{} wasn't a tile style", tileEtid);
        return;
    }
    const int partsNeeded = tile->components().tile_style().num_tile_parts();
    game::CosmeticsState& cosmetics = *_record.mutable_cosmetics_state();
    int& parts = (*cosmetics.mutable_tile_parts_by_tile_etid())[tileEtid];
    // Parts are added even when the tile is already owned, and the unlock does not use them up.
    parts = WrappingAdd(parts, numParts);

    // Ownership, not the part count, keeps the unlock from repeating. With 10 needed, 8 held and 3
    // granted, the count becomes 11 and the tile starts at level 1; later grants leave its level
    // alone.
    if (parts >= partsNeeded && !cosmetics.tile_states().contains(tileEtid)) {
        (*cosmetics.mutable_tile_states())[tileEtid].set_level(1);
        GrantResource(KnownETs::ResourceCollectionLevel, firstCollectionIncrease, currTime,
                      GrantContextType::UnlockTile);
        // Raised after the tile state is written, so listeners already find the tile owned.
        TileCompletedByParts.Raise(tileEtid);
    }

    // The context's extra properties go in first, so a key set below replaces an equal one.
    StatsProperties properties = grantContext.GetAdditionalStatsProperties();
    properties[StatsProp::entity_template_name] = Templates().GetEntityTemplateName(tileEtid);
    properties[StatsProp::num_tile_parts] = numParts;
    // Read after the unlock, so the grant that completes a tile already reports it as owned.
    properties[StatsProp::tile_owned] = _record.cosmetics_state().tile_states().contains(tileEtid);
    properties[StatsProp::source] = grantContext.GetStatString();
    if (const auto mode = ActiveGameMode()) {
        properties[StatsProp::game_mode] = *mode;
    }
    Stats::Count(StatsAction::econ_resource_earned, std::move(properties));
}

void Player::GrantAlbumCard(int cardEtid, int albumEventEtid) {
    game::AlbumEventState& album = (*_record.mutable_album_state()->mutable_album_event_states())[albumEventEtid];
    // The first copy is only marked as new and earns no stars. For a card worth 3 stars, the
    // second and third copies add 3 each.
    if (!album.owned_cards().contains(cardEtid)) {
        (*album.mutable_owned_cards())[cardEtid].set_is_new(true);
        return;
    }
    const game::EntityTemplate* card = GetEntityTemplateById(cardEtid);
    if (!card || !card->components().has_album_card()) {
        Log.Error("{} wasn't an album card", cardEtid);
        return;
    }
    album.set_stars_for_exchange_amount(
        WrappingAdd(album.stars_for_exchange_amount(), card->components().album_card().stars_amount()));
}

} // namespace glimmer
