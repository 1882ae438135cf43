/*
 * Lists the supported languages and changes the game's language when the player confirms another
 * one. Show builds one data object per locale, each with a reference back to the dialog, and a
 * tapped cell hands its data to that dialog. The question and the change itself are left to
 * OnLocaleClicked.
 */
#include "ui/settings/LocaleDialog.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/ILocalizationManager.h"
#include "base/localization/LanguageNames.h"
#include "base/localization/Loc.h"
#include "common/LocaleUtils.h"
#include "ui/account/AccountFlows.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(LocaleDialog);
GLIMMER_SCRIPT(LocaleDialogCellItem);

Task<bool> LocaleDialog::Display() {
    return Open({"UI/Dialogs/LocaleDialog"}, {}, true);
}

void LocaleDialog::Show() {
    std::vector<std::shared_ptr<LocaleDialogCellData>> cells;
    for (const std::string& locale : ServiceLocator::LocalizationManager->GetSupportedLocales()) {
        // The reference is to the heap object, not to the vector's slot, so it stays valid when
        // the vector grows.
        LocaleDialogCellData& cell = *cells.emplace_back(std::make_shared<LocaleDialogCellData>());
        cell.LocaleCode = locale;
        cell.LocaleDisplayString = LocaleUtils::GetLocaleNameInNativeLanguage(locale);
        cell.Owner = this;
    }
    View->Populate(cells);
}

// Takes the data by value: the method is suspended while the question is open, and its copy does
// not depend on what the cell holds by then.
Task<> LocaleDialog::OnLocaleClicked(LocaleDialogCellData data) {
    if (data.LocaleCode == ServiceLocator::Preferences->Locale()) {
        co_return;
    }
    // The list names each language in its own words; the question, in the player's, names it in theirs too.
    if (co_await ConfirmDialog::DisplayAsync(
            ConfirmDisposition::Neutral,
            Loc::alize("confirm_set_locale_header", {{"language", Loc::LanguageName(data.LocaleCode, false)}}),
            Loc::alize("confirm_set_locale_body", {{"language", Loc::LanguageName(data.LocaleCode, true)}}),
            Loc::alize("confirm_set_locale_confirm"), Loc::alize("confirm_set_locale_cancel"))) {
        co_await AccountFlows::ChangeLanguage(data.LocaleCode);
    }
}

void LocaleDialogCellItem::OnNewDataReceived() {
    const LocaleDialogCellData& data = *DataAs<LocaleDialogCellData>();
    SetName(data.LocaleCode);
    Label->SetText(data.LocaleDisplayString);
    // Set to true or false with all new data, so a cell given another language loses the mark.
    Set("current", data.LocaleCode == ServiceLocator::Preferences->Locale());
}

Task<> LocaleDialogCellItem::OnButtonPressed() {
    const LocaleDialogCellData& data = *DataAs<LocaleDialogCellData>();
    return data.Owner->OnLocaleClicked(data);
}

} // namespace glimmer
