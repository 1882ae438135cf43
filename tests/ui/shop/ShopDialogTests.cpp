/*
 * Plays the shop through taps: packs paid through a scripted store, tickets paid in gems, the
 * small shop, the ticket dialog, and two dialogs that send a player short of gems to the shop. A
 * test opens a dialog, which gives back a task, finds an entry by its item id, taps its button and
 * lets time run before it checks balances, stats and the store's list of purchases. Where the
 * outcome matters, the task is awaited last, once the dialog has closed. Gems start at zero, so
 * the totals checked are exact.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "monetization/shop/ShopManager.h"
#include "support/Finger.h"
#include "support/game/ScriptedStore.h"
#include "support/game/UITest.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/ShopItemViews.h"
#include "ui/shop/SmallShopDialog.h"
#include "ui/shop/TicketPurchaseDialog.h"

namespace glimmer::test {
namespace {

using KnownETs::Coins;
using KnownETs::ResourceEventTicket;
using testing::ElementsAre;

/// The shop on the real content, and a store that answers as the test says.
class ShopDialogTest : public UITest {
protected:
    ShopDialogTest() {
        _store = &UseShopWithScriptedStore();
        SetGems(0);
    }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Tickets() { return Player().GetResourceValue(ResourceEventTicket, GameTime::Now()); }
    // Grants the difference from the present balance, which may be negative: with 300 gems held,
    // SetGems(0) grants -300.
    static void SetGems(int gems) {
        Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = gems - Gems(), .Source = "test"}));
    }

    /// The entry view of that item in the open shop, scrolled into sight.
    static GameObject& Entry(std::string_view itemId, std::optional<int> listIndex = std::nullopt) {
        RunFor(1s);
        if (listIndex) {
            // The search below takes active views only, so a cell further down the list is brought
            // into sight first and given a second to settle.
            Await(Scene::Root().GetComponentInChildren<ScrollingListView>()->SnapToCell(*listIndex));
            RunFor(1s);
        }
        for (const Ref<ShopItemViewBase>& view : Scene::Root().GetComponentsInChildren<ShopItemViewBase>()) {
            if (view->ActiveInHierarchy() && view->Item().ShopItem.item_id() == itemId) {
                return *view;
            }
        }
        // The caller gets a reference, so a missing entry has to end the test here, with the
        // item's id in the message.
        throw std::runtime_error(fmt::format("no entry {} in the shop", itemId));
    }

    ScriptedStore* _store = nullptr;
};

TEST_F(ShopDialogTest, AGemPackShowsTheStoresPriceAndIsCelebratedOnceBought) {
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    GameObject& pack = Entry("gems_small");
    EXPECT_THAT(VisibleText(pack), testing::HasSubstr("$4.99"));

    // Two quick taps must make one purchase: 300 gems once, one store purchase and one begin
    // event.
    DoubleTapOn(*Find("iapPurchaseButton", pack));
    RunFor(2s);
    EXPECT_EQ(Gems(), 300);
    EXPECT_THAT(_store->Purchases, ElementsAre("shop"));
    EXPECT_TRUE(IsShowing("IAPCelebrationDialog/clickCatch"));
    EXPECT_EQ(_stats.Of(StatsAction::shop_begin_iap_purchase).size(), 1U);

    // A purchase leaves the shop open, so it is closed by hand before its task can answer.
    TapOn("IAPCelebrationDialog/clickCatch");
    TapOn("ShopDialog/closeButton");
    EXPECT_TRUE(Await(shop).DidPurchase);
}

TEST_F(ShopDialogTest, ACancelledPurchaseSaysSoAndChangesNothing) {
    // The outcomes answer the two purchases in turn: the cancelled one brings an alert, the
    // declined one must bring none, and neither grants gems.
    _store->Outcomes = {"UserCancelled", "PaymentDeclined"};
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    TapOn(*Find("iapPurchaseButton", Entry("gems_small")));
    RunFor(2s);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Purchase Cancelled"));
    TapOn("AlertDialog/okButton");

    TapOn(*Find("iapPurchaseButton", Entry("gems_small")));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("AlertDialog/okButton"));
    EXPECT_EQ(Gems(), 0);
    TapOn("ShopDialog/closeButton");
    EXPECT_FALSE(Await(shop).DidPurchase);
}

TEST_F(ShopDialogTest, WithTheStoreNotLoadedAPackOnlyTellsSo) {
    // Set before the shop opens, so that the pack is drawn without a price and reads "Buy" in
    // place of "$4.99".
    _store->Loaded = false;
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "test"));
    GameObject& pack = Entry("gems_small");
    EXPECT_THAT(VisibleText(pack), testing::HasSubstr("Buy"));
    TapOn(*Find("iapPurchaseButton", pack));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Store Not Ready"));
    EXPECT_TRUE(_store->Purchases.empty());
    // The tap never reaches the store, but it is still counted, with the id of the pack that was
    // wanted.
    EXPECT_THAT(_stats.Of(StatsAction::shop_iap_not_loaded),
                ElementsAre(testing::Contains(testing::Pair(StatsProp::item_id, StatValue("gems_small")))));
}

TEST_F(ShopDialogTest, TicketsAreBoughtForGemsOnceHoweverOftenTapped) {
    SetGems(60);
    const int tickets = Tickets();
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "test"));
    DoubleTapOn(*Find("normalPurchaseButton", Entry("tickets_5", 5)));
    RunFor(1s);
    // Five tickets cost 50, so one charge leaves 10 of the 60 gems.
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Tickets(), tickets + 5);
    EXPECT_EQ(_stats.Of(StatsAction::shop_begin_currency_purchase).size(), 1U);
    TapOn("IAPCelebrationDialog/clickCatch");

    // Too few gems for the next: the grey button offers the gem pack that covers the shortfall, and nothing is
    // charged.
    TapOn(*Find("normalPurchaseButtonGray", Entry("tickets_12", 5)));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Gem pack"));
    EXPECT_EQ(Gems(), 10);
}

TEST_F(ShopDialogTest, TheSmallShopSellsFromItsOwnShopAndAsksForMore) {
    // The first item states no price: its 2 tickets take all 20 gems, the same 10 a ticket as the
    // pack of five in the full shop. The second item's layout path yields no asset, which logs the
    // error taken below and must not keep the first from selling.
    UseContent({R"({"entityTemplateId": "e_shop_small_catalog", "components": {"shopCatalog": {"contents": [
        {"itemId": "small_tickets", "itemHeight": 220, "itemLayout": {"path": "UI/Shop/Items/CurrencyItem"},
         "contents": [{"grantType": "ResourceGrant", "grantSubjectId": 92659, "grantAmount": 2}]},
        {"itemId": "lost", "itemLayout": {"path": "../../../etc/passwd"}}]}}})"});
    SetGems(20);
    const int tickets = Tickets();
    const Task<ShopPurchaseResult> small = SmallShopDialog::Display(/*fromTab=*/true, "test");
    TapOn(*Find("normalPurchaseButton", Entry("small_tickets")));
    RunFor(1s);
    EXPECT_EQ(Tickets(), tickets + 2);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(TookError("null asset for shop item"));
    TapOn("IAPCelebrationDialog/clickCatch");

    TapOn("SmallShopDialog/showMoreButton");
    // "Show more" closes the small shop and only sets a flag in the result. Opening the full shop
    // is left to the caller, hence no open dialog at the end.
    const ShopPurchaseResult result = Await(small);
    EXPECT_TRUE(result.DidPurchase);
    EXPECT_TRUE(result.ShowMore);
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
}

TEST_F(ShopDialogTest, TheTicketDialogShowsTheTicketBundlesAndClosesOnceOneIsBought) {
    SetGems(100);
    const int tickets = Tickets();
    const Task<bool> dialog = TicketPurchaseDialog::Display();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("TicketPurchaseDialog/third"));
    // The second bundle gives 12 tickets for all 100 gems. No close button is tapped: the purchase
    // itself ends the dialog and its task.
    TapOn(*Find("normalPurchaseButton", WaitFor("TicketPurchaseDialog/second")));
    EXPECT_TRUE(Await(dialog));
    EXPECT_EQ(Tickets(), tickets + 12);
    EXPECT_EQ(Gems(), 0);
}

TEST_F(ShopDialogTest, TooFewGemsOpenTheShopAndAfterAPurchaseTheWishGoesThrough) {
    // Expects the shop to be open already, checks by the latest view_shop event which dialog sent
    // the player there, then buys 300 gems and closes the shop.
    const auto buyGemsInTheShop = [this](const std::string& source) {
        EXPECT_THAT(_stats.Of(StatsAction::view_shop).back(),
                    testing::Contains(testing::Pair(StatsProp::trigger, StatValue(source))));
        TapOn(*Find("iapPurchaseButton", Entry("gems_small")));
        RunFor(2s);
        TapOn("IAPCelebrationDialog/clickCatch");
        RunFor(2s);
        TapOn("ShopDialog/closeButton");
    };

    // With no gems the first tap opens the shop instead of buying. The dialog waits underneath,
    // and the second tap pays from the new gems.
    const Task<bool> letter = ExtraLetterPowerupDialog::Display();
    TapOn("ExtraLetterPowerupDialog/buyButton");
    buyGemsInTheShop("extra_letter_powerup");
    TapOn("ExtraLetterPowerupDialog/buyButton");
    EXPECT_TRUE(Await(letter));

    // Gems left from the first half could pay for the streak at once, and the shop would not open.
    SetGems(0);
    Record().mutable_player_stats()->set_current_win_streak(3);
    const Task<bool> streak = KeepStreakDialog::Display(3);
    TapOn("KeepStreakDialog/buyButton");
    buyGemsInTheShop("keep-streak");
    TapOn("KeepStreakDialog/buyButton");
    EXPECT_TRUE(Await(streak));
    EXPECT_THAT(_store->Purchases, ElementsAre("shop", "shop"));
}

} // namespace
} // namespace glimmer::test
