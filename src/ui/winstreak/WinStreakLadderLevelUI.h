#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

class WinStreakLadderDialog;

/// The reward on a rung: ahead, claimed, or ready to be claimed.
class WinStreakLadderRewardUI final : public Behaviour {
public:
    /// A reward that this win has reached is paid at once. Claiming only shows it.
    void Setup(WinStreakLadderDialog& dialog, const game::WinStreakLadderReward& reward, int currentWinStreak,
               bool matchWon);

private:
    void RenderReward();
    void SetupReadyForClaim();
    void SetupClaimed(bool claimed);
    Task<std::vector<game::Grant>> ProcessRewards();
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
    bool SetReward(const game::WinStreakLadderReward& reward, int currentWinStreak, bool matchWon);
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
