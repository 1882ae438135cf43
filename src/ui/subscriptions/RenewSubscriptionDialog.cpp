/*
 * Shows the renewal prompt and turns what happens to it into one true or false for the caller.
 * Begin creates the prompt and Init draws it and returns the promise's task; a purchase, a close
 * or the destruction of the prompt then completes it. The first answer wins, since each path uses
 * TrySetResult. The busy flag tells the prompt's own purchase from a subscription that arrives by
 * another path.
 */
#include "ui/subscriptions/RenewSubscriptionDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RenewSubscriptionDialog"};

constexpr float DisclaimerFadeSeconds = 0.1f;
constexpr float DisclaimerDelaySeconds = 0.5f;

} // namespace

GLIMMER_SCRIPT(RenewSubscriptionDialog);

Task<bool> RenewSubscriptionDialog::Begin(const game::EntityTemplate& subscriptionToOffer) {
    Log.Info("Offering account renewal signup using subscription {}", subscriptionToOffer.entity_template_id());
    const Ref<RenewSubscriptionDialog> prompt =
        ServiceLocator::UI->AddRawToSystemCanvas("UI/Dialogs/RenewSubscriptionDialog")
            ->GetComponent<RenewSubscriptionDialog>();
    return prompt->Init(subscriptionToOffer);
}

Task<bool> RenewSubscriptionDialog::Init(const game::EntityTemplate& subscriptionToOffer) {
    // Only the id is kept. The template is looked up again for each drawing and each purchase, and
    // both stop quietly when it is no longer found.
    _offeredSubscription = subscriptionToOffer.entity_template_id();
    // The terms start invisible and fade in after half a second, complete at about 0.6 seconds.
    DisclaimerSection->SetAlpha(0);
    WrapErrors(Tweens::Fade(*DisclaimerSection, 1, DisclaimerFadeSeconds).SetDelay(DisclaimerDelaySeconds).Finished());
    // Offered before the store answered, the prompt names the plan's listed price, and the store's once it has.
    DrawStorePrices(*this, [this] {
        const game::EntityTemplate* const offered = GameState::Player->GetEntityTemplateById(_offeredSubscription);
        if (!offered) {
            return;
        }
        const IapStoreFields& fields = StoreFields(*offered);
        const std::string label = SubscriptionDialogUtils::GetDurationLabel(*offered);
        // A promotion shorter than one day counts as none: 0 gives the "price per period" text, 7
        // the promotion's text.
        PromotionDurationTextLabel->SetText(fields.NativePromotionDuration < 1
                                                ? Loc::alize(LocalizationSheet::IAPLocalizationSheet,
                                                             "subscription_price_per",
                                                             {{"price", fields.LocalizedPrice}, {"period", label}})
                                                : SubscriptionDialogUtils::GetPromoText(*offered, label, true));
        SubscriptionDialogUtils::ShowDisclaimer(*DisclaimerTextLabel,
                                                SubscriptionDialogUtils::GetDisclaimerText(*offered));
    });
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    GameState::Player->SubscriptionStatusChanged.Subscribe(
        this, [this](bool active) { OnSubscriptionStatusChanged(active); });
    return _promise.GetTask();
}

void RenewSubscriptionDialog::OnCreateAccountSkipClicked() {
    Log.Info("Activating free trial");
    WrapErrors(Buy());
}

Task<> RenewSubscriptionDialog::Buy() {
    // Sets the flag and reads its old value in one step, so a second tap leaves here. It leaves
    // before the guard below exists, and so cannot clear the flag of the purchase that is still
    // running.
    if (std::exchange(_isBuying, true)) {
        co_return;
    }
    // The prompt can be destroyed while the store is awaited. What follows a wait therefore goes
    // through this reference and tests it first.
    const Ref<RenewSubscriptionDialog> self(this);
    const ScopeGuard notBuying([self] {
        if (self) {
            self->_isBuying = false;
        }
    });
    const game::EntityTemplate* offered = GameState::Player->GetEntityTemplateById(_offeredSubscription);
    if (!offered) {
        co_return;
    }
    // A store that has not loaded yet says so; the prompt stays for another try.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return;
    }
    // Declared outside the block so that the overlay is gone before the result is acted on.
    bool bought = false;
    {
        const LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "activating_subscription"));
        co_await overlay.Shown();
        bought = co_await ServiceLocator::IapManager->PurchaseSubscription(*offered, "renew_subscription");
    }
    // A failed or cancelled purchase leaves the prompt open for another try.
    if (bought && self) {
        self->OnIdentityEstablished();
    }
}

void RenewSubscriptionDialog::OnIdentityEstablished() {
    // The sound plays only if this is the first answer. A prompt already answered false stays so,
    // without a sound.
    if (_promise.TrySetResult(true)) {
        ServiceLocator::Sound->PlayClip("LevelComplete");
    }
    // Destroyed after the answer is set: the false that OnDestroy tries to give then comes too
    // late to replace the true.
    Destroy();
}

void RenewSubscriptionDialog::OnSubscriptionStatusChanged(bool active) {
    // During the prompt's own purchase the change is left to Buy. Closing here would answer false
    // before Buy could answer true.
    if (active && !_isBuying) {
        Close();
    }
}

void RenewSubscriptionDialog::Close() {
    _promise.TrySetResult(false);
    Destroy();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
}

void RenewSubscriptionDialog::OnDestroy() {
    // Taken away with its canvas: the caller still gets an answer.
    _promise.TrySetResult(false);
}

} // namespace glimmer
