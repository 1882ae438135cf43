#include "base/Installation.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"

namespace glimmer {
namespace {

/// The offer to remove ads for good, after an ad, while its own rules say it is due.
Task<> OfferToRemoveAdsAfterTheAd() {
    if (RemoveAdsForeverBundleDialog::ShouldShow()) {
        co_await RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/true);
    }
}

} // namespace

void InstallShopViews(Installation& /*install*/) {
    InterstitialAfterAdSteps.Offer("RemoveAdsForever", &OfferToRemoveAdsAfterTheAd);
    // A purchase changes what the VIP place shows.
    HomeButtons.Offer("RemoveAds",
                      {.OnClicked = [] { return RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false); }});
}

} // namespace glimmer
