#include "ui/collection/TilesTabSectionTileView.h"

#include "base/GameState.h"
#include "commands/economy/TileRules.h"
#include "common/Culture.h"
#include "player/Player.h"
#include "ui/collection/TileDisplay.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr float LockedAlpha = 0.5f;

const game::TileSetComponent& TileSetOf(int tileSetEtid) {
    return GameState::Player->RequireEntityTemplate(tileSetEtid).components().tile_set();
}

} // namespace

GLIMMER_SCRIPT(TilesTabSectionTileView);

void TilesTabSectionTileView::Awake() {
    GameLetter::OnTileEquipped.Subscribe(this, &TilesTabSectionTileView::Refresh);
}

void TilesTabSectionTileView::Setup(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked,
                                    TapHandler onTapped) {
    _numTilePartsIncrease = 0;
    Bind(tileEtid, tileSet, isSetUnlocked, std::move(onTapped));
}

void TilesTabSectionTileView::SetupForTilePartAnim(int numTileParts, int tileEtid,
                                                   const game::EntityTemplate& tileSet) {
    _numTilePartsIncrease = numTileParts;
    Bind(tileEtid, tileSet, /*isSetUnlocked=*/true, nullptr);
}

void TilesTabSectionTileView::Bind(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked,
                                   TapHandler onTapped) {
    _tileEtid = tileEtid;
    _tileSetEtid = tileSet.entity_template_id();
    _isSetLocked = !isSetUnlocked;
    _onTapped = std::move(onTapped);
    Container->SetActive(true);
    Refresh();
}

void TilesTabSectionTileView::Refresh() {
    if (_tileSetEtid != 0 && Container->ActiveSelf()) {
        RenderTileState();
        RenderTile();
    }
}

void TilesTabSectionTileView::RenderTile() {
    RenderSampleTile(Tile, _tileEtid);
    Tile->HidePoints();
    if (const Ref<TileStyle> style = Tile->ActiveTileStyle()) {
        style->ToggleLockedObjects(_isLocked);
    }
}

void TilesTabSectionTileView::RenderTileState() {
    CostContainer->SetActive(false);
    UpgradeContainer->SetActive(false);
    PartsSlider->SetActive(false);
    EquipButtonContainer->SetActive(false);

    const bool showsAsOwned = CanEquipTile(_tileEtid) && _numTilePartsIncrease == 0;
    _isLocked = _isSetLocked && !showsAsOwned;
    LockIconContainer->SetActive(_isLocked);
    Tile->SetAlpha(_isLocked ? LockedAlpha : 1);
    showsAsOwned ? RenderOwned() : RenderUnowned();
}

void TilesTabSectionTileView::RenderUnowned() {
    BackgroundSwitch.Set(_isLocked || TilesComeInParts() ? Background::Disabled : Background::Default);
    if (_isLocked) {
        return;
    }
    const game::TileStyleComponent& style = TileStyleOf(_tileEtid);
    if (TilesComeInParts()) {
        PartsSlider->SetActive(true);
        PartsSlider->Setup(CollectedTileParts(_tileEtid) - _numTilePartsIncrease, style.num_tile_parts());
        return;
    }
    const int currency = TileUnlockCurrency(style, TileSetOf(_tileSetEtid));
    CostContainer->SetActive(true);
    UIManager::SetIcon(CostIcon, currency);
    CostLabel->SetText(FormatGrouped(style.unlock_cost()));
    BuyButton->SetActive(CanAffordResource(currency, style.unlock_cost()));
}

void TilesTabSectionTileView::RenderOwned() {
    const bool isCurrent = IsTileEquipped(_tileEtid);
    BackgroundSwitch.Set(isCurrent ? Background::Current : Background::Default);
    EquipButtonContainer->SetActive(!isCurrent);
    const auto upgrade = NextTileUpgrade(_tileEtid, TileSetOf(_tileSetEtid));
    UpgradeContainer->SetActive(upgrade && upgrade->IsAffordable);
}

Task<> TilesTabSectionTileView::AnimateTilePartsIncrease(float duration) {
    co_await PartsSlider->AnimateProgressBar(CollectedTileParts(_tileEtid), duration);
    _numTilePartsIncrease = 0;
    RenderTileState();
}

void TilesTabSectionTileView::OnTapTile() {
    if (!_isLocked && _onTapped) {
        _onTapped(_tileEtid, _tileSetEtid);
    }
}

Task<> TilesTabSectionTileView::EquipAsync() {
    return EquipTile(_tileEtid);
}

} // namespace glimmer
