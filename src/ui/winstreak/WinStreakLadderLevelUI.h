#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

class WinStreakLadderDialog;

/// Where a rung's reward stands.
enum class RungReward {
    Ahead,
    /// Paid as the ladder opened: claiming shows what it paid.
    BeingPaid,
    Paid,
};

/// The reward on a rung: ahead, claimed, or ready to be claimed.
class WinStreakLadderRewardUI final : public Behaviour {
public:
    /// `payment` gives what a reward being paid has paid; the others have none.
    void Setup(WinStreakLadderDialog& dialog, const game::WinStreakLadderReward& reward, RungReward state,
               Task<std::vector<game::Grant>> payment);

private:
    void RenderReward();
    void SetupReadyForClaim();
    void SetupClaimed(bool claimed);
    Task<> ClaimRewards();

    Element<> NonClaimedContainer{this, "nonClaimedContainer"};
    Element<> ClaimedContainer{this, "claimedContainer"};
    Element<> ReadyForClaimContainer{this, "readyForClaimContainer"};
    Tap _claim{this, "claimButton", &WinStreakLadderRewardUI::ClaimRewards};

    game::WinStreakLadderReward _reward;
    Ref<WinStreakLadderDialog> _dialog;
    /// Empty unless there is something to claim.
    Task<std::vector<game::Grant>> _processedRewardGrants;
};

/// One rung of the win-streak ladder.
class WinStreakLadderLevelUI final : public Behaviour {
public:
    void Init(WinStreakLadderDialog& dialog);
    /// The rung that has just been won stays open for `AnimateLevelWon`.
    void SetLevelCompleted(int winStreak, int level, bool matchWon);
    /// False when the reward's view cannot be made.
    bool SetReward(const game::WinStreakLadderReward& reward, RungReward state, Task<std::vector<game::Grant>> payment);
    void ClearDisplayedReward();
    Task<> AnimateLevelWon();

    Element<> RewardContainer{this, "rewardContainer"};

private:
    Element<> LevelCompletedImage{this, "levelCompletedImage"};
    Element<> Checkmark{this, "checkmark"};
    Element<TextLabel> LevelText{this, "levelText"};

    Ref<WinStreakLadderDialog> _dialog;
    Ref<WinStreakLadderRewardUI> _displayedReward;
};

} // namespace glimmer
