/*
 * Runs the dialog that comes ahead of an interstitial ad, from opening to the result that its
 * opener awaits. Display and DisplayBundle open the same dialog, and the bundle id in the
 * parameters picks the look, 0 standing for the plans. Show fills in the prices and watches the
 * player's subscription status, and Close ends that watch. The tap handlers hold _isBusy for their
 * whole flow, then count a choice and close with a result, or leave the dialog open when the store
 * or a purchase fails.
 */
#include "ui/subscriptions/VipAdInterstitialDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/iap/StoreFields.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/prompts/OfferPrompt.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer {
namespace {

constexpr int MinutesPerHour = 60;
constexpr int HoursPerDay = 24;

// Joins the store's localized price to the plan's duration label: a price of "$4.99" and a label
// "week" give "$4.99/week". A plan without a template gives an empty text instead of a lone slash.
std::string PlanPrice(int etid) {
    const game::EntityTemplate* const plan = GameState::Player->GetEntityTemplateById(etid);
    return plan ? StoreFields(*plan).LocalizedPrice + "/" + SubscriptionDialogUtils::GetDurationLabel(*plan)
                : std::string();
}

std::string NameOf(int etid) {
    return GameState::Player->Templates().GetEntityTemplateName(etid);
}

void CountChoice(const char* choice) {
    Stats::Count(StatsAction::view_vip_popup, StatsProp::choice, choice);
}

} // namespace

GLIMMER_SCRIPT(VipAdInterstitialDialog);

Task<VipAdInterstitialDialog::Result> VipAdInterstitialDialog::Display(InterstitialResult chainedAdResult) {
    return DisplayBundle(std::move(chainedAdResult), 0);
}

Task<VipAdInterstitialDialog::Result> VipAdInterstitialDialog::DisplayBundle(InterstitialResult chainedAdResult,
                                                                             int iapBundleEtid) {
    return Open({"UI/Dialogs/VIPAdInterstitialDialog", /*IsSystemDialog=*/true},
                {.ChainedAdResult = std::move(chainedAdResult), .IapBundleEtid = iapBundleEtid});
}

std::string VipAdInterstitialDialog::AdFreeDuration(int minutes) {
    // Both divisions drop the remainder. A day is 60 * 24 = 1440 minutes, so 3000 gives 2 days,
    // while 1439 holds no full day and gives 1439 / 60 = 23 hours.
    const int days = minutes / (MinutesPerHour * HoursPerDay);
    const bool inDays = days >= 1;
    const int amount = inDays ? days : minutes / MinutesPerHour;
    const bool singular = Loc::TakesSingular(amount);
    const char* key = inDays ? (singular ? "add_free_duration_day" : "add_free_duration_days")
                             : (singular ? "add_free_duration_hour" : "add_free_duration_hours");
    return Loc::alize(LocalizationSheet::Shop, key, {{"amount", Culture::Current().Grouped(amount)}});
}

void VipAdInterstitialDialog::Show() {
    // Opened before the store answered, the bundle look waits behind the plans, and takes their place once it has.
    DrawStorePrices(*this, [this] {
        // The plans are put back first on each draw, so they are what remains in view when
        // ShowIapBundleInstead returns early.
        SubscriptionContainer->SetActive(true);
        IapBundleContainer->SetActive(false);
        if (Parameters().IapBundleEtid != 0) {
            ShowIapBundleInstead(Parameters().IapBundleEtid);
        }
        WeeklyPrice->SetText(PlanPrice(WeeklyPlan));
        MonthlyPrice->SetText(PlanPrice(MonthlyPlan));
        AnnualPrice->SetText(PlanPrice(YearlyPlan));
    });
    // A plan that becomes the player's on another path while the dialog shows leaves no ad to stand in front of, nor
    // a plan to offer: the dialog goes as after a sign-up. Its own flows answer for themselves.
    GameState::Player->SubscriptionStatusChanged.Subscribe(this, [this](bool active) {
        if (active && !_isBusy) {
            CloseWith(Result::Subscribed);
        }
    });
}

void VipAdInterstitialDialog::ShowIapBundleInstead(int iapEtid) {
    if (!ServiceLocator::IapManager || !ServiceLocator::IapManager->HasCompletedLoading()) {
        return;
    }
    SubscriptionContainer->SetActive(false);
    IapBundleContainer->SetActive(true);
    IapBundlePriceLabel->SetText(PromptPriceText(iapEtid));
    IapBundleCoinContainer->SetActive(false);
    // A grant is matched by its subject first and then by its type; others are passed over. Each
    // match overwrites its label, so the last of two like grants is the one shown. Ad-free amounts
    // are in minutes.
    for (const game::Grant& grant : ProductGrants(iapEtid)) {
        if (grant.grant_subject_id() == KnownETs::PremiumCurrency) {
            IapBundleCoinReward->SetText(Culture::Current().Grouped(grant.grant_amount()));
            IapBundleCoinContainer->SetActive(true);
        } else if (grant.grant_type() == game::ExtendAdFreeGrant) {
            IapBundleAdFreeReward->SetText(AdFreeDuration(grant.grant_amount()));
        }
    }
}

void VipAdInterstitialDialog::Close() {
    // The callback that Show subscribed captures this dialog, so it has to go before the dialog
    // does. The player may already be gone by then.
    if (GameState::Player) {
        GameState::Player->SubscriptionStatusChanged.Unsubscribe(this);
    }
    Dialog::Close();
}

void VipAdInterstitialDialog::OnEscapePressed() {
    if (!_isBusy) {
        Close();
    }
}

void VipAdInterstitialDialog::OnCloseClicked() {
    if (!_isBusy) {
        Close();
    }
}

Task<> VipAdInterstitialDialog::OnWatchClicked() {
    if (_isBusy || IsClosed()) {
        co_return;
    }
    // The guard lives in the coroutine's frame, so the flag stays set across the awaits and clears
    // whichever way the flow ends.
    const ScopeGuard busy = HoldFlag(_isBusy);
    CountChoice("ad");
    co_await WatchChainedAd();
}

Task<> VipAdInterstitialDialog::OnTrySubClicked() {
    if (_isBusy || IsClosed()) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // The sign-up needs the store: one that has not loaded yet says so, and the dialog stays for another choice, as
    // after a failed purchase of its bundle.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        // The name of the check reads the other way round: false ends the flow here, and only true
        // goes on to the sign-up.
        co_return;
    }
    if (co_await SubscriptionSignupFlow::Begin(/*wasInterstitial=*/false)) {
        CountChoice("subscribe");
        CloseWith(Result::Subscribed);
        co_return;
    }
    CountChoice("ad");
    co_await WatchChainedAd();
}

Task<> VipAdInterstitialDialog::OnIapBundleClicked() {
    if (_isBusy || IsClosed()) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // A failed purchase counts nothing and leaves the dialog open. A successful one closes with
    // WatchAd without going through WatchChainedAd, so that result alone does not say that an ad
    // was displayed here.
    if (co_await BeginIapPurchase(Parameters().IapBundleEtid)) {
        CountChoice("iap");
        CloseWith(Result::WatchAd);
    }
}

Task<> VipAdInterstitialDialog::WatchChainedAd() {
    // Both callers hold _isBusy meanwhile, so a subscription that becomes active during the ad
    // does not close the dialog under it.
    co_await InterstitialPlanner::Display(Parameters().ChainedAdResult, /*record=*/true);
    CloseWith(Result::WatchAd);
}

Task<bool> VipAdInterstitialDialog::BeginIapPurchase(int iapEtid) {
    const std::string name = NameOf(iapEtid);
    Trace::Log("Begin IAP " + name);
    const bool bought = co_await BuyFromPrompt(iapEtid, {.Location = PurchaseLocation, .OnSystemLayer = true});
    Trace::Log((bought ? "Successful IAP " : "Failed IAP ") + name);
    co_return bought;
}

} // namespace glimmer
