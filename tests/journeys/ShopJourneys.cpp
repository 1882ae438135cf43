#include "support/game/JourneyTest.h"

#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/store/DesktopStore.h"
#include "player/Player.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/ShopItemViews.h"

namespace glimmer::test {
namespace {

using Answer = DesktopStore::Answer;
using testing::HasSubstr;

class ShopJourney : public JourneyTest {
protected:
    ShopJourney() { KeepFeaturesOff(); }

    static DesktopStore& Desk() { return StandIn<DesktopStore>(); }
    static int Gems() { return Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now()); }

    /// The lobby's shop tab, once the store has loaded.
    static void OpenTheShopTab() {
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        TapOn("shopTabButton");
        RunFor(1s);
    }

    static ShopItemViewBase* FindEntry(std::string_view itemId) {
        for (const Ref<ShopItemViewBase>& view : Scene::Root().GetComponentsInChildren<ShopItemViewBase>()) {
            if (view->ActiveInHierarchy() && view->Item().ShopItem.item_id() == itemId) {
                return view.Get();
            }
        }
        return nullptr;
    }

    static GameObject& Entry(std::string_view itemId) {
        if (ShopItemViewBase* view = FindEntry(itemId)) {
            return *view;
        }
        throw std::runtime_error(fmt::format("no entry {} in the shop", itemId));
    }
};

// The chest that a video paid for is saved as it is opened: a crash a moment later keeps its prize and its rest.
TEST_F(ShopJourney, AChestPaidByAVideoOutlivesACrashAMomentAfterIt) {
    const auto openedAt = [] {
        const game::Player& record = Record();
        return record.has_cosmetics_state() && record.cosmetics_state().has_last_shop_chest_rv()
                   ? ToUnixSeconds(ToDateTime(record.cosmetics_state().last_shop_chest_rv()))
                   : int64_t{0};
    };
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    OpenTheShopTab();
    WaitFor("ShopChestsView/rvChestButton");
    SaveASecondAgo();
    TapOn("ShopChestsView/rvChestButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([&] { return openedAt() > 0; }));
    const int64_t opened = openedAt();
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(openedAt(), opened);
}

TEST_F(ShopJourney, TheShopTabTellsItsReportsWhetherTheBarOrAnotherScreenOpenedIt) {
    Start();
    const auto openedFrom = [this] {
        for (const auto& [prop, value] : _stats.Of(StatsAction::view_shop).back()) {
            if (prop == StatsProp::trigger) {
                return value;
            }
        }
        return StatValue("none");
    };
    OpenTheShopTab();
    EXPECT_EQ(openedFrom(), StatValue("tab_bar"));
    TapOn("homeTabButton");
    RunFor(1s);
    // As the coin counter does, once coins are unlocked.
    LobbyScreenView::Active()->OpenTab("shop", "lobby_hud");
    RunFor(1s);
    EXPECT_EQ(openedFrom(), StatValue("lobby_hud"));
    // The counter's word goes with that one opening: the bar's button opens the tab as the bar's again.
    TapOn("homeTabButton");
    RunFor(1s);
    TapOn("shopTabButton");
    RunFor(1s);
    EXPECT_EQ(openedFrom(), StatValue("tab_bar"));
}

TEST_F(ShopJourney, AGemPackFromTheShopTabIsPaidSavedAndFlownToTheCounter) {
    Start();
    const int gems = Gems();
    OpenTheShopTab();
    GameObject& pack = Entry("gems_small");
    EXPECT_THAT(VisibleText(pack), HasSubstr("$4.99"));

    Desk().ScriptedAnswers = {Answer::Cancel};
    TapOn(*Find("iapPurchaseButton", pack));
    WaitFor("AlertDialog/okButton");
    EXPECT_THAT(VisibleText(), HasSubstr("Purchase Cancelled"));
    TapOn("AlertDialog/okButton");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().lifetime_spend_cents(), 0);

    Desk().ScriptedAnswers = {Answer::Succeed};
    TapOn(*Find("iapPurchaseButton", Entry("gems_small")));
    WaitFor("IAPCelebrationDialog/clickCatch");
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_TRUE(RunUntil([] { return IsShowing("Doober"); }, 3s));
    RunFor(3s);
    EXPECT_THAT(VisibleText(*Find("shopTab")), HasSubstr(FormatGrouped(gems + 300)));

    // Saved at once: a crash right after loses nothing.
    Kill();
    Start();
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
}

TEST_F(ShopJourney, TheSmallShopComesFirstUnderItsGateAndLeadsToTheFullShop) {
    SetVariant("small_shop", 1);
    Start();
    OpenTheShopTab();
    WaitFor("SmallShopDialog/showMoreButton");
    EXPECT_THAT(VisibleText(Entry("gems_medium")), HasSubstr("$9.99"));
    TapOn("SmallShopDialog/showMoreButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("SmallShopDialog"));
    EXPECT_THAT(VisibleText(Entry("gems_large")), HasSubstr("$19.99"));
}

TEST_F(ShopJourney, TheVipBannerLeadsTheShopUntilThePlayerSubscribesThroughIt) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Default, "test");
    RunFor(1s);
    GameObject& banner = Entry("subscription_upsell");
    EXPECT_THAT(VisibleText(banner), HasSubstr("Join the VIP Club"));
    EXPECT_GT(banner.WorldPosition().Y, Entry("shop_chests").WorldPosition().Y);

    TapOn(*Find("subscribeButton", banner));
    WaitFor("SubscriptionSignupMultiDialog");
    RunFor(1s);
    DoubleTapOn("SubscriptionSignupMultiDialog/continueButton");
    WaitFor("StorePurchaseSheet");
    RunFor(0.5s);
    EXPECT_THAT(VisibleText(), HasSubstr("$2.99"));
    EXPECT_FALSE(shop.IsCompleted());
    TapOn("StorePurchaseSheet/buyButton");

    // Subscribed, the player leaves the shop for the club's first chest.
    Await(shop);
    EXPECT_FALSE(IsShowing("ShopDialog"));
    ASSERT_EQ(Desk().Paid.size(), 1);
    EXPECT_TRUE(Player().IsSubscriptionActive());
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).entity_template_id(), KnownETs::IapVipWeekly01);
    EXPECT_TRUE(RunUntil([] {
        if (IsShowing("ChestOverlayDialog")) {
            TapAt({0, -800});
            RunFor(0.5s);
        }
        return !IsShowing("ChestOverlayDialog") && !IsShowing("SubscriptionCelebrationSplash");
    }));

    // A subscriber's shop offers the club no more.
    OpenTheShopTab();
    EXPECT_THAT(VisibleText(Entry("gems_small")), HasSubstr("$4.99"));
    EXPECT_EQ(FindEntry("subscription_upsell"), nullptr);
}

} // namespace
} // namespace glimmer::test
