#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "ui/account/FieldError.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// The last step before an account is deleted: the button works only once the player has typed its word.
class DeleteAccountDialog final : public Dialog<> {
public:
    static void Display();

    /// In any case, and in the player's language or one of the fixed ones; blanks are not forgiven.
    static bool DoesDeleteStringMatch(std::string_view text);

private:
    void Show() override;
    bool CanDeleteAccount() const { return DoesDeleteStringMatch(InputText->Text()); }
    void UpdateButton() { DeleteAccountButton->SetInteractable(CanDeleteAccount()); }
    Task<> OnDeleteAccountClicked();

    Element<TextInput> InputText{this, "inputText"};
    Element<Button> DeleteAccountButton{this, "deleteAccountButton"};
    FieldError ErrorText{this, "errorText"};
    Tap _delete{this, "deleteAccountButton", &DeleteAccountDialog::OnDeleteAccountClicked};
    Tap _cancel{this, "cancelButton", &DeleteAccountDialog::Close};
};

} // namespace glimmer
