#pragma once

#include "commands/economy/CollectionLevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/StateSwitch.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/matchend/ChestRewardOffers.h"

namespace glimmer {

/// Opens a chest over the whole screen and shows what was in it: `ChestOverlay.qml`. It pays nothing: the rewards were
/// granted before. Each task finishes once the player has been through every step and the overlay has hidden itself.
class TurnProgressChestOverlay final : public Behaviour {
public:
    /// `isSystemDialog` is for the dialogs that may follow.
    Task<> DisplayCollectionReward(std::string chestType, std::vector<game::Grant> grants, bool isSystemDialog);
    /// The chest that the last turn filled.
    Task<> DisplayTurnProgress();
    void Hide();

private:
    /// The state of one display. Timers that outlive it find it replaced.
    struct Opening {
        std::vector<game::Grant> Grants;
        /// The rewards that are shown as lines.
        std::vector<game::Grant> Lines;
        /// One for each tile that is shown.
        std::vector<game::Grant> TilePartGrants;
        bool IsCosmeticsVariant = false;
        bool AnyStandardRewards = false;
        bool Opened = false;
        bool CardsOpened = false;
        int TileCurrency = 0;
        TileSetCurrencyUse TileCurrencyUse;
        Promise<> RewardsSeen;
        Promise<> TilePartsSeen;
        Promise<> TilesSeen;
    };
    using OpeningPtr = std::shared_ptr<Opening>;

    void OnDestroy() override { Abandon(); }
    /// Ends the display, so that whoever waits for it goes on.
    void Abandon();
    void Reset(const std::string& chestType);
    void RenderRewards();
    void RenderTileParts();
    Task<> PlayChestAppear(OpeningPtr opening);
    Task<> AutoOpen(OpeningPtr opening);
    Task<> OnOpened(OpeningPtr opening);
    void AnnounceTileCurrency();
    void OpenCards(Opening& opening);
    Task<> ShowTileParts(OpeningPtr opening, bool isSystemDialog);
    Task<> AnimateTileParts();
    Task<> ShowTileContainer(OpeningPtr opening);
    void RenderTileOffers(const ChestTileShowing& showing);
    void RenderTileCurrency();

    void OnTapToOpen();
    Task<> OnTapToContinueTileParts();
    void OnCollectClicked();
    void OnTileContinueClicked();

    Element<> EventHeader{this, "eventHeader"};
    Element<> ChestContainer{this, "chestContainer"};
    Element<TextLabel> HeaderLabel{this, "headerLabel"};
    /// What a reward that says nothing by its name is for.
    Element<TextLabel> RewardNoteLabel{this, "rewardNoteLabel"};
    /// By the chest's type.
    Element<StateSwitch> ChestSwitch{this, "chestSwitch"};
    Element<Animator> ChestAnimator{this, "chestContainer"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};
    Element<> TilePartLayoutContainer{this, "tileParts"};
    Elements<> TilePartViews{this, "tilePartViews"};
    Element<> OpenButton{this, "openButton"};
    Element<> TapToContinueButton{this, "tapToContinueButton"};
    Element<> ChestContinueButton{this, "collectButton"};
    Element<> TileContainer{this, "tileContainer"};
    Elements<> TileViews{this, "tileViews"};
    Element<> TileSetIcon{this, "tileSetIcon"};
    Element<TextLabel> TileHeaderLabel{this, "tileHeaderLabel"};
    Element<> TileProgressContainer{this, "tileCurrencyProgressBar"};
    Element<> TileCurrencyProgressBar{this, "tileCurrencyProgressBar"};
    Element<TextLabel> TileCurrencyProgressLabel{this, "tileCurrencyProgressLabel"};

    Tap _open{this, "openButton", &TurnProgressChestOverlay::OnTapToOpen};
    Tap _continue{this, "tapToContinueButton", &TurnProgressChestOverlay::OnTapToContinueTileParts};
    Tap _collect{this, "collectButton", &TurnProgressChestOverlay::OnCollectClicked};
    Tap _tileContinue{this, "tileContinueButton", &TurnProgressChestOverlay::OnTileContinueClicked};

    OpeningPtr _opening = std::make_shared<Opening>();
};

} // namespace glimmer
