/*
 * Draws one tile set as a header over a grid of cards, and computes the height that the list must
 * reserve for it. The cell data filters the set's styles down to those the player may see, and
 * both HeightOf and RenderTiles use that filter, so rows and cards are counted by the same rule.
 * Cells and cards are reused, so Setup has to overwrite whatever the previous set left behind.
 */
#include "ui/collection/TilesTabSectionCellView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileRules.h"
#include "common/Culture.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"
#include "ui/collection/TileDisplay.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

// An exclusive tile is listed only once the player can equip it, even if its visibility
// requirements are met.
bool IsListed(int tileEtid) {
    const game::TileStyleComponent& style = TileStyleOf(tileEtid);
    return RequirementManager::CheckRequirements(style.visible_requirements()) &&
           (!style.is_exclusive_tile() || CanEquipTile(tileEtid));
}

bool AsksForUnlockedSets(const game::Requirement& requirement) {
    return requirement.requirement_type() == game::CounterRequirement &&
           requirement.check_subject() == CollectionLevelManager::kCollectionSetUnlockCounter;
}

/// The collection level at which the ladder unlocks the set.
std::string UnlockLevelText(const game::TileSetComponent& tileSet) {
    const auto& requirements = TileSetRequirements(*GameState::Player, tileSet).unlock();
    if (const auto counter = std::ranges::find_if(requirements, AsksForUnlockedSets); counter != requirements.end()) {
        // The first entry that reaches the amount wins, so the result is the lowest level only if
        // the entries run in ascending order. With entries 3:1, 6:2 and 10:3 and a required amount
        // of 2, the text is "6". Without such a requirement, or if no entry reaches it, the text
        // is "?".
        for (const auto& [level, sets] :
             ServiceLocator::CollectionLevelManager->NumTileSetUnlockCounterByCollectionLevel()) {
            if (sets >= counter->check_amount()) {
                return FormatGrouped(level);
            }
        }
    }
    return "?";
}

} // namespace

GLIMMER_SCRIPT(TilesTabSectionCellView);

const game::TileSetComponent& TilesTabSectionCellData::TileSet() const {
    return EntityTemplate->components().tile_set();
}

std::vector<int> TilesTabSectionCellData::TileStyleEtids() const {
    std::vector<int> etids;
    std::ranges::copy_if(TileSet().tile_style_etids(), std::back_inserter(etids), IsListed);
    return etids;
}

float TilesTabSectionCellView::HeightOf(const TilesTabSectionCellData& data) const {
    // Rounds up to whole rows: with 3 tiles per row, 7 styles give (7 + 2) / 3 = 3 rows and 6 give
    // 2. No styles give 0 rows, leaving header and padding. The layout's tilesPerRow must be above
    // zero.
    const auto rows = (std::ssize(data.TileStyleEtids()) + TilesPerRow() - 1) / TilesPerRow();
    return Get<float>("headerSize") + Get<float>("padding") + Get<float>("rowHeight") * static_cast<float>(rows);
}

void TilesTabSectionCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    RenderHeader();
    RenderTiles();

    const Ref<UXHighlightableElement> highlightable = GetComponent<UXHighlightableElement>();
    // The old key has to be unregistered before HighlightKey is overwritten, as a reused cell
    // still carries the key of its last set.
    highlightable->UnRegister();
    highlightable->HighlightKey = fmt::format("TileSection_{}", Data->TileSet().sort_priority());
    highlightable->Register();
}

void TilesTabSectionCellView::RenderHeader() {
    const game::TileSetComponent& tileSet = Data->TileSet();
    TileSetNameLabel->SetText(Loc::alize(tileSet.name()));
    Set("paperColor", ToColor(tileSet.paper_color()));
    Set("ribbonColor", ToColor(tileSet.ribbon_color()));

    TileSetIconImage->SetActive(!tileSet.is_premium_set());
    TileSetCurrencyWidget->SetActive(!tileSet.is_premium_set() && !TilesComeInParts());
    if (!tileSet.is_premium_set()) {
        UIManager::SetIcon(TileSetIconImage, *Data->EntityTemplate);
        TileSetCurrencyWidget->Init(tileSet.tile_set_currency_etid());
    }

    // An unlocked set puts both switches on Unlocked. A set that is visible but locked changes
    // only LockedSwitch to Locked, and one that is neither puts both on Locked.
    VisibleSwitch.Set(Data->IsUnlocked || Data->IsVisible ? Lock::Unlocked : Lock::Locked);
    LockedSwitch.Set(Data->IsUnlocked ? Lock::Unlocked : Lock::Locked);
    LockedLabel->SetText(UnlockLevelText(tileSet));
}

void TilesTabSectionCellView::RenderTiles() {
    // Hides the whole pool first, so cards left from a larger set do not linger. TileViewAt shows
    // again those that are needed.
    SafeSetActive(TileViews, false);
    int index = 0;
    for (const int etid : Data->TileStyleEtids()) {
        TileViewAt(index++).Setup(etid, *Data->EntityTemplate, Data->IsUnlocked, Data->IsVisible, Data->OnTileTapped);
    }
    // Pads the first row only: with 4 per row, 2 styles get two dummies, and 5 styles get none.
    while (index < TilesPerRow()) {
        TileViewAt(index++).SetupAsSpaceDummy();
    }
}

TilesTabSectionTileView& TilesTabSectionCellView::TileViewAt(int index) {
    // Grows the pool by one card at a time, so callers must count up from 0 without gaps; an index
    // beyond the size makes at() throw.
    if (index == std::ssize(TileViews)) {
        TileViews.push_back(TileViewTemplate.Instantiate<TilesTabSectionTileView>(TilesParent));
    }
    TilesTabSectionTileView& view = *TileViews.at(index);
    view.SetActive(true);
    return view;
}

void TilesTabSectionCellView::RefreshTileViews() {
    for (const auto& view : TileViews) {
        // Pooled cards that are switched off still hold an earlier tile and are skipped. Space
        // dummies are active here, but their own Refresh returns early.
        if (view->ActiveSelf()) {
            view->Refresh();
        }
    }
}

} // namespace glimmer
