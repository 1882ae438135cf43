/*
 * Shows the prompts and screens that surround ads and notifications, one to a test, and leaves
 * each open for the teardown's picture. The two VIP tests start the game and wait for the store
 * first.
 */
#include "gallery/Gallery.h"

#include "content/KnownETs.h"
#include "monetization/iap/IIAPManager.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/framework/AdBreakLoadingScreen.h"
#include "ui/interstitials/W2EPromptDialog.h"
#include "ui/subscriptions/VipAdInterstitialDialog.h"

namespace glimmer::test {
namespace {

InterstitialResult AnAd() {
    // Makes the planner's result by hand, marked as forced, so that no ad has to fall due before a
    // dialog can be shown for it.
    return InterstitialPlanner::Wrap({true, "forced"}, "turn_submit", KnownETs::InterstitialAdEtid);
}

TEST_F(Gallery, PushNotificationPromptDialog) {
    WrapErrors(PushNotificationPromptDialog::Display());
}

TEST_F(Gallery, AdBreakLoadingScreen) {
    WrapErrors(AdBreakLoadingScreen::Display());
}

TEST_F(GameGallery, VipAdInterstitialDialog) {
    Start();
    // The offer depends on the store's products; if they never load, the test stops here.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    WrapErrors(VipAdInterstitialDialog::Display(AnAd()));
}

TEST_F(GameGallery, VipAdInterstitialDialogBundle) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    WrapErrors(VipAdInterstitialDialog::DisplayBundle(AnAd(), KnownETs::AdFreeIapBundle));
}

TEST_F(Gallery, W2EPromptDialog) {
    game::Grant grant;
    grant.set_grant_subject_id(KnownETs::PremiumCurrency);
    grant.set_grant_amount(15);
    WrapErrors(W2EPromptDialog::Display(grant));
}

} // namespace
} // namespace glimmer::test
