#pragma once

#include "engine/ui/StateSwitch.h"
#include "ui/framework/BaseDialog.h"
#include "ui/winstreak/WinStreakLadderLevelUI.h"

#include <map>

namespace glimmer {

struct WinStreakLadderDialogParams {
    bool MatchWon = false;
};

/// The win streak as a ladder with rewards on some rungs. A win climbs one; a lost streak can be bought back.
class WinStreakLadderDialog final : public Dialog<WinStreakLadderDialogParams> {
public:
    static bool ShouldShow();
    static Task<> Display(bool matchWon);

    void OnRewardClaimed();

private:
    /// What each rung that the streak has reached and not yet had paid pays, by its streak.
    using Payments = std::map<int, Task<std::vector<game::Grant>>>;

    void Show() override;
    Task<> Setup();
    Payments PayReachedRungs();
    /// Answers the payments that no rung in view shows.
    std::vector<Task<std::vector<game::Grant>>> SetupLevels(Payments payments);
    void ShowButtons();
    void PlaceBird();
    int GetLadderStartLevel() const;
    int KeepStreakDiamondCost() const;

    Task<> OnContinueButtonClick();
    Task<> OnKeepStreakButtonClick();
    Task<> OnStartFromZeroButtonClick();

    /// From the bottom up.
    Elements<WinStreakLadderLevelUI> WinStreakLevels{this, "winStreakLevels"};
    struct Buttons : LayoutStates<Buttons> {
        static constexpr State None{"empty"}, Continue{"continue"}, BuyBack{"lost"};
    };
    struct BirdMood : LayoutStates<BirdMood> {
        static constexpr State Away{"empty"}, Won{"won"}, Claim{"claim"}, Lost{"lost"}, Jump{"jump"};
    };

    Switch<Buttons> ButtonsStateSwitch{this, "buttonsStateSwitch"};
    Element<> Ladder{this, "ladder"};
    Element<> Bird{this, "bird"};
    Switch<BirdMood> BirdAnimationsSwitch{this, "birdAnimationsSwitch"};
    Element<TextLabel> KeepStreakCostText{this, "keepStreakCostText"};
    Tap _continue{this, "continueButton", &WinStreakLadderDialog::OnContinueButtonClick};
    Tap _keep{this, "keepStreakButton", &WinStreakLadderDialog::OnKeepStreakButtonClick};
    Tap _startOver{this, "startFromZeroButton", &WinStreakLadderDialog::OnStartFromZeroButtonClick};

    int _currentWinStreak = 0;
    bool _isRewardClaimable = false;
    /// Rewards paid and not yet claimed.
    int _claimsDue = 0;
    Ref<WinStreakLadderLevelUI> _currentWinStreakLevel;
};

} // namespace glimmer
