#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/game/board/GameLetter.h"
#include "ui/widgets/ProgressBar.h"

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

    void Setup(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked, TapHandler onTapped);
    /// Shows the parts as they were before these arrived, until `AnimateTilePartsIncrease`.
    void SetupForTilePartAnim(int numTileParts, int tileEtid, const game::EntityTemplate& tileSet);
    /// Keeps its place in a grid, and shows nothing.
    void SetupAsSpaceDummy() { Container->SetActive(false); }
    void Refresh();
    Task<> AnimateTilePartsIncrease(float duration);

private:
    void Awake() override;

    void Bind(int tileEtid, const game::EntityTemplate& tileSet, bool isSetUnlocked, TapHandler onTapped);
    void RenderTile();
    void RenderTileState();
    void RenderUnowned();
    void RenderOwned();
    void OnTapTile();
    Task<> EquipAsync();

    Element<> Container{this, "container"};
    struct Background : LayoutStates<Background> {
        static constexpr State Default{"default"}, Current{"current"}, Disabled{"disabled"};
    };

    Switch<Background> BackgroundSwitch{this, "backgroundSwitch"};
    Element<GameLetter> Tile{this, "tile"};
    Element<> CostContainer{this, "costContainer"};
    Element<> CostIcon{this, "costIcon"};
    Element<TextLabel> CostLabel{this, "costLabel"};
    Element<> BuyButton{this, "buyButton"};
    Element<> UpgradeContainer{this, "upgradeContainer"};
    Element<ProgressBar> PartsSlider{this, "partsSlider"};
    Element<> EquipButtonContainer{this, "equipButton"};
    Element<> LockIconContainer{this, "lockIcon"};
    Tap _container{this, "container", &TilesTabSectionTileView::OnTapTile};
    Tap _equip{this, "equipButton", &TilesTabSectionTileView::EquipAsync};

    int _tileEtid = 0;
    /// 0 until it is set up.
    int _tileSetEtid = 0;
    bool _isLocked = false;
    bool _isSetLocked = false;
    TapHandler _onTapped;
    int _numTilePartsIncrease = 0;
};

} // namespace glimmer
