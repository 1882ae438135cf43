#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileRules.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/scene/Prefab.h"
#include "meta/tutorial/UXScriptManager.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/collection/TileDisplay.h"
#include "ui/collection/TileEquipDialog.h"
#include "ui/collection/TilesTabSectionTileView.h"
#include "ui/game/board/GameLetter.h"
#include "ui/matchend/ChestRewardOffers.h"

namespace glimmer {
namespace {

/// Few chests need a card, so it is made on first use.
TilesTabSectionTileView& CardIn(GameObject& slot) {
    const auto card = slot.GetComponentInChildren<TilesTabSectionTileView>();
    return card ? *card : *Prefab::Load("UI/Collection/TileStyleCard").Instantiate<TilesTabSectionTileView>(slot);
}

/// A tile's parts: its sample, at the first level, and its card as it was before the parts came.
void RenderParts(GameObject& view, const game::Grant& parts) {
    const int tile = parts.grant_subject_id();
    RenderSampleTile(*view.GetComponentInChildren<GameLetter>(), tile, /*level=*/1);
    CardIn(view).SetupForTilePartAnim(parts.grant_amount(), tile, ET::Require(TileStyleOf(tile).tile_set_etid()));
}

/// What the tiles that these parts completed have added to the collection level.
int CollectionIncreaseOf(const std::vector<game::Grant>& tileParts) {
    int increase = 0;
    for (const game::Grant& parts : tileParts) {
        const int tile = parts.grant_subject_id();
        if (CollectedTileParts(tile) >= TileStyleOf(tile).num_tile_parts()) {
            increase += CollectionLevelIncrease(ServiceLocator::CollectionLevelManager->CollectionLevelTuning(), 1);
        }
    }
    return increase;
}

Task<> ShowCollectionIncrease(std::vector<game::Grant> tileParts, bool isSystemDialog) {
    if (const int increase = CollectionIncreaseOf(tileParts); increase > 0) {
        co_await CollectionLevelDialog::Display("collection_increase", increase, isSystemDialog);
    }
}

/// The tile's dialog, where it may be bought or put on; the offer ends once it closes.
Task<> OpenTile(int tileEtid, int tileSetEtid, std::function<void()> done) {
    co_await TileEquipDialog::Display(tileEtid, ET::Require(tileSetEtid).components().tile_set());
    done();
}

} // namespace

/// The tiles of a chest: their parts filling, what they add to the collection, and the tiles that its tile currency
/// buys.
void OfferChestTiles() {
    ChestTileShowings.Offer(
        "TileCollection",
        {.RenderParts = &RenderParts,
         .FillParts = [](GameObject& view, float seconds) { return CardIn(view).AnimateTilePartsIncrease(seconds); },
         .PartsSeen = &ShowCollectionIncrease,
         .RenderOffer =
             [](GameObject& view, int tile, const game::EntityTemplate& tileSet, std::function<void()> done) {
                 CardIn(view).Setup(tile, tileSet, /*isSetUnlocked=*/true, /*isSetVisible=*/true,
                                    [done = std::move(done)](int tapped, int tappedSet) {
                                        WrapErrors(OpenTile(tapped, tappedSet, done));
                                    });
             },
         // The lesson of the default set's tiles.
         .OffersShown =
             [](int currency) {
                 if (currency == KnownETs::ResourceTileSetDefault) {
                     Tutorial::LookForAndStartScripts(game::DefaultYellowTileFtueContext);
                 }
             }});
}

} // namespace glimmer
