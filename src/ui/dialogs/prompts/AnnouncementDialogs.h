#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/matchend/TurnProgressChestOverlay.h"

namespace game {
class FeatureUnlockedPrompt;
}

// Small dialogs that announce something and hand the player on.

namespace glimmer {

struct FeatureUnlockedDialogParams {
    int FeatureEtid = 0;
};

/// Introduces a feature. Each feature has a layout of its own, made from `UI/Dialogs/FeatureUnlockedFrame.qml`.
class FeatureUnlockedDialog final : public Dialog<FeatureUnlockedDialogParams> {
public:
    static void Display(int featureEtid, const game::FeatureUnlockedPrompt& prompt);

    void Close() override;

private:
    void Show() override;
    bool IsNewToPlayer() const;

    struct Novelty : LayoutStates<Novelty> {
        static constexpr State New{"new"}, Unlocked{"unlocked"};
    };

    Switch<Novelty> StateSwitch{this, "stateSwitch"};
    Tap _ok{this, "okButton", &FeatureUnlockedDialog::Close};
};

struct EventChestOverlayDialogParameters {
    std::string ChestType;
    std::vector<game::Grant> Grants;
    /// 1 for the winner.
    int Rank = 0;
    /// "daily_leaderboard", "weekly_leaderboard", "high_score" or "total_score".
    std::string EventType;
};

/// Opens the chest that a rank has won, and then closes by itself. The grants have been paid already.
class EventChestOverlayDialog final : public Dialog<EventChestOverlayDialogParameters, bool> {
public:
    static Task<bool> Display(std::string chestType, std::vector<game::Grant> grants, int rank, std::string eventType);

    void Close() override;

private:
    void Show() override;
    Task<> OpenChest();

    Element<> EventHeader{this, "eventHeader"};
    /// By the event's type.
    Element<StateSwitch> EventTypeSwitch{this, "eventTypeSwitch"};
    Element<TurnProgressChestOverlay> ChestOverlay{this, "chestOverlay"};
    Element<TextLabel> RankLabel{this, "rankLabel"};

    ScopeGuard _noBanner;
};

struct FreecashSignUpDialogParams {
    std::string Source;
};

/// Offers a reward for signing up with the rewards partner, which pays it later.
class FreecashSignUpDialog final : public Dialog<FreecashSignUpDialogParams> {
public:
    static Task<> Display(std::string source);

private:
    void Show() override;
    Task<> OnSignUpClicked();

    Element<> RewardIcon{this, "rewardIcon"};
    Element<TextLabel> RewardLabel{this, "rewardLabel"};
    Tap _signUp{this, "signUpButton", &FreecashSignUpDialog::OnSignUpClicked};

    bool _isSigningUp = false;
};

/// Explains decorating.
class DecorateTutorialDialog final : public Dialog<> {
public:
    static void Display();

private:
    Tap _ok{this, "okButton", &DecorateTutorialDialog::Close};
};

} // namespace glimmer
