/*
 * Deletes the player's account once they have typed a confirming word. Each edit switches the
 * button on or off, and the tap handler tests the word again before it calls the account manager.
 * Success ends in a restart of the game, failure in an error text with the dialog still open.
 */
#include "ui/settings/DeleteAccountDialog.h"

#include "base/GameRoot.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "services/account/UserAccountManager.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer {

GLIMMER_SCRIPT(DeleteAccountDialog);

void DeleteAccountDialog::Display() {
    WrapErrors(Open({.AssetName = "UI/Dialogs/DeleteAccountDialog", .IsSystemDialog = true}));
}

bool DeleteAccountDialog::DoesDeleteStringMatch(std::string_view text) {
    // One match is enough, whatever the player's language: "DELETE" passes in a French game, and
    // "loschen" serves keyboards without an ö.
    const std::string words[] = {Loc::alize(LocalizationSheet::Embedded, "deleteaccountdialog_deletebuttontext"),
                                 "delete", "supprimer", "löschen", "loschen"};
    return std::ranges::any_of(words, [text](const std::string& word) { return EqualsIgnoreCase(text, word); });
}

void DeleteAccountDialog::Show() {
    InputText->ValueChanged.Subscribe(this, &DeleteAccountDialog::UpdateButton);
    // Gives the button its state before the first edit.
    UpdateButton();
}

Task<> DeleteAccountDialog::OnDeleteAccountClicked() {
    if (!CanDeleteAccount()) {
        co_return;
    }
    ErrorText.Clear();
    const LoadingOverlay overlay(Loc::alize(LocalizationSheet::Embedded, "deleteaccountdialog_loading"));
    const DeleteUserAccountResult result = co_await ServiceLocator::UserAccountManager->DeleteUserAccount();
    if (result.Successful) {
        // The AccountDeleted handlers run before the restart, while the current game is still up.
        Installation::Current().Run(Moment::AccountDeleted);
        Close();
        GameRoot::Current->Restart();
    } else {
        ErrorText.Show(Loc::alize(LocalizationSheet::Embedded, "deleteaccountdialog_failed"));
    }
}

} // namespace glimmer
