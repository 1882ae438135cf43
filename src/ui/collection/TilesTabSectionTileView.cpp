/*
 * Draws a tile style as a card whose look depends on whether the player can equip it, whether its
 * set is locked and whether tiles come in parts. Both setup methods store their input through
 * Bind, which ends in Refresh; Refresh draws the sample tile and then picks the owned or unowned
 * state. A pending parts increase holds the card in its earlier state until the animation ends.
 * Cards are reused, so state from the last tile must be reset.
 */
#include "ui/collection/TilesTabSectionTileView.h"

#include "base/GameState.h"
#include "commands/economy/TileRules.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "ui/collection/TileDisplay.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr float LockedAlpha = 0.5f;

// The cast avoids integer division: 3 of 12 gives 0.25. Surplus parts, such as 15 of 12, are
// capped at 1, and a total of zero gives an empty bar.
float PartsFraction(int shown, int total) {
    return total > 0 ? std::clamp(static_cast<float>(shown) / static_cast<float>(total), 0.f, 1.f) : 0;
}

std::string PartsText(int shown, int total) {
    return fmt::format("{}/{}", FormatGrouped(shown), FormatGrouped(total));
}

const game::TileSetComponent& TileSetOf(int tileSetEtid) {
    return GameState::Player->RequireEntityTemplate(tileSetEtid).components().tile_set();
}

} // namespace

GLIMMER_SCRIPT(TilesTabSectionTileView);

void TilesTabSectionTileView::Awake() {
    // An equip changes two cards, the old current one and the new, so each card listens and
    // redraws itself.
    GameLetter::OnTileEquipped.Subscribe(this, &TilesTabSectionTileView::Refresh);
}

void TilesTabSectionTileView::Setup(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked,
                                    bool isSetVisible, TapHandler onTapped) {
    // Must come before Bind, whose Refresh already reads the value; a leftover increase would show
    // an owned tile as unowned.
    _numTilePartsIncrease = 0;
    Bind(tileEtid, tileSet, isSetUnlocked, isSetVisible, std::move(onTapped));
}

void TilesTabSectionTileView::SetupForTilePartAnim(int numTileParts, int tileEtid,
                                                   const game::EntityTemplate& tileSet) {
    _numTilePartsIncrease = numTileParts;
    // The set is passed as unlocked because RenderUnowned stops before the parts when it is
    // locked. With a null handler, taps on the tile do nothing.
    Bind(tileEtid, tileSet, /*isSetUnlocked=*/true, /*isSetVisible=*/true, nullptr);
}

void TilesTabSectionTileView::Bind(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked,
                                   bool isSetVisible, TapHandler onTapped) {
    // Brings back a card that served as a space dummy; Refresh would skip it while the container
    // is off.
    Container->SetActive(true);
    _tileEtid = tileEtid;
    _tileSetEtid = tileSet.entity_template_id();
    Tooltip->Hide();
    _isSetLocked = !isSetUnlocked;
    _onTapped = std::move(onTapped);
    _isSetVisible = isSetVisible;
    // RenderOwned changes neither this flag nor the alpha, so without these resets a card reused
    // from a locked set would stay dim and ignore taps.
    _isLocked = false;
    Tile->SetAlpha(1);
    Refresh();
}

void TilesTabSectionTileView::Refresh() {
    // Equip events also reach cards that were never set up or serve as dummies; those have nothing
    // to draw.
    if (_tileSetEtid != 0 && Container->ActiveSelf()) {
        RenderTile(_isSetVisible);
        RenderTileState();
    }
}

void TilesTabSectionTileView::RenderTile(bool /*isSetVisible*/) {
    LockedSwitch.Set(Lock::Unlocked);
    RenderSampleTile(Tile, _tileEtid);
    Tile->HidePoints();
    // What the style keeps for those who have its set stays hidden while the set is locked, owned or not.
    if (const Ref<TileStyle> style = Tile->ActiveTileStyle()) {
        style->ToggleLockedObjects(_isSetLocked);
    }
}

void TilesTabSectionTileView::RenderTileState() {
    // All four are switched off first, so each branch turns on only what it needs and can return
    // early.
    CostContainer->SetActive(false);
    UpgradeContainer->SetActive(false);
    PartsContainer->SetActive(false);
    EquipButtonContainer->SetActive(false);
    // While an increase is pending, even a tile that can already be equipped takes the unowned
    // path, so its last parts can still be seen arriving.
    CanEquipTile(_tileEtid) && _numTilePartsIncrease == 0 ? RenderOwned() : RenderUnowned();
}

void TilesTabSectionTileView::RenderUnowned() {
    _isLocked = _isSetLocked;
    LockIconContainer->SetActive(_isSetLocked);
    if (_isSetLocked) {
        BackgroundSwitch.Set(Background::Disabled);
        Tile->SetAlpha(LockedAlpha);
        return;
    }
    const game::TileStyleComponent& style = TileStyleOf(_tileEtid);
    if (TilesComeInParts()) {
        BackgroundSwitch.Set(Background::Disabled);
        PartsContainer->SetActive(true);
        // With 8 parts collected and 3 of them just arrived, a style of 10 starts at 5/10.
        ShowParts(CollectedTileParts(_tileEtid) - _numTilePartsIncrease, style.num_tile_parts());
        return;
    }
    BackgroundSwitch.Set(Background::Default);
    const int currency = TileUnlockCurrency(style, TileSetOf(_tileSetEtid));
    CostContainer->SetActive(true);
    UIManager::SetIcon(CostIcon, currency);
    CostLabel->SetText(FormatGrouped(style.unlock_cost()));
    const bool canAfford = CanAffordResource(currency, style.unlock_cost());
    BuyButton->SetActive(canAfford);
    CostContainer2->SetActive(!canAfford);
}

void TilesTabSectionTileView::RenderOwned() {
    LockIconContainer->SetActive(false);
    const bool isCurrent = IsTileEquipped(_tileEtid);
    BackgroundSwitch.Set(isCurrent ? Background::Current : Background::Default);
    EquipButtonContainer->SetActive(!isCurrent);
    // The next upgrade may be absent, so it is tested before its price is looked at. The equipped
    // tile can show the upgrade mark too.
    const auto upgrade = NextTileUpgrade(_tileEtid, TileSetOf(_tileSetEtid));
    UpgradeContainer->SetActive(upgrade && upgrade->IsAffordable);
}

void TilesTabSectionTileView::ShowParts(int shown, int total) {
    PartsLabel->SetText(PartsText(shown, total));
    PartsSlider->SetProgressBarFill(PartsFraction(shown, total));
}

Task<> TilesTabSectionTileView::AnimateTilePartsIncrease(float duration) {
    const int parts = CollectedTileParts(_tileEtid);
    const int total = TileStyleOf(_tileEtid).num_tile_parts();
    // The count shows its new figure at once, and the bar fills up to it.
    PartsLabel->SetText(PartsText(parts, total));
    Tweens::Property(*PartsSlider, "fraction", PartsFraction(parts, total), duration).SetEase(Ease::InSine);
    // The tween is not awaited; this delay gives it time to run. It is cut to whole milliseconds,
    // so 0.7504 seconds becomes 0.75.
    co_await Delay(Seconds(std::trunc(duration * 1000) / 1000));
    // Cleared before the redraw, which would otherwise subtract the increase again and keep a
    // completed tile in its unowned state.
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
