#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Says that the account is gone. It never closes: the only way on is to start over.
class AccountDeletedDialog final : public Dialog<> {
public:
    static void Display();

    void Close() override {}

private:
    void OnStartOverClicked();

    Tap _startOver{this, "startOverButton", &AccountDeletedDialog::OnStartOverClicked};
    bool _isStartingOver = false;
};

} // namespace glimmer
