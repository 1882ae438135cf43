#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/interstitials/InterstitialPlanner.h"

namespace glimmer {

struct VipAdInterstitialDialogParams {
    /// The ad that the dialog stands in front of, shown when the player chooses to watch it.
    InterstitialResult ChainedAdResult;
    /// The store product of the bundle look; 0 for the subscription look.
    int IapBundleEtid = 0;
};

/// What the player chose in front of the ad.
enum class VipAdInterstitialResult { WatchAd = 0, Subscribed = 1 };

/// Stands in front of an interstitial ad and offers a way without ads: the subscription's three plans, or in its
/// bundle look a bundle of gems and ad-free time. Watching, or a sign-up that ends without a subscription, shows the
/// ad, with the dialog open behind it. While one of its flows runs, further taps and the back key do nothing.
class VipAdInterstitialDialog final : public Dialog<VipAdInterstitialDialogParams, VipAdInterstitialResult> {
public:
    using Result = VipAdInterstitialResult;

    static constexpr int WeeklyPlan = 96501;
    static constexpr int MonthlyPlan = 96500;
    static constexpr int YearlyPlan = 96502;
    static constexpr auto PurchaseLocation = "would_you_rather";

    static Task<Result> Display(InterstitialResult chainedAdResult);
    /// The bundle look, which falls back to the subscription's while the store has not loaded.
    static Task<Result> DisplayBundle(InterstitialResult chainedAdResult, int iapBundleEtid);

    /// The ad-free time of a grant, in whole days, or in whole hours below a day.
    static std::string AdFreeDuration(int minutes);

    void Close() override;
    void OnEscapePressed() override;
    void OnCloseClicked() override;

private:
    void Show() override;
    void ShowIapBundleInstead(int iapEtid);
    Task<> OnWatchClicked();
    Task<> OnTrySubClicked();
    Task<> OnIapBundleClicked();
    Task<> WatchChainedAd();
    static Task<bool> BeginIapPurchase(int iapEtid);

    Element<> SubscriptionContainer{this, "subscriptionContainer"};
    Element<TextLabel> WeeklyPrice{this, "weeklyPrice"};
    Element<TextLabel> MonthlyPrice{this, "monthlyPrice"};
    Element<TextLabel> AnnualPrice{this, "annualPrice"};
    Element<> IapBundleContainer{this, "iapBundleContainer"};
    Element<TextLabel> IapBundlePriceLabel{this, "iapBundlePriceLabel"};
    Element<> IapBundleCoinContainer{this, "iapBundleCoinContainer"};
    Element<TextLabel> IapBundleCoinReward{this, "iapBundleCoinReward"};
    Element<TextLabel> IapBundleAdFreeReward{this, "iapBundleAdFreeReward"};
    Tap _watch{this, "watchButton", &VipAdInterstitialDialog::OnWatchClicked};
    Tap _trySub{this, "trySubButton", &VipAdInterstitialDialog::OnTrySubClicked};
    Tap _iapBundle{this, "iapBundleButton", &VipAdInterstitialDialog::OnIapBundleClicked};
    bool _isBusy = false;
};

} // namespace glimmer
