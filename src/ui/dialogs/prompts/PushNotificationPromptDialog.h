#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Asks in the game's own words before the phone asks for permission to send notifications. It answers whether the
/// player pressed OK and the phone granted it. A player is asked so once.
class PushNotificationPromptDialog final : public Dialog<NoDialogParams, bool> {
public:
    /// Set as the prompt opens, so that the planner offers it no more.
    static constexpr auto AskedFlag = "soft_prompt_pn";

    static Task<bool> Display();

private:
    void Show() override;
    Task<> OnOkClicked();

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Tap _ok{this, "okButton", &PushNotificationPromptDialog::OnOkClicked};
    bool _isAsking = false;
};

} // namespace glimmer
