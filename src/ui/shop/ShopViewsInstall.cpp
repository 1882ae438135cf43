#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/shop/ShopTabContent.h"
#include "ui/widgets/tabs/TabButton.h"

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
    // The leagues' tab takes its place once leagues are unlocked.
    LobbyTabs.Offer("Shop",
                    {.Name = "shop",
                     .Emoji = "🛍️",
                     .Key = "General/tab_shop",
                     .Page = "UI/Shop/ShopTab",
                     .StartsInBar = false,
                     .Init =
                         [](TabButton& button) {
                             button.ClickOverrideHandler = [](Ref<TabButton> clicked) {
                                 WrapErrors(ShopTabContent::OpenFromBar(std::move(clicked)));
                             };
                         },
                     .UpdateBadge =
                         [](TabButton& button) {
                             button.BadgeContainer->SetActive(HasShopBadge(*GameState::Player, GameTime::Now()));
                             return CompletedTask();
                         },
                     // The free chest comes off its cool-down while the lobby shows.
                     .BadgeFollowsClock = true});
}

} // namespace glimmer
