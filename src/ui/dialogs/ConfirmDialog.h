#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Only `Warning` looks different.
enum class ConfirmDisposition { Unknown, Neutral, Positive, Warning };

struct ConfirmDialogParameters {
    ConfirmDisposition Disposition;
    std::string Header;
    std::string Body;
    std::function<void(bool)> Callback;
    std::string ConfirmText;
    std::string CancelText;
};

/// A question with two buttons. The answer comes once, and is true only for the confirm button. Empty button texts
/// read "OK" and "Cancel".
class ConfirmDialog final : public Dialog<ConfirmDialogParameters, bool> {
public:
    static Task<bool> DisplayAsync(ConfirmDisposition disposition, std::string header, std::string body,
                                   std::string buttonText = {}, std::string cancelText = {}, bool systemLayer = false);

    /// The callback runs just before the dialog closes.
    static void Display(ConfirmDisposition disposition, std::string header, std::string body,
                        std::function<void(bool)> callback, std::string buttonText = {}, std::string cancelText = {},
                        bool systemLayer = false);
    static void DisplayWarning(std::string body, std::function<void(bool)> callback, bool systemLayer = false);

    void Close() override;

private:
    void Show() override;
    void OnConfirmClicked() { CloseWith(true); }
    void OnCancelClicked() { CloseWith(false); }

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<Button> ConfirmButton{this, "confirmButton"};
    Element<Button> CancelButton{this, "cancelButton"};
    Tap _confirm{this, "confirmButton", &ConfirmDialog::OnConfirmClicked};
    Tap _cancel{this, "cancelButton", &ConfirmDialog::OnCancelClicked};
};

struct ConfirmSpendDialogParameters {
    std::string Header;
    std::string Body;
    std::string CancelText;
};

struct ConfirmSpendResult {
    int Cost = 0;
    bool CanAfford = false;
    bool UserConfirmed = false;
};

/// Asks before a spend, with the price on the confirm button. It can be confirmed even when the player cannot afford
/// it.
class ConfirmSpendDialog final : public Dialog<ConfirmSpendDialogParameters, ConfirmSpendResult> {
public:
    static Task<ConfirmSpendResult> Display(std::string header, std::string body, int cost, bool canAfford,
                                            std::string cancelText);

private:
    void Show() override;
    void OnConfirmClicked();

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<TextLabel> OKButtonText{this, "costText"};
    Element<Button> CancelButton{this, "cancelButton"};
    Tap _confirm{this, "confirmButton", &ConfirmSpendDialog::OnConfirmClicked};
    Tap _cancel{this, "cancelButton", &ConfirmSpendDialog::Close};
};

} // namespace glimmer
