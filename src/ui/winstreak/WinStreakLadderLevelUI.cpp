/*
 * Draws one rung of the ladder with its reward, and lets the player claim a reward that is being
 * paid. The dialog calls Init, then SetLevelCompleted and, where the rung has a reward, SetReward,
 * which creates the reward's view and hands it the payment task. Claiming enqueues no payment of
 * its own: it waits for that task, shows the grants and then tells the dialog.
 */
#include "ui/winstreak/WinStreakLadderLevelUI.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

namespace glimmer {

namespace {
/// The reward widget of the packaged ladder.
constexpr std::string_view DefaultRewardAsset = "UI/WinStreakLadder/Reward";
} // namespace

GLIMMER_SCRIPT(WinStreakLadderRewardUI);

void WinStreakLadderRewardUI::Setup(WinStreakLadderDialog& dialog, const game::WinStreakLadderReward& reward,
                                    RungReward state, Task<std::vector<game::Grant>> payment) {
    _dialog = &dialog;
    _reward = reward;
    RenderReward();
    if (state == RungReward::BeingPaid) {
        SetupReadyForClaim();
        _processedRewardGrants = std::move(payment);
    } else {
        SetupClaimed(state == RungReward::Paid);
    }
}

// A reward that is no chest sets an empty chestType and draws its first grant alone, though
// claiming passes on all that were paid.
void WinStreakLadderRewardUI::RenderReward() {
    Set("chestType", _reward.is_chest() ? _reward.chest_type() : std::string());
    if (!_reward.is_chest() && !_reward.rewards().empty()) {
        GetComponentInChildren<ChestOpenedRewardItem>()->Render(_reward.rewards(0), /*includeAmtX=*/true);
    }
}

void WinStreakLadderRewardUI::SetupReadyForClaim() {
    NonClaimedContainer->SetActive(false);
    ClaimedContainer->SetActive(false);
    ReadyForClaimContainer->SetActive(true);
}

void WinStreakLadderRewardUI::SetupClaimed(bool claimed) {
    NonClaimedContainer->SetActive(!claimed);
    ClaimedContainer->SetActive(claimed);
    ReadyForClaimContainer->SetActive(false);
}

// Taking the task out of the field leaves it empty, so a second tap during the celebration returns
// at once and the dialog counts the claim once.
Task<> WinStreakLadderRewardUI::ClaimRewards() {
    const auto payment = std::exchange(_processedRewardGrants, {});
    if (!payment) {
        co_return;
    }
    const std::vector<game::Grant> grants = co_await payment;
    if (_reward.is_chest()) {
        co_await ChestOverlayDialog::Display(_reward.chest_type(), grants);
    } else {
        co_await IAPCelebrationDialog::Display(grants);
    }
    SetupClaimed(true);
    // The dialog may have gone while the celebration was open.
    if (_dialog) {
        _dialog->OnRewardClaimed();
    }
}

GLIMMER_SCRIPT(WinStreakLadderLevelUI);

void WinStreakLadderLevelUI::Init(WinStreakLadderDialog& dialog) {
    _dialog = &dialog;
}

// At a streak of 5, a win marks rungs 1 to 4 and leaves 5 to the animation, while a loss marks 5
// as well.
void WinStreakLadderLevelUI::SetLevelCompleted(int winStreak, int level, bool matchWon) {
    const bool completed = matchWon ? level < winStreak : level <= winStreak;
    LevelCompletedImage->SetActive(completed);
    Checkmark->SetActive(completed);
    LevelText->SetText(FormatGrouped(level));
}

// Init must have run, as _dialog is dereferenced here. On false the payment was not handed on, and
// the dialog celebrates it itself.
bool WinStreakLadderLevelUI::SetReward(const game::WinStreakLadderReward& reward, RungReward state,
                                       Task<std::vector<game::Grant>> payment) {
    _displayedReward =
        ServiceLocator::AssetManager->CreateAsset<WinStreakLadderRewardUI>(reward.display_asset(), RewardContainer);
    if (!_displayedReward) {
        // A rung whose own picture is missing is still paid, in the packaged one.
        _displayedReward = ServiceLocator::AssetManager->CreateAsset<WinStreakLadderRewardUI>(
            std::string(DefaultRewardAsset), RewardContainer);
    }
    if (!_displayedReward) {
        return false;
    }
    _displayedReward->SetAsFirstSibling();
    _displayedReward->Setup(*_dialog, reward, state, std::move(payment));
    return true;
}

void WinStreakLadderLevelUI::ClearDisplayedReward() {
    if (_displayedReward) {
        _displayedReward->Destroy();
    }
}

// The image starts at alpha 0 and the checkmark at scale 0, so neither appears in full before its
// tween. The checkmark waits for the image, so the whole takes about a second.
Task<> WinStreakLadderLevelUI::AnimateLevelWon() {
    constexpr float StepSeconds = 0.5f;
    LevelCompletedImage->SetActive(true);
    LevelCompletedImage->SetAlpha(0);
    co_await Tweens::Fade(LevelCompletedImage, 1, StepSeconds);
    Checkmark->SetActive(true);
    Checkmark->SetScale(0);
    co_await Tweens::Scale(Checkmark, 1, StepSeconds).SetEase(Ease::OutBack);
}

} // namespace glimmer
