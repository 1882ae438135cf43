#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Counts down to a forced ad. It answers whether the player has subscribed meanwhile, and so skips it.
class AdInterruptDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    /// What the dialog says, by the player's variant.
    struct Look : LayoutStates<Look> {
        static constexpr State NoSkip{"no_skip"}, SkipWithSubscription{"skip_with_sub"}, Reward{"no_skip_reward"};
    };

private:
    void Show() override;
    void Update() override;
    void ShowPlanPrice();
    void RenderTimeLeft();
    void OnSkipClicked() { WrapErrors(SkipWithSubscription()); }
    Task<> SkipWithSubscription();

    Switch<Look> stateSwitch{this, "stateSwitch"};
    Element<TextLabel> timerLabel{this, "timerLabel"};
    Element<TextLabel> subCostLabel{this, "subCostLabel"};
    Tap _skip{this, "skipButton", &AdInterruptDialog::OnSkipClicked};
    bool didSkip = false;
    bool isBuying = false;
    bool timerTicking = false;
    float timeLeft = 0;
};

} // namespace glimmer
