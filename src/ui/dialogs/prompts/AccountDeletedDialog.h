#pragma once

#include "base/GameRoot.h"
#include "base/ServiceLocator.h"
#include "services/account/UserAccountManager.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Says that the account is gone. It never closes: the only way on is to start over.
class AccountDeletedDialog final : public Dialog<> {
public:
    static void Display() { WrapErrors(Open({"UI/Dialogs/AccountDeletedDialog", /*IsSystemDialog=*/true})); }

    void Close() override {}

private:
    void OnStartOverClicked() {
        if (!std::exchange(_isStartingOver, true)) {
            ServiceLocator::UserAccountManager->DangerFlushLocalIdentity();
            GameRoot::Current->Restart();
        }
    }

    Tap _startOver{this, "startOverButton", &AccountDeletedDialog::OnStartOverClicked};
    bool _isStartingOver = false;
};
GLIMMER_SCRIPT(AccountDeletedDialog);

} // namespace glimmer
