#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/StateSwitch.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct ChestOverlayDialogParameters {
    std::string ChestType;
    std::vector<game::Grant> Grants;
};

/// Opens a chest of rewards that have been granted already.
class ChestOverlayDialog final : public Dialog<ChestOverlayDialogParameters> {
public:
    /// The type is "wood", "silver" or "gold".
    static Task<> Display(std::string chestType, std::vector<game::Grant> grants, bool systemDialog = false);

private:
    void Show() override { WrapErrors(OpenChest()); }
    Task<> OpenChest();

    Element<> ChestOverlay{this, "chestOverlay"};
};

struct ChestOpenedDialogParams {
    std::vector<game::Grant> ResourceGrants;
    std::function<void()> WatchAgainButtonCallback;
};

/// A chest that opens by itself and throws out its rewards one after another.
class ChestOpenedDialog final : public Dialog<ChestOpenedDialogParams> {
public:
    static Task<> Display(std::vector<game::Grant> resourceGrants);
    /// Also offers to watch another video.
    static Task<> DisplayWithWatchAgain(std::vector<game::Grant> resourceGrants, std::function<void()> onWatchAgain);

private:
    void Show() override;
    void CreateItems(int count);
    Task<> PlayOpening();
    void OnWatchAgainClicked();

    Element<Animator> ChestAnimator{this, "chest"};
    Template RewardItemTemplate{this, "rewardItemTemplate"};
    Element<> RewardItemContainer{this, "rewardItemContainer"};
    Element<> RewardItemContainer2{this, "rewardItemContainer2"};
    Element<> Chest{this, "chest"};
    Element<> CloseContainer{this, "closeContainer"};
    struct Buttons : LayoutStates<Buttons> {
        static constexpr State Plain{"normal"}, WatchAgain{"w2e"};
    };

    Switch<Buttons> ButtonLayouts{this, "buttonLayouts"};
    Tap _watchAgain{this, "watchAgainButton", &ChestOpenedDialog::OnWatchAgainClicked};

    std::vector<ChestOpenedRewardItem*> _items;
};

/// Explains the chests that the day's turns fill.
class ChestHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "chest_help_seen";

    static Task<> Display();
    static bool HasSeen();

    void Close() override;

private:
    void Show() override;

    Elements<TextLabel> ChestLabels{this, "chestLabels"};
    Element<> ChestView{this, "chestView"};
    Tap _ok{this, "okButton", &ChestHelpDialog::Close};
};

} // namespace glimmer
