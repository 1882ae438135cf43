/*
 * Shows two dialogs that offer a Facebook connection. The prompt runs the connect flow once at a
 * time and closes with its result, while the other runs the sign-in flow, notes the outcome and
 * stays open.
 */
#include "ui/account/FacebookConnectDialogs.h"

#include "base/localization/Loc.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "ui/account/AccountFlows.h"

namespace glimmer {
namespace {

constexpr float PictureFadeSeconds = 0.5f;
constexpr float SecondsBetweenPictures = 0.25f;

} // namespace

GLIMMER_SCRIPT(FacebookConnectPromptDialog);
GLIMMER_SCRIPT(FacebookConnectPlayWithFriendsDialog);

Task<bool> FacebookConnectPromptDialog::Display() {
    return Open({"UI/Dialogs/FacebookConnectPromptDialog"});
}

void FacebookConnectPromptDialog::Show() {
    BodyText->SetText(Loc::alize("fbc_prompt_body"));
    TitleLabel->SetText(Loc::alize("fbc_prompt_header"));
    // Each picture starts a quarter of a second after the one before, halfway through that one's
    // fade: the third begins at 0.5 s and is fully visible at 1 s.
    for (float delay = 0; GameObject* const picture : ProfilePictures) {
        picture->SetAlpha(0);
        Tweens::Fade(*picture, 1, PictureFadeSeconds).SetDelay(delay);
        delay += SecondsBetweenPictures;
    }
}

Task<> FacebookConnectPromptDialog::OnOkClicked() {
    // Further taps are ignored while the connect flow runs, so the dialog is not closed twice with
    // two answers.
    if (!_isConnecting) {
        const ScopeGuard connecting = HoldFlag(_isConnecting);
        CloseWith(co_await AccountFlows::ConnectFacebook());
    }
}

Task<bool> FacebookConnectPlayWithFriendsDialog::Display() {
    return Open({"UI/Dialogs/FacebookConnectPlayWithFriendsDialog"});
}

Task<> FacebookConnectPlayWithFriendsDialog::OnConnectButtonClick() {
    Set("connected", co_await AccountFlows::SignInWithFacebook());
}

} // namespace glimmer
