#include "support/game/JourneyTest.h"

#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/ShopCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "platform/store/DesktopStore.h"
#include "player/Player.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/prizewheel/PrizeWheelDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/ShopItemViews.h"
#include "ui/shop/TicketPurchaseDialog.h"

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

    /// The entry, once the finger has scrolled the shop down to it.
    static GameObject& ScrollTo(std::string_view itemId) {
        for (int swipe = 0; swipe < 12 && !FindEntry(itemId); ++swipe) {
            Drag({{0, -500}, {0, 0}, {0, 500}});
            RunFor(1s);
        }
        return Entry(itemId);
    }

    static GameObject& Entry(std::string_view itemId) {
        if (ShopItemViewBase* view = FindEntry(itemId)) {
            return *view;
        }
        throw std::runtime_error(fmt::format("no entry {} in the shop", itemId));
    }
};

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

// A store that answers only after the shop has opened, as one that is tried again after a failed start, brings its
// prices into the entries in sight: they said "Buy" until then.
TEST_F(ShopJourney, TheShopShowsThePricesOnceALateStoreHasLoaded) {
    SetVariant("iap_init_retry", 1);
    Desk().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    TapOn("shopTabButton");
    RunFor(1s);
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    EXPECT_THAT(VisibleText(Entry("gems_small")), HasSubstr(Loc::alize("buy_button_text")));

    Desk().InitFailure.reset();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    RunFrames();
    EXPECT_THAT(VisibleText(Entry("gems_small")), HasSubstr("$4.99"));
}

// Under the small shop, each opening tells its reports what opened it, the small shop's and the full shop's that it
// leads to alike: a counter's word goes with that one opening, and the bar's button opens the shop as the bar's.
TEST_F(ShopJourney, TheSmallShopTellsItsReportsWhetherTheBarOrTheCounterOpenedIt) {
    SetVariant("small_shop", 1);
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const auto openedFrom = [this](StatsAction action) {
        return _stats.Of(action).empty() ? StatValue("none") : _stats.Of(action).back().at(StatsProp::trigger);
    };
    LobbyScreenView::Active()->OpenTab("shop", "lobby_hud");
    WaitFor("SmallShopDialog/showMoreButton");
    EXPECT_EQ(openedFrom(StatsAction::view_small_shop), StatValue("lobby_hud"));
    PressBack();
    RunFor(1s);
    ASSERT_FALSE(IsShowing("SmallShopDialog"));

    TapOn("shopTabButton");
    WaitFor("SmallShopDialog/showMoreButton");
    EXPECT_EQ(openedFrom(StatsAction::view_small_shop), StatValue("tab_bar"));
    TapOn("SmallShopDialog/showMoreButton");
    RunFor(1s);
    EXPECT_EQ(openedFrom(StatsAction::view_shop), StatValue("tab_bar"));

    TapOn("homeTabButton");
    RunFor(1s);
    LobbyScreenView::Active()->OpenTab("shop", "lobby_hud");
    TapOn("SmallShopDialog/showMoreButton");
    RunFor(1s);
    EXPECT_EQ(openedFrom(StatsAction::view_shop), StatValue("lobby_hud")) << "the full shop that the counter led to";
}

// The video chest is saved as it is paid: a crash a moment later finds its goods and its cool-down, and no second
// chest for the same video.
TEST_F(ShopJourney, AVideoChestOutlivesACrashAMomentAfterIt) {
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    OpenTheShopTab();
    const int gems = Gems();
    SaveASecondAgo();
    TapOn(*Find("rvChestButton", Entry("shop_chests")));
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("ChestOverlayDialog");
    ASSERT_GT(Gems(), gems);
    const int paid = Gems();
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), paid);
    EXPECT_TRUE(Record().cosmetics_state().has_last_shop_chest_rv());
}

// The paid chest is saved as it is paid, before it is counted: a crash a moment later finds its gems spent and its
// goods given, counted once, where it took back the chest that the player had seen open and had counted it.
TEST_F(ShopJourney, APaidChestOutlivesACrashAMomentAfterItAndIsCountedOnce) {
    GivePlayer(R"({"wallet": {"92653": 100}})");
    Start();
    OpenTheShopTab();
    const auto wallet = [] { return std::map<int, int>(Record().wallet().begin(), Record().wallet().end()); };
    const std::map<int, int> before = wallet();
    SaveASecondAgo();
    TapOn(*Find("paidChestButton", Entry("shop_chests")));
    WaitFor("ChestOverlayDialog");
    const std::map<int, int> paid = wallet();
    ASSERT_NE(paid, before) << "the gems paid and the chest's goods";
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(wallet(), paid);
    const std::vector<StatsProperties> claims = _stats.Of(StatsAction::shop_chest_claimed);
    ASSERT_EQ(claims.size(), 1U);
    EXPECT_EQ(claims[0].at(StatsProp::type), StatValue("paid"));
}

// Tickets bought with gems are saved as they are paid, before they are celebrated: a crash a moment later finds the
// gems spent and the tickets given, bought in the shop as in the ticket dialog, where it took both back after the
// player had seen the tickets celebrated.
TEST_F(ShopJourney, TicketsBoughtWithGemsOutliveACrashAMomentAfterTheirCelebration) {
    GivePlayer(R"({"wallet": {"92653": 250}})");
    Start();
    const auto wallet = [] { return std::map<int, int>(Record().wallet().begin(), Record().wallet().end()); };
    const auto buyThenCrash = [&](std::string_view where, const std::function<void()>& tapToBuy) {
        SCOPED_TRACE(where);
        const int gems = Gems();
        SaveASecondAgo();
        tapToBuy();
        WaitFor("IAPCelebrationDialog");
        const std::map<int, int> paid = wallet();
        ASSERT_EQ(Gems(), gems - 100);
        KillAMillisecondLater();

        Start();
        EXPECT_EQ(wallet(), paid);
    };

    OpenTheShopTab();
    buyThenCrash("the shop", [] { TapOn(*Find("normalPurchaseButton", ScrollTo("tickets_12"))); });
    const Task<bool> shown = TicketPurchaseDialog::Display();
    WaitFor("TicketPurchaseDialog");
    RunFor(1s);
    buyThenCrash("the ticket dialog", [] { TapOn(*Find("normalPurchaseButton", Entry("tickets_12"))); });
}

// The open shop follows the offers: one that starts shows its entry at once, and one that ends takes it away.
TEST_F(ShopJourney, AnOfferThatStartsOrEndsWhileTheShopIsOpenComesAndGoesInIt) {
    // The three packs, unlocked for the player but left to be started.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    UseContent({R"({"entityTemplateId": "e_lto_triple_pack", "components": {"lto": {"autoStart": false}}})"});
    Start();
    OpenTheShopTab();
    const int offer = Etid("e_lto_triple_pack");
    ASSERT_EQ(FindLtoState(Player(), offer), nullptr) << "it waits to be started";
    Run(ServiceLocator::LTO->StartCommand(offer));
    RunFor(1s);
    EXPECT_NE(ScrollTo("e_lto_triple_pack").GetComponent<ShopItemLTOView>(), nullptr);

    Run(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = offer, .DidPurchase = false}));
    RunFor(1s);
    EXPECT_EQ(FindEntry("e_lto_triple_pack"), nullptr);
}

// A plan that becomes the player's on another path while the shop shows takes the club's offer out of it at once,
// where the shop went on offering the club to a subscriber until opened again.
TEST_F(ShopJourney, APlanActivatedElsewhereWhileTheShopShowsTakesTheClubsOfferAway) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Default, "test");
    RunFor(1s);
    ASSERT_NE(FindEntry("subscription_upsell"), nullptr);
    Run(ActivateSubscriptionCommand::Create(
        {.EntityTemplateId = KnownETs::IapVipMonthly01, .ExpiresDate = GameTime::Now().AddDays(30)}));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("ShopDialog"));
    EXPECT_EQ(FindEntry("subscription_upsell"), nullptr);
    EXPECT_NE(FindEntry("shop_chests"), nullptr);
}

// The shop's wheel, spun for a video, starts its cool-down as it spins: a crash a moment later finds it cooling down,
// not ready for another spin.
TEST_F(ShopJourney, TheShopsWheelKeepsItsCooldownThoughACrashComesAMomentAfterItsSpin) {
    SetVariant("roulette_shop", 2);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    OpenTheShopTab();
    TapOn(*Find("rvRouletteButton", Entry("shop_chests")));
    WaitFor("PrizeWheelDialog/videoSpinButton");
    SaveASecondAgo();
    TapOn("PrizeWheelDialog/videoSpinButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Record().has_last_shop_roulette_rv(); }));
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Record().has_last_shop_roulette_rv());
}

// The shop's wheel rests after a spin whichever path spun it, as the player holds it and not as a screen last drew it:
// a spin booked elsewhere while the wheel's video plays turns nothing, a wheel opened at rest shows no video, and a row
// drawn ready before a spin elsewhere opens no wheel; each pays nothing, and the wheel says how long it rests.
TEST_F(ShopJourney, TheShopsWheelSpunOnAnotherPathSpinsNoMoreAndSaysHowLongItRests) {
    SetVariant("roulette_shop", 2);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    OpenTheShopTab();
    const auto spinElsewhere = [] {
        ASSERT_FALSE(ShopChestCommand::WasRefused(Run(ShopChestCommand::Create({.IsRv = true, .IsRoulette = true}))));
    };
    const auto wallet = [] {
        return std::pair(std::map<int, int>(Record().wallet().begin(), Record().wallet().end()),
                         Record().expiring_wallet_size());
    };
    const auto told = [] {
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog/bodyText")),
                    HasSubstr("The wheel has been spun already. The next spin is ready in 3h 59m"));
        TapOn("AlertDialog/okButton");
        RunFor(1s);
        EXPECT_FALSE(IsShowing("PrizeWheelDialog")) << "the wheel at rest closes";
        EXPECT_FALSE(Record().has_unclaimed_prize_wheel_prize());
    };
    const auto before = wallet();
    const auto timer = [] { return Find("rvRouletteTimerSwitch", Entry("shop_chests"))->Get<std::string>("current"); };

    TapOn(*Find("rvRouletteButton", Entry("shop_chests")));
    TapOn(WaitFor("PrizeWheelDialog/videoSpinButton"));
    WaitFor("ConfirmDialog/confirmButton");
    spinElsewhere();
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_NO_FATAL_FAILURE(told());
    EXPECT_EQ(wallet(), before);
    EXPECT_EQ(timer(), "cooldown");

    const Task<bool> atRest = PrizeWheelDialog::Display(/*isShopWheel=*/true);
    TapOn(WaitFor("PrizeWheelDialog/videoSpinButton"));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no video for a wheel at rest";
    ASSERT_NO_FATAL_FAILURE(told());
    EXPECT_FALSE(Await(atRest));

    PassTime(Seconds(Player().Tuning().shop_roulette_cooldown_seconds()));
    RunFor(1s);
    ASSERT_EQ(timer(), "active");
    spinElsewhere();
    TapOn(*Find("rvRouletteButton", Entry("shop_chests")));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("PrizeWheelDialog"));
    EXPECT_EQ(timer(), "cooldown");
    EXPECT_EQ(wallet(), before);
}

// An entry the player cannot pay shows its price greyed, and follows the balance: gems that come while the shop is
// open, from a pack bought over it, make it payable at once, and spending them greys it again.
TEST_F(ShopJourney, AnEntryFollowsTheGemsThatComeAndGoWhileTheShopIsOpen) {
    Start();
    Run(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::PremiumCurrency, .Amount = 40 - Gems(), .Source = "test"}));
    OpenTheShopTab();
    ScrollTo("tickets_12");
    const auto greyed = [] { return static_cast<bool>(Find("normalPurchaseButtonGray", Entry("tickets_12"))); };
    EXPECT_TRUE(greyed()) << "100 gems, and the player has 40";

    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency, .Amount = 60, .Source = "test"}));
    RunFor(1s);
    EXPECT_FALSE(greyed());
    EXPECT_TRUE(Find("normalPurchaseButton", Entry("tickets_12")));

    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency, .Amount = -1, .Source = "test"}));
    RunFor(1s);
    EXPECT_TRUE(greyed());
}

// The ticket dialog follows the gems too: a price that the player could not pay lights up as gems arrive by another
// path while it shows, and its tap buys the tickets, where it stayed grey and its tap opened the shop.
TEST_F(ShopJourney, TheTicketDialogsPricesFollowTheGemsWhileItShows) {
    Start();
    Run(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::PremiumCurrency, .Amount = 40 - Gems(), .Source = "test"}));
    const int tickets = Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now());
    const Task<bool> shown = TicketPurchaseDialog::Display();
    WaitFor("TicketPurchaseDialog");
    RunFor(1s);
    ASSERT_TRUE(Find("normalPurchaseButtonGray", Entry("tickets_12"))) << "100 gems, and the player has 40";

    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency, .Amount = 60, .Source = "test"}));
    RunFor(1s);
    EXPECT_FALSE(Find("normalPurchaseButtonGray", Entry("tickets_12")));
    TapOn(*Find("normalPurchaseButton", Entry("tickets_12")));
    RunFor(2s);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()), tickets + 12);
    EXPECT_FALSE(IsShowing("ShopDialog"));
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
