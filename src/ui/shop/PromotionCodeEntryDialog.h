#pragma once

#include "engine/ui/TextInput.h"
#include "monetization/shop/ShopManager.h"
#include "ui/account/FieldError.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

namespace glimmer {

/// Takes a promotion code, applies it and says how that went. It stays open with the reason while a code fails, and
/// answers the offer of the code that succeeded, or nothing when the player gives up.
class PromotionCodeEntryDialog final : public Dialog<NoDialogParams, std::optional<PromotionOffer>> {
public:
    static Task<std::optional<PromotionOffer>> Display();

    /// The error's own text, or the general one with its code.
    static std::string ErrorText(int promoErrorCode);

    /// Then opens the subscriber's chest, if a code has made a reward due, once the gratis notice has been read.
    void Close() override;

private:
    void Show() override;
    Task<> SubmitPromoCode();
    void UpdateErrorLabel(int promoErrorCode) { ErrorLabel.Show(ErrorText(promoErrorCode)); }
    void Celebrate(const PromotionOffer& offer);
    static Task<> ShowSubscriberRewardsAfter(std::optional<Task<bool>> notice);

    Element<TextInput> InputField{this, "inputField"};
    FieldError ErrorLabel{this, "errorLabel"};
    Tap _submit{this, "submitButton", &PromotionCodeEntryDialog::SubmitPromoCode};
    bool _isSubmitting = false;
    std::optional<Task<bool>> _gratisNotice;
};

} // namespace glimmer
