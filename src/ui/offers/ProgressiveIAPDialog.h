#pragma once

#include "common/DateTime.h"
#include "engine/animation/Tween.h"
#include "engine/scene/LayoutState.h"
#include "engine/ui/Button.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/economy_state.pb.h"
#include "schema/shop_content.pb.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// One reward of a step: its picture and amount, and for an expiring one its hours.
class ProgressiveIAPRewardItem final : public Behaviour {
public:
    /// A box asset stands for all of a step's rewards, without an amount.
    void Show(const game::Grant& reward, const game::AssetRef* boxAsset = nullptr);

private:
    struct Look : LayoutStates<Look> {
        static constexpr State Default{"default"}, ExpiringResource{"expiring_resource"};
    };

    Element<> Icon{this, "icon"};
    Element<TextLabel> AmountText{this, "amountText"};
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> TimeLabel{this, "timeLabel", Presence::Optional};
};

/// One step of the ladder, in one of the three rows.
class ProgressiveIAPListItem final : public Behaviour {
public:
    /// `position` 0 is the top row, the only one that can be claimed.
    void Setup(const game::ProgressiveIapItem& step, int position, std::function<void()> onClaim);
    /// The claim's look: the check mark grows, the row below it unlocks, and this row shrinks away.
    Task<> PlayClaimed(Ref<ProgressiveIAPListItem> below);
    /// The lock of a row that is next in line springs open and fades.
    void PlayUnlock();

private:
    struct Position : LayoutStates<Position> {
        static constexpr State Top{"item_0"}, Middle{"item_1"}, Bottom{"item_2"};
    };

    void OnButtonClicked();
    /// Shows what the box holds for a few seconds, then fades it out again.
    void OnShowBoxRewardsClicked();
    /// Takes down a box's contents that are showing.
    void ResetUI();

    Switch<Position> StateSwitch{this, "stateSwitch"};
    Element<ProgressiveIAPRewardItem> LeftRewardItem{this, "leftRewardItem"};
    Element<ProgressiveIAPRewardItem> MiddleRewardItem{this, "middleRewardItem"};
    Element<ProgressiveIAPRewardItem> RightRewardItem{this, "rightRewardItem"};
    Element<Button> ClaimButton{this, "button"};
    Element<TextLabel> ButtonText{this, "buttonText"};
    Element<> RvIcon{this, "rvIcon"};
    Element<> Checkmark{this, "checkmark"};
    /// Shown on the row below the top one.
    Element<> Lock{this, "lockTop", Presence::Optional};
    Element<> BoxPrompt{this, "boxPrompt"};
    Element<> BoxRewardButton{this, "boxRewardButton"};
    Element<> BoxRewardContainer{this, "boxRewardContainer"};
    Elements<ProgressiveIAPRewardItem> BoxRewardListItems{this, "boxRewardListItems"};
    Tap _claimButton{this, "button", &ProgressiveIAPListItem::OnButtonClicked};
    Tap _box{this, "boxRewardButton", &ProgressiveIAPListItem::OnShowBoxRewardsClicked};

    std::function<void()> _onClaim;
    bool _hasBox = false;
    Tween _tooltip;
};

/// The progressive offer: the next three steps of the ladder, with the time left in the window. Only the top step can
/// be taken: a free one at once, a video one after a video, a sold one after its purchase. It closes itself when the
/// ladder is done or the window ends, and answers true.
class ProgressiveIAPDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr auto AutoPromptTimerKey = "progressive_iap_prompt";
    static constexpr auto Source = "progressive_iap";

    /// `automatic` when the game opens it by itself, which starts the timer of the next automatic opening.
    static Task<bool> Display(bool automatic);
    /// Open and not complete, and not opened by itself in the last 12 hours.
    static bool ShouldAutoShow();

    /// The rewards of a step as shown: the product's goods for a sold step, else its own, those that pass their
    /// requirements, last first.
    static std::vector<game::Grant> GetRewards(const game::ProgressiveIapItem& step);

    void Close() override;

    /// For one who tunes the ladder's look: plays the top step's claim, its rewards rising and the ladder moving up,
    /// without claiming it, then lays the ladder out again as it stands. Bound to the layout's "testButton" if it has
    /// one.
    void OnTestClicked();

private:
    struct TopStep {
        int Index;
        game::ProgressiveIapItem Step;
    };

    void Show() override;
    void Update() override;
    void Setup();
    void OnStepTaken();
    /// The step at the top of the ladder, the one to take next, unless the ladder is done.
    static std::optional<TopStep> StepToTake();
    Task<> BeginClaimNextRewards();
    Task<> TestClaimAnimation();
    /// What a claim gave rises out of the ladder, one reward after another.
    void FlyClaimedRewards(const std::vector<game::Grant>& rewards);
    /// The claimed row is ticked off and shrinks away, the rows below move up, and the step after them grows in at the
    /// bottom.
    Task<> PlayClaimAnimation(int claimedIndex);
    static Task<> PlayRewardAnimation(Ref<ProgressiveIAPRewardItem> rewardItem, std::chrono::milliseconds delay);

    Elements<ProgressiveIAPListItem> Rows{this, "rows"};
    /// Each holds one reward of a claim as it flies.
    Elements<> ClaimedRewardItemContainers{this, "claimedRewardItemContainers", Presence::Optional};
    Element<TextLabel> TimerText{this, "timerText"};
    Tap _test{this, "testButton", &ProgressiveIAPDialog::OnTestClicked, Presence::Optional};

    DateTime _endsAt;
    bool _initialized = false;
    bool _isClaiming = false;
};

} // namespace glimmer
