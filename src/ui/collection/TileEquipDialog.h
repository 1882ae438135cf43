/*
 * Declares a modal view of a single tile style, opened through the static Display with the tile's
 * id and its set's data. Both values travel as the dialog's parameters, and the private accessors
 * TileEtid and TileSet read them back from there. Taps on the buy, upgrade, equip, shop and
 * collection level controls lead to coroutines, while the confirm tap only completes a promise.
 * The layout is reached through named elements.
 */
#pragma once

#include "engine/core/Waits.h"
#include "schema/collection_content.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/game/board/GameLetter.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

struct TileEquipDialogParameters {
    /// -1 is the plain tile.
    int TileEtid = -1;
    // Held by value, so the dialog has its own copy and does not depend on how long the object
    // given to Display lives.
    game::TileSetComponent TileSetComponent;
};

/// Shows one tile style, and lets the player buy, upgrade and equip it.
class TileEquipDialog final : public Dialog<TileEquipDialogParameters> {
public:
    static Task<> Display(int tileEtid, const game::TileSetComponent& tileSetComponent);

    void Close() override;

private:
    // Private, unlike Close, so outside code opens the dialog through Display.
    void Show() override;
    void SetUpHud();

    void Render();
    void RenderTile();
    void RenderBoost();
    void RenderGet();
    void RenderParts();
    void RenderHint(int currencyEtid);
    void OnModelChanged();
    bool CanAffordAction() const;

    Task<> BuyOrUpgradeAsync();
    Task<> Celebrate();
    void Announce(int tileLevel);
    void SetCelebrating(bool celebrating);
    Task<> ShowParticles(Seconds duration);
    Task<> EquipAsync();
    Task<> OnTapCollectionLevel();
    Task<> OnTapOpenShop();
    // Does nothing but complete the promise, so whatever should follow the confirmation belongs
    // after a wait on _upgradedPromise.
    void OnUpgradedConfirmTapped() { _upgradedPromise.TrySetResult(); }

    int TileEtid() const { return Parameters().TileEtid; }
    const game::TileSetComponent& TileSet() const { return Parameters().TileSetComponent; }

    Element<> Hud{this, "hud"};
    Element<ResourceWidget> CollectionLevelResourceWidget{this, "collectionLevel"};
    Element<ResourceWidget> SetCurrency{this, "setCurrency"};
    Element<ResourceWidget> UpgradeCurrency{this, "upgradeCurrency"};

    Element<> TileHeaderContainer{this, "tileHeader"};
    Element<> TileContainer{this, "tileContainer"};
    Element<TextLabel> TileName{this, "tileName"};
    Element<TextLabel> TileLevel{this, "tileLevel"};
    Element<GameLetter> Tile{this, "tile"};
    Element<GameLetter> TileCard{this, "tileCard"};

    Element<AnimatedTextLabel> TileUpgradedText{this, "upgradedText"};
    // The names "confirmButton", "getButton", "equipButton" and "boostButton" each occur twice: in
    // an Element, for the button as an object, and in a Tap, for its handler. Rename both together
    // with the layout.
    Element<> ConfirmButton{this, "confirmButton"};
    Element<> FullShine{this, "fullShine"};
    Element<> ParticlesContainer{this, "particles"};

    Element<> Actions{this, "actions"};
    Element<> GetContainer{this, "getButton"};
    Element<> GetCostIcon{this, "getCostIcon"};
    Element<TextLabel> GetCostLabel{this, "getCostLabel"};
    Element<TextLabel> GetCollectionLevelAmount{this, "getCollectionLevelAmount"};
    Element<> EquipContainer{this, "equipButton"};
    Element<> BoostContainer{this, "boostButton"};
    Element<> BoostCostIconUpgrade{this, "boostCostIconUpgrade"};
    Element<> BoostCostIconSet{this, "boostCostIconSet"};
    Element<TextLabel> BoostCostLabelUpgrade{this, "boostCostLabelUpgrade"};
    Element<TextLabel> BoostCostLabelSet{this, "boostCostLabelSet"};
    Element<TextLabel> BoostCollectionLevelAmount{this, "boostCollectionLevelAmount"};
    Element<> PartsContainer{this, "partsContainer"};
    Element<ProgressBar> PartsSlider{this, "partsSlider"};
    Element<TextLabel> PartsHintText{this, "partsHint"};
    Element<TextLabel> HintTextLabel{this, "hint"};

    // Shares its handler with _boost. The coroutine takes no argument, so it is not told which
    // button was tapped and has to tell a purchase from an upgrade by other means.
    Tap _get{this, "getButton", &TileEquipDialog::BuyOrUpgradeAsync};
    Tap _boost{this, "boostButton", &TileEquipDialog::BuyOrUpgradeAsync};
    Tap _equip{this, "equipButton", &TileEquipDialog::EquipAsync};
    Tap _confirm{this, "confirmButton", &TileEquipDialog::OnUpgradedConfirmTapped};
    Tap _collectionLevelButton{this, "collectionLevelButton", &TileEquipDialog::OnTapCollectionLevel};
    Tap _upgradeCurrencyPlus{this, "upgradeCurrencyPlus", &TileEquipDialog::OnTapOpenShop};

    bool _isTapping = false;
    Promise<> _upgradedPromise;
};

} // namespace glimmer
