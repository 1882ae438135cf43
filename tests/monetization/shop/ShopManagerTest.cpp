/*
 * Follows shop content from its JSON to what the player sees and pays. Tests publish catalogs and
 * a shop whose shelves draw on them, then compare the manager's views, the fetched catalogs, the
 * prices and the layouts with what the content says. The second fixture builds on the first with a
 * shop of its own and runs the purchase and chest commands against the wallet. Both share the
 * current player and the content in force, so a later publication adds to or replaces what earlier
 * ones left. The last tests move the clock to check the cool-downs of the video chest and the
 * wheel.
 */
#include "monetization/shop/ShopManager.h"

#include "base/GameTime.h"
#include "commands/economy/ShopCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/shop/ShopItems.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace testing;
using namespace std::string_literals;
using KnownETs::Coins;
using KnownETs::ResourceEventTicket;

// Two catalogs are needed so that one shop can list the same item id twice.
constexpr int ShopEtid = 900'100;
constexpr int CatalogEtid = 900'101;
constexpr int OtherCatalogEtid = 900'102;

/// A requirement that holds once the player's counter of that name is 1.
std::string CounterIs1(const std::string& counter) {
    return fmt::format(R"({{"requirementType": "CounterRequirement", "checkSubject": "{}", "checkAmount": 1}})",
                       counter);
}

/// An item that grants tickets, with more JSON of its own.
std::string Item(const std::string& id, const std::string& more = {}) {
    // `more` goes inside the item's object, after its contents, and the comma is written only when
    // there is something to add. It may name `contents` again: the purchase test then expects the
    // 4 tickets given there, not 5, so the later list replaces this one.
    return fmt::format(R"({{"itemId": "{}", "contents": [{{"grantType": "ResourceGrant", "grantSubjectId": {},
        "grantAmount": 1}}]{}{}}})",
                       id, ResourceEventTicket, more.empty() ? "" : ", ", more);
}

// A `maxPicks` of 0 sets no limit: the shelf then lists every visible item.
std::string Catalog(int etid, const std::vector<std::string>& items, int maxPicks = 0) {
    return fmt::format(R"({{"entityTemplateId": {}, "components": {{"shopCatalog": {{"maxPicks": {},
        "contents": [{}]}}}}}})",
                       etid, maxPicks, fmt::join(items, ", "));
}

// Puts shelf name and item id into one string, in the order of the view, so a single comparison
// checks what is shown, where it is shown and in which order.
std::vector<std::string> Ids(const ShopView& view) {
    std::vector<std::string> ids;
    for (const ShopVisibleShelf& shelf : view.AllVisibleShelves) {
        for (const ShopViewItem& item : shelf.Items) {
            ids.push_back(shelf.Shelf->ShelfName + ":" + item.ShopItem.item_id());
        }
    }
    return ids;
}

// Holds the manager under test and the helpers that publish a shop. The tests reach the player
// through the statics of the base fixture.
class ShopManagerTest : public test::CommandTest {
protected:
    // 92653 is the id behind KnownETs::Coins. Starting from zero lets the derived tests compare
    // balances with plain numbers.
    ShopManagerTest() { GivePlayer(R"({"wallet": {"92653": 0}})"); }

    /// A shop of the given shelves, each a JSON object.
    static void UseShop(const std::vector<std::string>& templates, const std::string& shelves) {
        std::vector<std::string> all = templates;
        // The shelves become members of one JSON object, so callers pass bare `"name": {...}`
        // pairs joined by commas, without outer braces. The order in which they are written
        // matters, since views keep it.
        all.push_back(fmt::format(R"({{"entityTemplateId": {}, "components": {{"shop": {{"shelves": {{{}}}}}}}}})",
                                  ShopEtid, shelves));
        UseContent(all);
    }

    static std::string StaticShelf(int catalog, const std::string& more = {}) {
        // `more` extends the shelf, not its data source, so requirements given here hide the whole
        // shelf.
        return fmt::format(R"({{"dataSources": [{{"static": {{"entityTemplateId": {}}}}}]{}{}}})", catalog,
                           more.empty() ? "" : ", ", more);
    }

    // Looks one stage before the view, where items and shelves that the view leaves out can still
    // be present.
    static std::vector<std::string> FetchedIds(bool fetchAll) {
        std::vector<std::string> ids;
        for (const ShopShelfCatalog& shelf : ShopManager::FetchAll(Player(), ShopEtid, Now(), fetchAll)) {
            for (const game::ShopItem& item : shelf.Catalog.contents()) {
                ids.push_back(shelf.Shelf->ShelfName + ":" + item.item_id());
            }
        }
        return ids;
    }

    ShopManager _shops;
};

TEST_F(ShopManagerTest, AShelfListsTheFirstVisibleItemsUpToItsPicks) {
    // The counter is not set in this test, so the items that carry this requirement stay hidden
    // throughout.
    const std::string hidden = R"("requirements": {"visible": [)" + CounterIs1("shown") + "]}";
    const std::vector items{Item("a"), Item("b", hidden), Item("c"), Item("d", hidden), Item("e")};
    // Five items with two picks give a and c: b is hidden and does not use up a pick, and e comes
    // too late.
    UseShop({Catalog(CatalogEtid, items, /*maxPicks=*/2)}, R"("gems": )" + StaticShelf(CatalogEtid));

    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("gems:a", "gems:c"));
    // The purchase looks items up among all of them.
    EXPECT_THAT(FetchedIds(/*fetchAll=*/true), ElementsAre("gems:a", "gems:b", "gems:c", "gems:d", "gems:e"));

    // Publishes the catalog alone. The shop from the call above stays in force and points at the
    // catalog by id, so the new limit shows at once.
    UseContent({Catalog(CatalogEtid, items, /*maxPicks=*/0)});
    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("gems:a", "gems:c", "gems:e"));
}

TEST_F(ShopManagerTest, AnItemOfAnIdAlreadyListedIsAddedUnlessTheFirstHasTheHigherPriority) {
    const auto shelfOf = [](int first, int second) {
        return fmt::format(R"("offers": {{"dataSources": [{{"static": {{"entityTemplateId": {}}}}},
            {{"static": {{"entityTemplateId": {}}}}}]}})",
                           first, second);
    };
    // The first x has priority 1 and the second 2. The first is not the higher one, so the second
    // is added beside it and the shelf lists both.
    UseShop({Catalog(CatalogEtid, {Item("x", R"("priority": 1)")}),
             Catalog(OtherCatalogEtid, {Item("x", R"("priority": 2)")})},
            shelfOf(CatalogEtid, OtherCatalogEtid));
    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("offers:x", "offers:x"));

    // Only the shop is published again, with its sources swapped; the catalogs of the first call
    // are still there. Now the x of priority 2 comes first and keeps out the one of priority 1.
    UseShop({}, shelfOf(OtherCatalogEtid, CatalogEtid));
    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("offers:x"));
}

TEST_F(ShopManagerTest, HiddenShelvesAndSourcesAreLeftOutAndShelvesComeInTheContentsOrder) {
    // The first requirement is put on a shelf and the second on a data source. Both wait for the
    // same counter, so one change opens them together.
    const std::string hidden = R"("requirements": {"visible": [)" + CounterIs1("shown") + "]}";
    const std::string locked = R"("requirements": {"unlock": [)" + CounterIs1("shown") + "]}";
    // Neither the names' order nor the priorities, which the shelves carry, decide.
    UseShop({Catalog(CatalogEtid, {Item("a")}), Catalog(OtherCatalogEtid, {Item("b")})},
            fmt::format(R"("low": {}, "secret": {}, "high": {}, "locked": {{"dataSources": [{{{},
                "static": {{"entityTemplateId": {}}}}}]}})",
                        StaticShelf(CatalogEtid), StaticShelf(CatalogEtid, hidden),
                        StaticShelf(OtherCatalogEtid, R"("priority": 5)"), locked, OtherCatalogEtid));

    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("low:a", "high:b"));
    // The fetch drops the locked source but still returns the hidden shelf. The shelf's visibility
    // is decided later, when the view is made.
    EXPECT_THAT(FetchedIds(/*fetchAll=*/false), ElementsAre("low:a", "secret:a", "high:b"));

    // Nothing is published again: the same content is read anew for the changed player, and both
    // entries take the places that the content gives them.
    Player().SetCounter("shown", 1);
    EXPECT_THAT(Ids(_shops.GetView(ShopEtid)), ElementsAre("low:a", "secret:a", "high:b", "locked:b"));
}

TEST_F(ShopManagerTest, TheMainShopsShelvesComeAsItsContentListsThem) {
    // No shop is published here, so the names come from the content that the fixture starts with.
    // A change to the main shop's shelves has to be matched in this list.
    std::vector<std::string> names;
    for (const ShopShelfCatalog& shelf : ShopManager::FetchAll(Player(), KnownETs::MainShopEtid, Now(), true)) {
        names.push_back(shelf.Shelf->ShelfName);
    }
    // The partner's offers come after the running offers and the gem packs, whatever their priority says.
    EXPECT_THAT(names, ElementsAre("subscription", "chests", "special", "iap", "freecash", "powerups"));
}

TEST_F(ShopManagerTest, WhatIsNoShopShowsNothing) {
    // Two ways to be no shop, with different complaints: 777 has no template at all, while the
    // currency has a template without a shop in it. In both cases the view comes back empty.
    EXPECT_TRUE(_shops.GetView(777).AllVisibleShelves.empty());
    EXPECT_TRUE(TookError("Failed to find entity template by id 777"));
    EXPECT_TRUE(TookError("Failed to get shop et: 777"));
    EXPECT_TRUE(_shops.GetView(Coins).AllVisibleShelves.empty());
    EXPECT_TRUE(TookError("Shop was null for etid 92653"));
}

TEST_F(ShopManagerTest, AnItemIsPricedByItsCostsOrElseByConvertingGemsIntoItsFirstResource) {
    const std::string costs = R"("requirements": {"cost": [{"requirementType": "ResourceRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkSubjectId": 92653, "checkAmount": 7}]})";
    // Reduces a cost to its first requirement, as a pair of resource and amount. An item without a
    // price gives an empty optional.
    const auto price = [](const std::string& json) {
        const auto item = ParseProtoJson<game::ShopItem>(json);
        const auto cost = GetCost(item, Player(), Now());
        return cost ? std::optional(std::pair(cost->Get(0).check_subject_id(), cost->Get(0).check_amount()))
                    : std::nullopt;
    };
    // The item grants one ticket, which would convert to 10 gems, yet its own cost of 7 decides.
    EXPECT_EQ(price(Item("own", costs)), std::pair(Coins, 7));
    // Event tickets convert at 10 gems each; only the first resource grant counts.
    EXPECT_EQ(
        price(fmt::format(R"({{"contents": [{{"grantType": "CounterGrant", "grantSubject": "k", "grantAmount": 9}},
        {{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": 3}},
        {{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": 50}}]}})",
                          ResourceEventTicket, ResourceEventTicket)),
        std::pair(Coins, 30));
    // Without costs or a resource to convert there is no price. The result is empty rather than
    // zero, so it cannot be taken for a free item.
    EXPECT_EQ(price(R"({"itemId": "nothing"})"), std::nullopt);
    EXPECT_TRUE(TookError("Failed to find a resource for pricing purposes"));
}

TEST_F(ShopManagerTest, TheFirstPassingLayoutOverrideDecidesAndOneWithoutAPathKeepsTheItems) {
    // The overrides are written as a bare list, and the item's own path is the one to fall back
    // on.
    const auto layoutOf = [](const std::string& overrides) {
        return GetItemLayoutPath(ParseProtoJson<game::ShopItem>(
            fmt::format(R"({{"itemLayout": {{"path": "UI/Shop/Items/GemPackItem", "overrides": [{}]}}}})", overrides)));
    };
    const std::string fails = R"({"path": "A", "requirements": [)" + CounterIs1("never") + "]}";
    // A fails. The next override has no requirements, so it passes and ends the search, and its
    // empty path keeps the item's own one. C would pass too but is not reached.
    EXPECT_EQ(layoutOf(fails + R"(, {"path": ""}, {"path": "C"})"), "UI/Shop/Items/GemPackItem");
    EXPECT_EQ(layoutOf(fails + R"(, {"path": "C"})"), "C");
    EXPECT_EQ(layoutOf(fails), "UI/Shop/Items/GemPackItem");
}

TEST_F(ShopManagerTest, RunningOffersBecomeItemsOfTheirProductsNotYetBought) {
    // `more` starts with its own comma, because it is appended straight after the priority. The
    // template's name is what later appears as the item's id.
    const auto offer = [](int id, int priority, const std::string& more) {
        return fmt::format(R"({{"entityTemplateId": {}, "name": "e_offer_{}", "tags": ["LTO"], "components": {{"lto": {{
            "durationSeconds": 3600, "displayPriority": {}{}}}}}}})",
                           id, id, priority, more);
    };
    const std::string shown = R"(, "presentation": {"shopItemPath": "UI/Shop/ShopItemLTOView", "shopItemHeight": 400})";
    // The last item sells nothing, so it is never bought and never offered.
    const std::string products = R"(, "ltoItems": [{"iapEntityTemplateId": 600001}, {"iapEntityTemplateId": 600002},
        {"iapEntityTemplateId": 600003}, {"discountPercentOff": 10}])";
    // The shelf has two places for three offers. The one of priority 1 takes the first and shows
    // nothing, 900302 takes the second, and 900303 is left out although it has a presentation.
    UseShop({offer(900301, 1, ""), offer(900302, 2, shown + products), offer(900303, 3, shown)},
            R"("special": {"dataSources": [{"lto": {"maxLtos": 2}}]})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
    Player().Experiments()->ReceiveRemoteConfig({});
    ServiceLocator::LTO.Emplace().Init();
    for (const int id : {900301, 900302, 900303}) {
        Run(ServiceLocator::LTO->StartCommand(id));
    }
    // Reads the view again at each call, so every purchase below shows in the next result.
    const auto products_ = [this] {
        std::vector<std::pair<std::string, int>> found;
        for (const ShopVisibleShelf& shelf : _shops.GetView(ShopEtid).AllVisibleShelves) {
            for (const ShopViewItem& item : shelf.Items) {
                found.emplace_back(item.ShopItem.item_id(), item.ShopItem.iap_entity_template_id());
            }
        }
        return found;
    };
    // The first offer has no shop presentation and still takes one of the two places.
    EXPECT_THAT(products_(), ElementsAre(std::pair("e_offer_900302"s, 600003)));
    // The offer puts forward the last of its products not yet bought: 600003 at first, then 600002
    // once that is marked as purchased.
    Run(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = 900302, .PurchasedEntityTemplateId = 600003}));
    EXPECT_THAT(products_(), ElementsAre(std::pair("e_offer_900302"s, 600002)));
    for (const int product : {600001, 600002}) {
        Run(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = 900302, .PurchasedEntityTemplateId = product}));
    }
    // With all three products bought the item stays on the shelf, but its product id is 0. The
    // entry with only a discount has no product to put forward.
    EXPECT_THAT(products_(), ElementsAre(std::pair("e_offer_900302"s, 0)));
}

// Gives every command test the same shop: two shelves that both list an item called tickets, and
// one item sold through the store.
class ShopCommandsTest : public ShopManagerTest {
protected:
    ShopCommandsTest() {
        const std::string price = R"("requirements": {"cost": [{"requirementType": "ResourceRequirement",
            "checkType": "GreaterThanOrEqualTo", "checkSubjectId": 92653, "checkAmount": 40}]})";
        const std::string store = R"("iapEntityTemplateId": 900201)";
        // The second tickets item has priority 1 and the first has none, so both are listed. They
        // cost the same 40 but grant 1 and 4 tickets, which lets a test see which of the two was
        // bought.
        UseShop({Catalog(CatalogEtid, {Item("tickets", price), Item("pack", store)}),
                 Catalog(OtherCatalogEtid, {Item("tickets", price + R"(, "priority": 1, "contents": [{"grantType":
                     "ResourceGrant", "grantSubjectId": 92659, "grantAmount": 4}])")}),
                 R"({"entityTemplateId": 900201, "components": {"iap": {"msrpPennies": 499}}})"},
                R"("a": )" + StaticShelf(CatalogEtid) + R"(, "b": )" + StaticShelf(OtherCatalogEtid));
    }

    static game::ShopItem Named(const std::string& id) {
        game::ShopItem item;
        item.set_item_id(id);
        return item;
    }

    static int Tickets() { return Player().GetResourceValue(ResourceEventTicket, Now()); }
};

TEST_F(ShopCommandsTest, AnItemIsChargedItsPriceAndGrantsTheLaterShelfsContents) {
    const int tickets = Tickets();
    // One coin short of the price of 40. The refusal has to leave the tickets alone too, not only
    // the coins.
    GivePlayer(R"({"wallet": {"92653": 39}})");
    EXPECT_EQ(Refusal(PurchaseShopItemCommand::Create({.ShopItemId = Named("tickets").item_id(), .ShopId = ShopEtid})),
              "Couldn't afford shop item for item id tickets");
    EXPECT_TRUE(TookError("Failed to assess costs"));
    EXPECT_EQ(Tickets(), tickets);

    // Exactly the price is enough and leaves zero. The balance grows by 4, so shelf b's item was
    // granted and shelf a's single ticket was not added to it.
    GivePlayer(R"({"wallet": {"92653": 40}})");
    Run(PurchaseShopItemCommand::Create({.ShopItemId = Named("tickets").item_id(), .ShopId = ShopEtid}));
    EXPECT_EQ(Player().GetCoins(Now()), 0);
    EXPECT_EQ(Tickets(), tickets + 4);
}

TEST_F(ShopCommandsTest, WhatTheShopDoesNotSellForCurrencyIsRefusedAndCostsNothing) {
    // 100 coins would cover the price of 40, so none of the refusals below comes from a lack of
    // money.
    GivePlayer(R"({"wallet": {"92653": 100}})");
    EXPECT_EQ(Refusal(PurchaseShopItemCommand::Create({.ShopItemId = Named("nowhere").item_id(), .ShopId = ShopEtid})),
              "Couldn't find an item by id nowhere");
    // The tickets item exists, but in the other shop. The search stays within the shop that the
    // command names.
    EXPECT_EQ(Refusal(PurchaseShopItemCommand::Create(
                  {.ShopItemId = Named("tickets").item_id(), .ShopId = KnownETs::SmallShopEtid})),
              "Couldn't find an item by id tickets");
    EXPECT_EQ(Refusal(PurchaseShopItemCommand::Create({.ShopItemId = Named("pack").item_id(), .ShopId = ShopEtid})),
              "Incorrect command to redeem an IAP item");
    EXPECT_EQ(Player().GetCoins(Now()), 100);
}

TEST_F(ShopCommandsTest, ThePaidChestCostsItsPriceAndTheVideoChestAndTheSpinOnlyStampTheirTime) {
    StartTileCollection();
    // The video chest has no cool-down of its own here and grants one currency twice. The paid
    // chest grants tickets, so its reward cannot be confused with the price taken.
    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
        "shopRvChest": {"chestType": "wood", "grants": [
            {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 2},
            {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 3}]},
        "shopPaidChest": {"chestType": "gold", "shopCost": 50, "grants": [
            {"grantType": "ResourceGrant", "grantSubjectId": 92659, "grantAmount": 6}]}}}})"});
    GivePlayer(R"({"wallet": {"92653": 49}})");
    EXPECT_EQ(Refusal(ShopChestCommand::Create({})), "cant afford");

    GivePlayer(R"({"wallet": {"92653": 50}})");
    const int tickets = Tickets();
    EXPECT_EQ(test::Lines(Run(ShopChestCommand::Create({})).generic_grants_command_result().grants()),
              (test::GrantLines{{ResourceEventTicket, 6}}));
    EXPECT_EQ(Player().GetCoins(Now()), 0);
    EXPECT_EQ(Tickets(), tickets + 6);

    // With both flags set the command books a spin: it stamps the wheel's time, leaves the chest's
    // time unset and gives none of the chest's coins.
    Run(ShopChestCommand::Create({.IsRv = true, .IsRoulette = true}));
    EXPECT_EQ(ToDateTime(Record().last_shop_roulette_rv()), Now());
    EXPECT_FALSE(Record().cosmetics_state().has_last_shop_chest_rv());
    EXPECT_EQ(Player().GetCoins(Now()), 0);

    // Two grants of one currency stay two.
    EXPECT_EQ(test::Lines(Run(ShopChestCommand::Create({.IsRv = true})).generic_grants_command_result().grants()),
              (test::GrantLines{{Coins, 2}, {Coins, 3}}));
    EXPECT_EQ(ToDateTime(Record().cosmetics_state().last_shop_chest_rv()), Now());

    // A price below zero in the content charges nothing and pays nothing.
    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
        "shopPaidChest": {"shopCost": -50}}}})"});
    // The balance is read after the earlier claims, because the video chest has just paid coins
    // into it.
    const int coins = Player().GetCoins(Now());
    Run(ShopChestCommand::Create({}));
    EXPECT_EQ(Player().GetCoins(Now()), coins);
}

// The video chest keeps its cool-down itself, whatever a view showed: a second shop view drawn before the first claim,
// or a video's reward delivered again, claims a chest already open, which pays nothing and says that it was refused.
TEST_F(ShopCommandsTest, TheVideoChestPaysOncePerCooldownWhoeverClaimsIt) {
    StartTileCollection();
    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
        "shopRvChest": {"chestType": "wood", "shopRvCooldownSeconds": 3600, "grants": [
            {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 5}]}}}})"});
    const auto claim = [] { return Run(ShopChestCommand::Create({.IsRv = true})); };
    EXPECT_FALSE(ShopChestCommand::WasRefused(claim()));
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    const DateTime opened = Now();

    // The steps add up: first the same instant, then 3599 seconds later, the last second of the
    // rest. One more second below makes 3600, and the chest is open again.
    for (const Seconds later : {0s, 3599s}) {
        PassTime(later);
        EXPECT_TRUE(ShopChestCommand::WasRefused(claim())) << later.count();
        EXPECT_EQ(Player().GetCoins(Now()), 5) << later.count();
        // If a refused claim stamped the time again, each early try would push the opening back,
        // and the claim one second later would be refused as well.
        EXPECT_EQ(ToDateTime(Record().cosmetics_state().last_shop_chest_rv()), opened)
            << "the cool-down is not renewed";
    }
    PassTime(1s);
    EXPECT_FALSE(ShopChestCommand::WasRefused(claim()));
    EXPECT_EQ(Player().GetCoins(Now()), 10);
}

// So does the shop's wheel: a spin booked in its cool-down (a second shop row, or a video that played while another
// path spun) is refused and leaves the rest as it began, so that the wheel turns for none of them.
TEST_F(ShopCommandsTest, TheShopWheelBooksOneSpinPerCooldownWhoeverSpinsIt) {
    // The length comes from the player's tuning rather than from content set here. It must be
    // above 1, so that the second try falls later than the first and still within the rest.
    const int cooldown = Player().Tuning().shop_roulette_cooldown_seconds();
    ASSERT_GT(cooldown, 1);
    const auto spin = [] { return Run(ShopChestCommand::Create({.IsRv = true, .IsRoulette = true})); };
    EXPECT_FALSE(ShopChestCommand::WasRefused(spin()));
    const DateTime spun = Now();

    for (const Seconds later : {Seconds(0), Seconds(cooldown - 1)}) {
        PassTime(later);
        // The end of the rest is present while the wheel rests and empty from the very second it
        // is over. The view's answer and the command's refusal have to agree at both edges.
        EXPECT_TRUE(ShopChestCommand::RouletteCooldownEnd(Player(), Now())) << later.count();
        EXPECT_TRUE(ShopChestCommand::WasRefused(spin())) << later.count();
        EXPECT_EQ(ToDateTime(Record().last_shop_roulette_rv()), spun) << "the rest is not renewed";
    }
    PassTime(1s);
    EXPECT_FALSE(ShopChestCommand::RouletteCooldownEnd(Player(), Now()));
    EXPECT_FALSE(ShopChestCommand::WasRefused(spin()));
    EXPECT_EQ(ToDateTime(Record().last_shop_roulette_rv()), Now());
}

} // namespace
} // namespace glimmer
