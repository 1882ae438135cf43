#pragma once

#include "engine/animation/Animator.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

// Dialogs that show what the player has just been given. Only `SingleTimeGrantDialog` pays anything itself.

namespace game {
class EntityTemplate;
class ResourceChangedModelEvent;
} // namespace game

namespace glimmer {

/// Celebrates a purchase or a prize, one reward after another.
class IAPCelebrationDialog final : public Dialog<std::vector<game::Grant>> {
public:
    /// Finishes once the dialog has closed and the card packs among the grants have been opened.
    static Task<> Display(std::vector<game::Grant> resourceGrants, bool isSystemDialog = false);
    static Task<> Display(int resourceEtid, int resourceAmt, bool isSystemDialog = false);
    /// Only the celebration: once the dialog has closed, gives the card packs among the grants, for the caller to open.
    static Task<std::vector<game::Grant>> Celebrate(std::vector<game::Grant> resourceGrants,
                                                    bool isSystemDialog = false);

private:
    void Show() override;
    Task<> BeginAnimationSequence(std::vector<Ref<GameObject>> cells);

    Template AdFreeRewardItem{this, "adFreeRewardItem"};
    Template RewardItemTemplate{this, "rewardItemTemplate"};
    Element<> ItemContainer{this, "itemContainer"};
    Element<> ContinueHint{this, "continueHint"};
    Element<> ClickCatch{this, "clickCatch"};
    Tap _clickCatch{this, "clickCatch", &IAPCelebrationDialog::Close};
};

struct SingleRewardCelebrationParams {
    game::Grant Grant;
    std::string Message;
};

/// One reward with a message.
class SingleRewardCelebrationDialog final : public Dialog<SingleRewardCelebrationParams> {
public:
    static Task<> Display(game::Grant grant, std::string messageText, bool isSystemDialog = false);
    static Task<> Display(int resourceEtid, int resourceAmt, std::string messageText, bool isSystemDialog = false);

private:
    void Show() override;

    Element<TextLabel> MessageText{this, "messageText"};
    Element<ShopBundleSingleItem> RewardItem{this, "rewardItem"};
    Element<Animator> Stage{this, "stage"};
    Tap _ok{this, "okButton", &SingleRewardCelebrationDialog::Close};
};

struct SingleTimeGrantDialogParams {
    int EntityTemplateId = 0;
};

/// Presents a reward that is given once in a player's life, and claims it on closing.
class SingleTimeGrantDialog final : public Dialog<SingleTimeGrantDialogParams> {
public:
    /// The texts are the template's name with "_title" and "_body".
    static Task<> Display(int entityTemplateId);

    void Close() override;

private:
    void Show() override;
    void DoLayout();
    void RenderCoins();
    void OnResourceChanged(const game::ResourceChangedModelEvent& event);

    Element<TextLabel> CoinHUDLabel{this, "coinHudLabel"};
    Element<> IconHolder{this, "iconHolder"};
    Element<TextLabel> QuantityLabel{this, "quantityLabel"};
    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Tap _collect{this, "collectButton", &SingleTimeGrantDialog::Close};
};

struct UnlockTileSetDialogParameters {
    int TileSetEtid = 0;
};

/// Announces a tile set that the collection ladder has unlocked.
class UnlockTileSetDialog final : public Dialog<UnlockTileSetDialogParameters> {
public:
    static Task<> Display(const game::EntityTemplate& tileSetEt);

private:
    void Show() override { WrapErrors(Reveal()); }
    Task<> Reveal();
    void OnCloseClicked() override;

    Element<Animator> Stage{this, "stage"};
    Element<> TileSetImage{this, "tileSetImage"};
    Element<TextLabel> TileSetName{this, "tileSetName"};
    Element<> TapToContinue{this, "tapToContinue"};

    bool _doneDisplaying = false;
};

} // namespace glimmer
