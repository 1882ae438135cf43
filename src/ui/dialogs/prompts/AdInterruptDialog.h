#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"

namespace glimmer {

/// Counts down to a forced ad. It answers whether the player has subscribed meanwhile, and so skips it.
class AdInterruptDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override;
    void Update() override;
    void RenderTimeLeft();

    Element<StateSwitch> stateSwitch{this, "stateSwitch"};
    Element<TextLabel> timerLabel{this, "timerLabel"};
    bool timerTicking = false;
    float timeLeft = 0;
};

} // namespace glimmer
