#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/game/board/GameLetter.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/Tooltip.h"

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// One tile style as a card, with what the player can do about it: `UI/Collection/TileStyleCard.qml`.
class TilesTabSectionTileView final : public Behaviour {
public:
    /// Takes the ids of the style and of its set.
    using TapHandler = std::function<void(int tileEtid, int tileSetEtid)>;

    /// Redraws every card, and every letter tile that follows the player's style.
    static void RaiseOnTileEquipped(int tileId) { GameLetter::OnTileEquipped.Raise(tileId); }

    void Setup(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked, bool isSetVisible,
               TapHandler onTapped);
    /// Shows the parts as they were before these arrived, until `AnimateTilePartsIncrease`.
    void SetupForTilePartAnim(int numTileParts, int tileEtid, const game::EntityTemplate& tileSet);
    /// Keeps its place in a grid, and shows nothing.
    void SetupAsSpaceDummy() { Container->SetActive(false); }
    void Refresh();
    Task<> AnimateTilePartsIncrease(float duration);

private:
    void Awake() override;

    void Bind(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked, bool isSetVisible,
              TapHandler onTapped);
    /// The sample is drawn whether or not the set is visible.
    void RenderTile(bool isSetVisible);
    void RenderTileState();
    void RenderUnowned();
    void RenderOwned();
    void ShowParts(int shown, int total);
    void OnTapTile();
    Task<> EquipAsync();

    Element<> Container{this, "container"};
    struct Background : LayoutStates<Background> {
        static constexpr State Default{"default"}, Current{"current"}, Disabled{"disabled"};
    };

    struct Lock : LayoutStates<Lock> {
        static constexpr State Unlocked{"unlocked"};
    };

    Switch<Background> BackgroundSwitch{this, "backgroundSwitch"};
    /// Only ever set to "unlocked": the lock of the set is drawn by the style itself, on the tile.
    Switch<Lock> LockedSwitch{this, "lockedSwitch"};
    Element<GameLetter> Tile{this, "tile"};
    Element<> CostContainer{this, "costContainer"};
    Element<> CostIcon{this, "costIcon"};
    Element<TextLabel> CostLabel{this, "costLabel"};
    /// Shown when the cost can be paid, and `CostContainer2` when it cannot.
    Element<> BuyButton{this, "buyButton"};
    Element<> CostContainer2{this, "costContainer2"};
    Element<> UpgradeContainer{this, "upgradeContainer"};
    Element<> PartsContainer{this, "partsContainer"};
    Element<TextLabel> PartsLabel{this, "partsLabel"};
    Element<ProgressBar> PartsSlider{this, "partsSlider"};
    Element<glimmer::Tooltip> Tooltip{this, "tooltip"};
    Element<> EquipButtonContainer{this, "equipButton"};
    Element<> LockIconContainer{this, "lockIcon"};
    Tap _container{this, "container", &TilesTabSectionTileView::OnTapTile};
    Tap _equip{this, "equipButton", &TilesTabSectionTileView::EquipAsync};

    int _tileEtid = 0;
    /// 0 until it is set up.
    int _tileSetEtid = 0;
    /// Taps are ignored while set.
    bool _isLocked = false;
    bool _isSetLocked = false;
    bool _isSetVisible = false;
    TapHandler _onTapped;
    int _numTilePartsIncrease = 0;
};

} // namespace glimmer
