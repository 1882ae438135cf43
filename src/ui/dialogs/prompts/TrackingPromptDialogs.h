#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/StateSwitch.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// The game's own question before the phone asks about tracking. It answers whether the player agreed.
class ATTSoftPromptDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void OnConfirmClicked() { CloseWith(true); }

    Tap _confirm{this, "confirmButton", &ATTSoftPromptDialog::OnConfirmClicked};
    Tap _cancel{this, "cancelButton", &ATTSoftPromptDialog::Close};
};

struct ATTBackgroundPromptDialogParams {
    /// Shows the phone's prompt, and gives its answer.
    std::function<Task<bool>()> AskPhone;
};

/// The backdrop of the phone's prompt about tracking. It answers as that did, or false if it never got to ask.
class ATTBackgroundPromptDialog final : public Dialog<ATTBackgroundPromptDialogParams, bool> {
public:
    static Task<bool> Display(std::function<Task<bool>()> askPhone);

    void Close() override;

private:
    void Show() override;
    Task<> AskOnceDrawn();

    struct Look : LayoutStates<Look> {
        static constexpr State Plain{"plain"}, Mascot{"mascot"};
    };

    Switch<Look> variantSwitch{this, "variantSwitch"};
    ScopeGuard _noBanner;
    bool _isAsking = false;
};

} // namespace glimmer
