/*
 * Runs the prompt that sells a single subscription product, whose template id is the dialog's only
 * parameter. Show draws the price, the terms and the rewards, and starts listening for changes of
 * the subscription status. The subscribe button leads to Buy, which sets _isBuying for as long as
 * the store works; until it is cleared, the close button, escape and status changes are ignored.
 * Whatever the way out, Close ends the listening and asks the banner back.
 */
#include "ui/subscriptions/SubscriptionSignupSlimDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "content/EntityTemplateManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SubscriptionSignupSlimDialog"};

constexpr float DisclaimerFadeSeconds = 0.1f;
constexpr float DisclaimerDelaySeconds = 0.5f;

std::string NameOf(int etid) {
    return GameState::Player->Templates().GetEntityTemplateName(etid);
}

} // namespace

GLIMMER_SCRIPT(SubscriptionSignupSlimDialog);

// Only the id is passed on, not the template: Show and Buy each look the template up again, so the
// dialog keeps no reference to the caller's object.
Task<bool> SubscriptionSignupSlimDialog::Display(const game::EntityTemplate& subscriptionToOffer) {
    const int etid = subscriptionToOffer.entity_template_id();
    Log.Info("Offering account signup using subscription {}", NameOf(etid));
    Trace::Log("Offered Subscription Single " + NameOf(etid));
    return Open({"UI/Dialogs/SubscriptionSignupSlimDialog"}, etid);
}

void SubscriptionSignupSlimDialog::Show() {
    // Hidden before the fade is set up, so that the terms don't flash during the delay. They are
    // fully shown after 0.5 + 0.1 = 0.6 s.
    DisclaimerSection->SetAlpha(0);
    WrapErrors(Tweens::Fade(*DisclaimerSection, 1, DisclaimerFadeSeconds).SetDelay(DisclaimerDelaySeconds).Finished());
    const Player& player = *GameState::Player;
    const game::EntityTemplate& offered = player.RequireEntityTemplate(Parameters());
    const IapStoreFields& fields = StoreFields(offered);
    const std::string label = SubscriptionDialogUtils::GetDurationLabel(offered);
    // A plan without free days gets the localized sentence with price and period; one with at
    // least a single free day gets the short form, such as "$2.99/week", on one line.
    PromotionDurationTextLabel->SetText(fields.NativePromotionDuration < 1
                                            ? Loc::alize(LocalizationSheet::IAPLocalizationSheet,
                                                         "subscription_price_per",
                                                         {{"price", fields.LocalizedPrice}, {"period", label}})
                                            : SubscriptionDialogUtils::GetPromoText(offered, label, false));
    SubscriptionDialogUtils::ShowDisclaimer(*DisclaimerTextLabel, SubscriptionDialogUtils::GetDisclaimerText(offered));
    std::vector<ShopBundleSingleItem*> cells(BundleItems.begin(), BundleItems.end());
    // The grants come from the reward list that the player's tuning names, not from the product on
    // offer.
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        cells, player.GetSubscriberGrants(player.GetEntityTemplateById(player.Tuning().subscriber_reward_grant_list())),
        {.IncludeX = false, .IncludeAdFree = true});
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    GameState::Player->SubscriptionStatusChanged.Subscribe(
        this, [this](bool active) { OnSubscriptionStatusChanged(active); });
}

void SubscriptionSignupSlimDialog::OnCreateAccountSkipClicked() {
    Log.Info("Activating free trial");
    WrapErrors(Buy());
}

Task<> SubscriptionSignupSlimDialog::Buy() {
    // The exchange sets the flag and reads its old value in one step: the first tap reads false
    // and goes on, a second one reads true and leaves.
    if (std::exchange(_isBuying, true)) {
        co_return;
    }
    // Placed after that return, so that only the call that set the flag clears it, also when the
    // purchase throws.
    const ScopeGuard notBuying([this] { _isBuying = false; });
    const int etid = Parameters();
    const std::string name = NameOf(etid);
    Trace::Log("Activating Subscription Single " + name);
    bool bought = false;
    {
        // The overlay lives only in this block, so it is gone before the result is traced and the
        // prompt closes.
        const LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "activating_subscription"));
        co_await overlay.Shown();
        bought = co_await ServiceLocator::IapManager->PurchaseSubscription(
            GameState::Player->RequireEntityTemplate(etid), "subscription_signup_slim");
    }
    Trace::Log((bought ? "Purchased Subscription Single " : "Failed Subscription Single ") + name);
    // Closes with false when the purchase fails, too; another try needs a new prompt.
    CloseWith(bought);
}

void SubscriptionSignupSlimDialog::OnEscapePressed() {
    if (!_isBuying) {
        Close();
    }
}

void SubscriptionSignupSlimDialog::OnCloseClicked() {
    if (_isBuying) {
        return;
    }
    ServiceLocator::Sound->PlayClip("PopupClose");
    Trace::Log("Dismissed Subscription Single " + NameOf(Parameters()));
    CloseWith(false);
}

void SubscriptionSignupSlimDialog::OnSubscriptionStatusChanged(bool active) {
    // A status that turns active during the prompt's own purchase is passed over, as closing here
    // would answer false before Buy can answer true.
    if (active && !_isBuying) {
        Trace::Log("Dismissed Subscription Single " + NameOf(Parameters()));
        CloseWith(false);
    }
}

void SubscriptionSignupSlimDialog::Close() {
    // Undoes the subscription made in Show, under the same key; the player may already be gone by
    // then.
    if (GameState::Player) {
        GameState::Player->SubscriptionStatusChanged.Unsubscribe(this);
    }
    Dialog::Close();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
}

} // namespace glimmer
