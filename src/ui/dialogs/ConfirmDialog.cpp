/*
 * Asks the player to confirm something, either a plain question or a spend with its price. A plain
 * question answers through the awaited task or through a callback; both ways share the same
 * parameters and the same Show, and the awaited one passes a null callback. The spend dialog
 * carries its price in the result from the start, where Show reads it and the confirm button adds
 * the answer.
 */
#include "ui/dialogs/ConfirmDialog.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/MainThread.h"
#include "ui/framework/Colors.h"

namespace glimmer {
namespace {

constexpr const char* ConfirmDialogAsset = "UI/Dialogs/ConfirmDialog";

} // namespace

GLIMMER_SCRIPT(ConfirmDialog);
GLIMMER_SCRIPT(ConfirmSpendDialog);

Task<bool> ConfirmDialog::DisplayAsync(ConfirmDisposition disposition, std::string header, std::string body,
                                       std::string buttonText, std::string cancelText, bool systemLayer) {
    return Open({ConfirmDialogAsset, systemLayer}, {disposition, std::move(header), std::move(body), nullptr,
                                                    std::move(buttonText), std::move(cancelText)});
}

void ConfirmDialog::Display(ConfirmDisposition disposition, std::string header, std::string body,
                            std::function<void(bool)> callback, std::string buttonText, std::string cancelText,
                            bool systemLayer) {
    WrapErrors(
        Open({ConfirmDialogAsset, systemLayer}, {disposition, std::move(header), std::move(body), std::move(callback),
                                                 std::move(buttonText), std::move(cancelText)}));
}

void ConfirmDialog::DisplayWarning(std::string body, std::function<void(bool)> callback, bool systemLayer) {
    Display(ConfirmDisposition::Warning, Loc::alize(LocalizationSheet::System, "confirm_warning_header"),
            std::move(body), std::move(callback), {}, {}, systemLayer);
}

void ConfirmDialog::Show() {
    const ConfirmDialogParameters& question = Parameters();
    TitleLabel->SetText(question.Header);
    BodyText->SetText(question.Body);
    ConfirmButton->SetText(question.ConfirmText.empty() ? Loc::alize(LocalizationSheet::Embedded, "buttontext_ok")
                                                        : question.ConfirmText);
    CancelButton->SetText(question.CancelText.empty() ? Loc::alize(LocalizationSheet::Embedded, "buttontext_cancel")
                                                      : question.CancelText);
    Set("warning", question.Disposition == ConfirmDisposition::Warning);
}

void ConfirmDialog::Close() {
    // The callback is taken out of the parameters before it runs, so a second Close, even one made
    // from inside the callback, finds null and cannot answer twice. It runs before the base Close
    // and receives the result as it stands then.
    if (const auto callback = std::exchange(Parameters().Callback, nullptr)) {
        RunGuarded([&] { callback(Result()); });
    }
    Dialog::Close();
}

Task<ConfirmSpendResult> ConfirmSpendDialog::Display(std::string header, std::string body, int cost, bool canAfford,
                                                     std::string cancelText) {
    // The last argument is the result that the dialog starts with. UserConfirmed is false in it,
    // so any way out other than the confirm button reads as a refusal, with the cost and CanAfford
    // still filled in.
    return Open({"UI/Dialogs/ConfirmSpendDialog"}, {std::move(header), std::move(body), std::move(cancelText)},
                {.Cost = cost, .CanAfford = canAfford});
}

void ConfirmSpendDialog::Show() {
    TitleLabel->SetText(Parameters().Header);
    BodyText->SetText(Parameters().Body);
    CancelButton->SetText(Parameters().CancelText);
    OKButtonText->SetText(FormatGrouped(Result().Cost));
    // Only the colour tells that the price is too high; the button still works. A caller must
    // therefore look at CanAfford as well as UserConfirmed before it spends.
    OKButtonText->SetColor(Result().CanAfford ? Colors::SpendTextButtonColor : Colors::SpendTextButtonColorInvalid);
}

void ConfirmSpendDialog::OnConfirmClicked() {
    // Only this field changes, so the cost and CanAfford go back to the caller untouched. It has
    // to be set before Close ends the dialog.
    Result().UserConfirmed = true;
    Close();
}

} // namespace glimmer
