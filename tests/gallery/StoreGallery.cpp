#include "gallery/Gallery.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/DeploymentSettings.h"
#include "content/KnownETs.h"
#include "engine/ui/ScrollView.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/StandIn.h"
#include "platform/store/DesktopStore.h"
#include "player/Player.h"
#include "support/Finger.h"
#include "ui/dialogs/HandOffDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/RenewSubscriptionDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionCelebrationSplash.h"
#include "ui/subscriptions/SubscriptionInformationDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"
#include "ui/subscriptions/SubscriptionSignupSlimDialog.h"

namespace glimmer::test {
namespace {

bool StoreHasLoaded() {
    return RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }, 20s);
}

/// What the VIP pill, the shop's subscription tab and every purchase say while the store has not loaded.
TEST_F(GameGallery, StoreNotReadyAlert) {
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    WrapErrors(ShopDialog::CheckIAPNotLoaded());
    WaitFor("AlertDialog");
}

/// What a player of the default build gets in place of the store's own sheet.
TEST_F(GameGallery, StorePurchaseSheet) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(ServiceLocator::IapManager->PurchaseConsumable(*ServiceLocator::IapManager->GetPurchaseableItem(600003),
                                                              "shop"));
    WaitFor("StorePurchaseSheet");
}

/// The sheet's question names the product as a sentence of each language takes it: the piggy bank, a bundle of
/// Skip-Its, an offer's pack, a spin of the big wheel, a treasure of card packs and the starter bundle.
TEST_F(GameGallery, StorePurchaseSheetOfEachKindOfProduct) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    const std::pair<std::string_view, int> products[] = {
        {"piggy_bank", 605011},
        {"skip_its", KnownETs::IapSkipIts01},
        {"offer_pack", 606103},
        {"prize_wheel", KnownETs::IapPrizeWheelNonPayer},
        {"card_packs", KnownETs::AlbumCardPackIap03},
        {"starter_bundle", KnownETs::IapStarterBundle},
    };
    for (const auto& [name, etid] : products) {
        const game::EntityTemplate* product = ServiceLocator::IapManager->GetPurchaseableItem(etid);
        ASSERT_NE(product, nullptr) << name;
        WrapErrors(ServiceLocator::IapManager->PurchaseConsumable(*product, "shop"));
        WaitFor("StorePurchaseSheet");
        RunFor(1s);
        Picture(name);
        TapOn("StorePurchaseSheet/cancelButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("StorePurchaseSheet"); }));
    }
}

/// The sheets of the VIP club's plans: the weekly, which begins with its free days, over the sign-up, the monthly, paid
/// from its first day, and, last, the weekly offered again by the renewal prompt.
TEST_F(GameGallery, StorePurchaseSheetOverTheVipClub) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    WaitFor("SubscriptionSignupMultiDialog");
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    WaitFor("StorePurchaseSheet");
    RunFor(1s);
    Picture("weekly");
    TapOn("StorePurchaseSheet/cancelButton");
    RunFor(1s);
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    WaitFor("SubscriptionSignupMultiDialog");
    TapOn("SubscriptionSignupMultiDialog/monthlyButton");
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    WaitFor("StorePurchaseSheet");
    RunFor(1s);
    Picture("monthly");
    TapOn("StorePurchaseSheet/cancelButton");
    RunFor(1s);
    WrapErrors(RenewSubscriptionDialog::Begin(GameState::Player->RequireEntityTemplate(KnownETs::IapVipWeekly01)));
    WaitFor("RenewSubscriptionDialog");
    RunFor(1s);
    Picture("renewal");
    TapOn("RenewSubscriptionDialog/subscribeButton");
    WaitFor("StorePurchaseSheet");
}

TEST_F(GameGallery, SubscriptionSignupMultiDialog) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    WaitFor("SubscriptionSignupMultiDialog");
    RunFor(1s);
    Picture("weekly");
    // Scrolled as far as it goes, the legal text's last line stands at the foot of its box.
    WaitFor("SubscriptionSignupMultiDialog/disclaimerSection")
        .GetComponentInChildren<ScrollView>()
        ->SetNormalizedPosition(1);
    RunFor(0.5s);
    Picture("weekly-end");
    // Another plan's terms open at their start.
    TapOn("SubscriptionSignupMultiDialog/annualButton");
    RunFor(1s);
    Picture("annual");
}

// The legal text that runs past its box says so: a bar at its right edge, as long as the share of it in view, stands at
// the top of its gutter while the text opens and at the foot once it is read to its end.
TEST_F(GameGallery, TheVipClubsLegalTextShowsThatItGoesOn) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    GameObject& box = WaitFor("SubscriptionSignupMultiDialog/disclaimerSection");
    RunFor(1s);
    const Ref<ScrollView> scroller = box.GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(scroller);
    ASSERT_GT(scroller->MaxScrollPosition(), 0) << "the text runs past its box";
    const Ref<GameObject> thumb = Find("scrollThumb", box);
    ASSERT_TRUE(thumb) << "no bar shows";
    const Rect view = scroller->WorldRect();
    const Rect shown = thumb->WorldRect();
    EXPECT_NEAR(shown.Max().Y, view.Max().Y, 1) << "the bar starts at the top"; // y runs up
    EXPECT_LT(shown.Size.Y, view.Size.Y * 0.9f);
    EXPECT_LE(shown.Max().X, view.Max().X + 0.5f);
    const Ref<GameObject> text = Find("disclaimerText", box);
    EXPECT_LE(text->WorldRect().Max().X, shown.Min.X) << "the text leaves the bar its gutter";
    scroller->SetNormalizedPosition(1);
    RunFrames(2);
    EXPECT_NEAR(thumb->WorldRect().Min.Y, view.Min.Y, 1) << "the bar ends at the foot with the text";
}

// A link of the legal text, where no browser takes it: the dialog that hands it over stands over the club's, and
// its button copies the link.
TEST_F(GameGallery, HandOffDialogOverTheVipClub) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    WaitFor("SubscriptionSignupMultiDialog");
    WrapErrors(HandOffDialog::Display(HandOff::FromUrl(DeploymentSettings::Current().PrivacyPolicyUrl)));
    WaitFor("HandOffDialog");
    RunFor(1s);
    Picture("link");
    TapOn("HandOffDialog/copyButton");
    RunFor(0.5s);
}

TEST_F(GameGallery, SubscriptionSignupSlimDialog) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(
        SubscriptionSignupSlimDialog::Display(GameState::Player->RequireEntityTemplate(KnownETs::IapVipMonthly01)));
    WaitFor("SubscriptionSignupSlimDialog");
    RunFor(1s);
}

TEST_F(GameGallery, SubscriptionCelebrationSplash) {
    Start();
    WrapErrors(SubscriptionCelebrationSplash::Display());
    WaitFor("SubscriptionCelebrationSplash");
    // It closes by itself before the gallery's own picture.
    RunFor(0.5s);
    Picture("shown");
}

/// A subscriber's lobby, with the pill that leads to the plans.
TEST_F(GameGallery, HomeTabContentSubscribed) {
    GivePlayer(R"({"gratisAccount": true})");
    Start();
    RunFor(1s);
}

TEST_F(GameGallery, SubscriptionInformationDialog) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    SubscriptionInformationDialog::Display();
    WaitFor("SubscriptionInformationDialog");
    RunFor(0.5s);
    Picture("start");
    // Scrolled to its end, the last line stands at the foot of the box.
    const auto scroller = WaitFor("SubscriptionInformationDialog").GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(scroller);
    scroller->SetNormalizedPosition(1);
    RunFor(0.5s);
    Picture("end");
    // A finger that pulls on past the end stretches it a little, and it springs back to its last line.
    const Vector2 middle = scroller->WorldRect().Center();
    Drag({middle, middle + Vector2{0, 300}, middle + Vector2{0, 700}});
    RunFor(0.1s);
    Picture("pulled");
    RunFor(1.5s);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->MaxScrollPosition());
}

TEST_F(GameGallery, RenewSubscriptionDialog) {
    Start();
    ASSERT_TRUE(StoreHasLoaded());
    WrapErrors(RenewSubscriptionDialog::Begin(GameState::Player->RequireEntityTemplate(KnownETs::IapVipMonthly01)));
    WaitFor("RenewSubscriptionDialog");
    RunFor(1s);
    Picture("start");
    const auto scroller = WaitFor("RenewSubscriptionDialog/disclaimerSection").GetComponentInChildren<ScrollView>();
    scroller->SetNormalizedPosition(1);
    RunFor(0.5s);
    Picture("end");
    scroller->SetNormalizedPosition(0);
}

/// The list of a care package, for a subscriber with one due.
TEST_F(GameGallery, SubscriberRewardsDialog) {
    Start();
    // Made a VIP once the lobby is up, whose own chest would otherwise have claimed the package first.
    Record().set_gratis_account(true);
    WrapErrors(SubscriberRewardsDialog::DisplayList());
    WaitFor("SubscriberRewardsDialog");
    RunFor(1s);
}

} // namespace
} // namespace glimmer::test
