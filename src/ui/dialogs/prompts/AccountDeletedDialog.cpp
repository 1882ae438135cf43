/*
 * The first tap on the start-over button flushes the local identity and then restarts the game;
 * _isStartingOver stays set, so further taps do nothing.
 */
#include "ui/dialogs/prompts/AccountDeletedDialog.h"

#include "base/GameRoot.h"
#include "base/ServiceLocator.h"
#include "services/account/UserAccountManager.h"

namespace glimmer {

GLIMMER_SCRIPT(AccountDeletedDialog);

void AccountDeletedDialog::Display() {
    WrapErrors(Open({"UI/Dialogs/AccountDeletedDialog", /*IsSystemDialog=*/true}));
}

void AccountDeletedDialog::OnStartOverClicked() {
    if (!std::exchange(_isStartingOver, true)) {
        ServiceLocator::UserAccountManager->DangerFlushLocalIdentity();
        GameRoot::Current->Restart();
    }
}

} // namespace glimmer
