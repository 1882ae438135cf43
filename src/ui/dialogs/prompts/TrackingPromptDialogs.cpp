/*
 * Opens the two dialogs that come before the phone's tracking prompt. The soft prompt just returns
 * an answer, while the background one runs the caller's question itself, stores the reply as its
 * result and then closes.
 */
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"

#include "base/GameState.h"
#include "engine/core/Waits.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"

namespace glimmer {

GLIMMER_SCRIPT(ATTSoftPromptDialog);
GLIMMER_SCRIPT(ATTBackgroundPromptDialog);

Task<bool> ATTSoftPromptDialog::Display() {
    return Open({"UI/Dialogs/ATTSoftPromptDialog", /*IsSystemDialog=*/true});
}

Task<bool> ATTBackgroundPromptDialog::Display(std::function<Task<bool>()> askPhone) {
    return Open({"UI/Dialogs/ATTBackgroundPromptDialog", /*IsSystemDialog=*/true}, {std::move(askPhone)});
}

void ATTBackgroundPromptDialog::Show() {
    _noBanner = MainAdBanner::Suppressed();
    variantSwitch.Set(GameState::Player->GetExperimentVariant("idfa_background_prompt") == 2 ? Look::Mascot
                                                                                             : Look::Plain);
    WrapErrors(AskOnceDrawn());
}

Task<> ATTBackgroundPromptDialog::AskOnceDrawn() {
    // The frames waited here let the backdrop be drawn first. The dialog may be closed meanwhile,
    // hence the check that follows.
    co_await NextFrame();
    co_await NextFrame();
    if (IsClosed()) {
        co_return;
    }
    const ScopeGuard closing([this] { Close(); });
    // Guards unwind in reverse order: this one clears _isAsking first, and then the closing
    // guard's Close gets through. Swapped, Close would be refused and the dialog would stay open.
    const ScopeGuard asking = HoldFlag(_isAsking);
    Result() = co_await Parameters().AskPhone();
}

void ATTBackgroundPromptDialog::Close() {
    // Once the phone is asking, the caller is owed its answer.
    if (!_isAsking) {
        _noBanner.Release();
        Dialog::Close();
    }
}

} // namespace glimmer
