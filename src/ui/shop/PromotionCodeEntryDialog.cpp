/*
 * Runs the entry of a promotion code, from the tap on submit to the closing of the dialog.
 * SubmitPromoCode applies the code behind a loading overlay; a failure ends in the error label, a
 * success in Celebrate and then CloseWith. Celebrate may leave an open notice in _gratisNotice,
 * which Close passes on to be awaited before the subscriber's rewards, so it has to run before the
 * dialog closes.
 */
#include "ui/shop/PromotionCodeEntryDialog.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "engine/core/ScopeGuard.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {

GLIMMER_SCRIPT(PromotionCodeEntryDialog);

Task<std::optional<PromotionOffer>> PromotionCodeEntryDialog::Display() {
    return Open({"UI/Dialogs/PromotionCodeEntryDialog"});
}

// Code 7 looks for "promo_code_error_7"; if the sheet lacks that key, the generic text is filled
// with "7".
std::string PromotionCodeEntryDialog::ErrorText(int promoErrorCode) {
    const std::string code = std::to_string(promoErrorCode);
    const std::string key = "promo_code_error_" + code;
    if (Loc::HasKey(LocalizationSheet::General, key)) {
        return Loc::alize(LocalizationSheet::General, key);
    }
    return Loc::alize(LocalizationSheet::General, "promo_code_error_generic", {{"codeName", code}});
}

void PromotionCodeEntryDialog::Close() {
    // Closing twice must not start the rewards twice. The exchange also empties the member as it
    // hands the notice over.
    if (!IsClosed()) {
        Dialog::Close();
        WrapErrors(ShowSubscriberRewardsAfter(std::exchange(_gratisNotice, std::nullopt)));
    }
}

// Static, and owner of its notice, because it goes on after the dialog has closed and must not
// touch its members.
Task<> PromotionCodeEntryDialog::ShowSubscriberRewardsAfter(std::optional<Task<bool>> notice) {
    if (notice) {
        co_await *notice;
    }
    co_await SubscriberRewardsDialog::DisplayIfRelevant();
}

void PromotionCodeEntryDialog::Show() {
    ErrorLabel.Clear();
}

Task<> PromotionCodeEntryDialog::SubmitPromoCode() {
    if (_isSubmitting) {
        co_return;
    }
    // Released on each way out, so a blank or refused code can be followed by another try.
    const ScopeGuard submitting = HoldFlag(_isSubmitting);
    ErrorLabel.Clear();
    // A blank code is no guess: the service would count it against the hour's guesses of this address.
    if (Trim(InputField->Text()).empty()) {
        ErrorLabel.Show(Loc::alize(LocalizationSheet::General, "promo_code_error_empty"));
        co_return;
    }
    std::optional<PromotionOffer> offer;
    {
        LoadingOverlay overlay(Loc::alize("promo_code_checking"));
        co_await overlay.Shown();
        offer = co_await ShopManager::ApplyPromotionCode(InputField->Text(), /*autoApply=*/true);
        co_await overlay.Hide();
    }
    if (!offer->Successful) {
        UpdateErrorLabel(offer->ErrorCode);
        co_return;
    }
    Celebrate(*offer);
    CloseWith(std::move(offer));
}

void PromotionCodeEntryDialog::Celebrate(const PromotionOffer& offer) {
    if (offer.IsGratisAccount) {
        ServiceLocator::Sound->PlayClip("LevelComplete");
        _gratisNotice =
            AlertDialog::Display(Loc::alize("gratis_header"), Loc::alize("gratis_body"), {}, /*systemLayer=*/true);
    }
    // Just the first resource grant is animated; an offer with two still shows one.
    const auto resource = std::ranges::find(offer.ResourceGrants, game::ResourceGrant, &game::Grant::grant_type);
    if (resource != offer.ResourceGrants.end()) {
        ServiceLocator::Sound->PlayClip("CashRegister");
        WrapErrors(FlyUpText::Play(resource->grant_subject_id(), resource->grant_amount()));
    }
}

} // namespace glimmer
