#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "engine/core/ScopeGuard.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {

GLIMMER_SCRIPT(PushNotificationPromptDialog);

Task<bool> PushNotificationPromptDialog::Display() {
    // Saved as it shows: the question is asked once, and a crash before the next timed save would have it asked again.
    WrapErrors(EnqueueAndSave(SetFlagCommand::Create({.FlagName = AskedFlag, .FlagValue = 1})));
    return Open({"UI/Dialogs/PushNotificationPromptDialog"});
}

void PushNotificationPromptDialog::Show() {
    TitleLabel->SetText(Loc::alize("pn_prompt_header"));
    BodyText->SetText(Loc::alize("pn_prompt_body"));
}

Task<> PushNotificationPromptDialog::OnOkClicked() {
    if (_isAsking) {
        co_return;
    }
    const ScopeGuard asking = HoldFlag(_isAsking);
    const Ref<PushNotificationManager> push = ServiceLocator::Social ? ServiceLocator::Social->PushNotifs() : nullptr;
    // A request that fails leaves the prompt open, and closing it then answers false.
    const bool granted = push && co_await push->PromptForPermissions();
    CloseWith(granted);
}

} // namespace glimmer
