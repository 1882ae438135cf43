/*
 * Fills a scrolling tab with one section for each tile set and opens the equip dialog when a tile
 * is tapped. Render turns the player's tile sets into sorted cell data, and the list then asks
 * this object for cells by index. There are two ways to update: Render rebuilds the data and
 * reloads the list, while RefreshTileViews only redraws the cards of the cells now active.
 */
#include "ui/collection/TilesTabContent.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/collection/TileEquipDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(TilesTabContent);

void TilesTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    // From here on the list takes its count, heights and cells from _cellData, so each change to
    // that vector must be followed by ReloadData.
    Scroller->SetSource(this);
    CollectionLevelResource->Init(KnownETs::ResourceCollectionLevel);
    TileUpgradeWidget->Init(KnownETs::ResourceTileUpgrade);
}

void TilesTabContent::Display() {
    BaseHomeTabContent::Display();
    Render();
    Stats::Count(StatsAction::tiles_tab_viewed);
    // Display is no coroutine and does not wait for the command to finish.
    WrapErrors(Enqueue(ClearTilesBadgeCommand::Create()));
    ServiceLocator::ViewEvents->Raise(game::CosmeticsTabShownViewEvent());
}

void TilesTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    // A granted set can change both the lock state and the order of sections, so it needs the full
    // Render. Closing the level dialog only redraws cards.
    OnTileSetGranted.Subscribe(this, &TilesTabContent::Render);
    CollectionLevelDialog::OnInstanceClosed.Subscribe(this, &TilesTabContent::RefreshTileViews);
}

void TilesTabContent::Unsubscribe() {
    OnTileSetGranted.Unsubscribe(this);
    CollectionLevelDialog::OnInstanceClosed.Unsubscribe(this);
}

void TilesTabContent::Render() {
    const Player& player = *GameState::Player;
    _cellData.clear();
    for (const game::EntityTemplate* tileSet : player.GetEntityTemplatesByTag(game::EntityTag::TileSet)) {
        const game::RequirementSet& requirements = TileSetRequirements(player, tileSet->components().tile_set());
        TilesTabSectionCellData& section = *_cellData.emplace_back(std::make_shared<TilesTabSectionCellData>());
        section.EntityTemplate = tileSet;
        section.IsUnlocked = RequirementManager::CheckUnlock(requirements);
        section.IsVisible = RequirementManager::CheckVisibility(requirements);
        section.OnTileTapped = Guarded(this, &TilesTabContent::OnTileTapped);
    }
    // Unlocked sets come first, since false sorts before true, and sort_priority decides within
    // each group. An unlocked set of priority 5 gives (false, 5) and precedes a locked one of
    // priority 1, (true, 1). The sort is not stable, so sets with equal keys have no fixed order.
    std::ranges::sort(_cellData, {}, [](const auto& section) {
        return std::pair(!section->IsUnlocked, section->TileSet().sort_priority());
    });
    Scroller->ReloadData();
}

Ref<ListCell> TilesTabContent::GetCellView(RecyclingList& list, int dataIndex) {
    const auto section = list.GetCellView<TilesTabSectionCellView>(TileSectionTemplate);
    section->Setup(_cellData.at(dataIndex));
    return section;
}

void TilesTabContent::RefreshTileViews() {
    for (const Ref<ListCell>& cell : Scroller->ActiveCellViews()) {
        cell->GetComponent<TilesTabSectionCellView>()->RefreshTileViews();
    }
}

// Receives ids and looks the set up at the time of the tap. Scroller is tested only after the
// wait, because the dialog can stay open for long.
Task<> TilesTabContent::OnTileTapped(int tileEtid, int tileSetEtid) {
    co_await TileEquipDialog::Display(tileEtid,
                                      GameState::Player->RequireEntityTemplate(tileSetEtid).components().tile_set());
    // Of every set: they all pay for upgrades from one purse.
    if (Scroller) {
        RefreshTileViews();
    }
}

Task<> TilesTabContent::OnCollectionLevelTapped() {
    return CollectionLevelDialog::Display("tiles_tab_hud");
}

} // namespace glimmer
