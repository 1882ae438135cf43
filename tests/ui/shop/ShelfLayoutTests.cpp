/*
 * Checks how the shop's shelves lay out their entries, first with single layouts made from their
 * assets and then inside the whole shop dialog. Entries come from the main shop's visible shelves,
 * and tests change copies of them to reach odd heights, missing assets or prices out of reach. The
 * single layouts are initialised without a dialog before they render. Dialog tests open the shop,
 * let it run, build the views of all shelves and then compare tabs, shelf views and the active
 * tab. Time must run between a change and its check, because lists and dialogs settle over frames.
 */
#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "monetization/shop/ShopManager.h"
#include "support/Finger.h"
#include "support/game/ScriptedStore.h"
#include "support/game/UITest.h"
#include "ui/shop/ShelfLayouts.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/ShopItemViews.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// The main shop's entries, and shelves made from the shop's own layouts.
class ShelfLayoutTest : public UITest {
protected:
    ShelfLayoutTest() { UseShopWithScriptedStore(); }

    /// The visible entries of the main shop, shelf after shelf.
    static std::vector<ShopViewItem> Entries() {
        // The entries are copies, so a test can alter one without changing the shop. Shelf
        // boundaries are lost: the index counts across all shelves.
        std::vector<ShopViewItem> entries;
        for (const ShopVisibleShelf& shelf : ServiceLocator::ShopManager->GetMainView().AllVisibleShelves) {
            entries.insert(entries.end(), shelf.Items.begin(), shelf.Items.end());
        }
        return entries;
    }

    // Takes the entry by value, so the caller's entry keeps its height.
    static ShopViewItem WithHeight(ShopViewItem item, int height) {
        item.ShopItem.set_item_height(height);
        return item;
    }

    /// A shelf layout of the shop, made from its asset.
    template <class Layout>
    Ref<Layout> MakeShelf(const std::string& asset) {
        const Ref<Layout> shelf = ServiceLocator::AssetManager->CreateAsset<Layout>(asset, Scene::Root());
        shelf->SetSize({720, 1200});
        // The shelf gets no dialog and an empty shelf view. Its entries come only from the later
        // call to Render.
        shelf->Init(nullptr, std::make_shared<const ShopShelfView>(ShopShelfView{"iap", {}}));
        return shelf;
    }

    // Returns the first list under the shelf and dereferences it unchecked, so the shelf must
    // contain one.
    static ScrollingListView& ListOf(const Behaviour& shelf) {
        return *shelf.GetComponentInChildren<ScrollingListView>();
    }

    /// The entry ids of a list's records, with the index that the list gave each.
    static std::vector<std::string> Records(ScrollingListView& list) {
        // Each string pairs a cell's index with its size, such as "0 420". It does not tell which
        // entry the cell holds, so the order of entries has to be checked on the views themselves.
        std::vector<std::string> records;
        for (int index = 0; index < list.GetNumberOfCells(); ++index) {
            records.push_back(fmt::format("{} {}", index, list.GetCellViewSize(index)));
        }
        return records;
    }
};

TEST_F(ShelfLayoutTest, TheListLayoutsKeepTheOrderAndTheVerticalListTakesEachEntrysOwnHeight) {
    const std::vector<ShopViewItem> entries = Entries();
    ASSERT_GE(entries.size(), 3U);
    // One height of each kind: a positive one is used as it is, while zero and a negative one fall
    // back to the list's own cell size.
    const std::vector items{WithHeight(entries[0], 420), WithHeight(entries[1], 0), WithHeight(entries[2], -5)};

    const Ref<ShelfLayoutVerticalList> vertical =
        MakeShelf<ShelfLayoutVerticalList>("UI/Shop/Shelves/ShelfVerticalList");
    vertical->Render(items);
    RunFor(1s);
    // Cell 1 has height 0, so its size is the fallback. Reading it here keeps the test independent
    // of the size set in the asset.
    const float cell = ListOf(*vertical).GetCellViewSize(1);
    EXPECT_GT(cell, 0);
    EXPECT_THAT(Records(ListOf(*vertical)), ElementsAre("0 420", fmt::format("1 {}", cell), fmt::format("2 {}", cell)));
    std::vector<std::string> shown;
    // The records hold no ids, so the order is read from the item views that the list made.
    for (const Ref<ShopItemViewBase>& view : vertical->GetComponentsInChildren<ShopItemViewBase>()) {
        shown.push_back(view->Item().ShopItem.item_id());
    }
    EXPECT_THAT(shown, ElementsAre(entries[0].ShopItem.item_id(), entries[1].ShopItem.item_id(),
                                   entries[2].ShopItem.item_id()));

    const Ref<ShelfLayoutSpecial> special = MakeShelf<ShelfLayoutSpecial>("UI/Shop/Shelves/ShelfSpecial");
    special->Render(items);
    // This layout ignores the entries' heights: even the one of 420 gets the common cell size.
    EXPECT_THAT(Records(ListOf(*special)),
                ElementsAre(fmt::format("0 {}", cell), fmt::format("1 {}", cell), fmt::format("2 {}", cell)));

    // A shelf with nothing to show empties the list.
    vertical->Render({});
    special->Render({});
    RunFor(1s);
    EXPECT_EQ(ListOf(*vertical).GetNumberOfCells(), 0);
    EXPECT_EQ(ListOf(*special).GetNumberOfCells(), 0);
    // Views may outlive their records, kept but hidden, so the check is that none is active and
    // not that none exists.
    for (const Ref<ShopItemViewBase>& view : vertical->GetComponentsInChildren<ShopItemViewBase>()) {
        EXPECT_FALSE(view->ActiveInHierarchy()) << view->Item().ShopItem.item_id();
    }
}

TEST_F(ShelfLayoutTest, TheGridShowsNothingAndTheBaseLayoutSaysItCannotShowAShelf) {
    // The holder starts bare, without a prefab, so any child found at the end would have been made
    // by the grid.
    const Ref<GameObject> holder = GameObject::Create("shelf", Scene::Root());
    const Ref<ShelfLayoutVerticalGrid> grid = holder->AddComponent<ShelfLayoutVerticalGrid>();
    // The grid has to accept neither a dialog nor a shelf, as it uses neither in Render or
    // Refresh.
    grid->Init(nullptr, nullptr);
    grid->Render(Entries());
    grid->Refresh();
    EXPECT_TRUE(holder->Children().empty());

    const Ref<BaseShelfLayout> base = GameObject::Create("base", Scene::Root())->AddComponent<BaseShelfLayout>();
    const auto shelf = std::make_shared<const ShopShelfView>(ShopShelfView{"special", {}});
    base->Init(nullptr, shelf);
    // Compares pointers: the layout keeps the very shelf view it was given, not a copy.
    EXPECT_EQ(base->Shelf, shelf);
    // EXPECT_THROW checks only the type. The inner catch compares the message and then rethrows,
    // since without the rethrow the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                base->Render({});
            } catch (const ShelfLayoutNotImplemented& error) {
                EXPECT_STREQ(error.what(), "Render must be implemented for a shelf layout");
                throw;
            }
        },
        ShelfLayoutNotImplemented);
    EXPECT_THROW(
        {
            try {
                base->Refresh();
            } catch (const ShelfLayoutNotImplemented& error) {
                EXPECT_STREQ(error.what(), "Refresh must be implemented for a shelf layout");
                throw;
            }
        },
        ShelfLayoutNotImplemented);
}

TEST_F(ShelfLayoutTest, ACellKeepsItsViewWhenTheNextEntrysViewCannotBeMade) {
    const std::vector<ShopViewItem> entries = Entries();
    const Ref<ShelfLayoutSpecial> shelf = MakeShelf<ShelfLayoutSpecial>("UI/Shop/Shelves/ShelfSpecial");
    shelf->Render({entries[0]});
    RunFor(1s);
    // The test feeds this cell directly through SetData from here on, which replaces its entry
    // without rendering the shelf again.
    const Ref<ShopListVerticalItemContainer> cell = shelf->GetComponentInChildren<ShopListVerticalItemContainer>();
    ASSERT_TRUE(cell);
    const Ref<ShopItemViewBase> first = cell->GetComponentInChildren<ShopItemViewBase>();
    ASSERT_TRUE(first);

    ShopViewItem unmade = entries[1];
    // The overrides go as well, so that none of them can supply a layout in place of the path set
    // next, which names no asset.
    unmade.ShopItem.mutable_item_layout()->clear_overrides();
    unmade.ShopItem.mutable_item_layout()->set_path("UI/Shop/Items/NoSuchItem");
    cell->SetData(std::make_shared<ShopListCellData>(unmade), ListOf(*shelf));
    RunFor(100ms);
    EXPECT_TRUE(TookError("null asset for shop item"));
    // A Ref turns false once its object is destroyed. This guards the uses below and shows that
    // the failed entry did not remove the old view.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Item().ShopItem.item_id(), entries[0].ShopItem.item_id());

    // An entry whose view comes replaces the one before.
    cell->SetData(std::make_shared<ShopListCellData>(entries[1]), ListOf(*shelf));
    RunFor(100ms);
    // The old view is destroyed, not just hidden, and the count below shows that exactly one view
    // is left in the cell.
    EXPECT_FALSE(first);
    const std::vector<Ref<ShopItemViewBase>> now = cell->GetComponentsInChildren<ShopItemViewBase>();
    ASSERT_EQ(now.size(), 1U);
    EXPECT_EQ(now[0]->Item().ShopItem.item_id(), entries[1].ShopItem.item_id());
}

TEST_F(ShelfLayoutTest, TheTabbedLayoutGivesEachShelfATabAndOpensOnTheSpecialOffers) {
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    RunFor(1s);
    const Ref<ShopDialog> dialog = FindView<ShopDialog>();
    ASSERT_TRUE(dialog);
    // Makes the views of shelves whose tabs have not been opened too. The checks below look up
    // "iap" while "special" is still the open tab.
    dialog->BuildAllViews();
    RunFor(1s);

    std::vector<std::string> shelves;
    for (const ShopVisibleShelf& shelf : ServiceLocator::ShopManager->GetMainView().AllVisibleShelves) {
        shelves.push_back(shelf.Shelf->ShelfName);
    }
    ASSERT_GE(shelves.size(), 2U);
    // Filled in the order of the buttons, so the position of a name in this list is also the index
    // of its button. The tap on the gems tab further down relies on that.
    std::vector<std::string> tabs;
    const Ref<TabContainer> bar = dialog->GetComponentInChildren<TabContainer>();
    ASSERT_TRUE(bar && bar->ActiveInHierarchy());
    for (const Ref<TabButton>& button : bar->TabButtons()) {
        tabs.push_back(button->TabName);
    }
    // Compares whole lists, so a missing tab, an extra one or a different order fails.
    EXPECT_EQ(tabs, shelves);
    EXPECT_EQ(dialog->ShelfViews().size(), shelves.size());
    ASSERT_TRUE(bar->ActiveTab());
    EXPECT_EQ(bar->ActiveTab()->TabName, "special");
    // The shelf's content picks the class of its layout: the special offers and the gems use
    // different ones.
    EXPECT_TRUE(dynamic_cast<ShelfLayoutSpecial*>(dialog->ShelfViews().at("special").Get()));
    EXPECT_TRUE(dynamic_cast<ShelfLayoutVerticalList*>(dialog->ShelfViews().at("iap").Get()));
    EXPECT_EQ(dialog->ShelfViews().at("iap")->ContainingDialog, dialog);
    // A shelf outside the open tab has its view already, but the view is switched off.
    EXPECT_FALSE(dialog->ShelfViews().at("iap")->ActiveSelf());
    // Only the shelf in sight shows a list, in place of the dialog's own.
    int lists = 0;
    // The search also returns lists that are hidden, so only the active ones are added up, each as
    // 1.
    for (const Ref<ScrollingListView>& list : dialog->GetComponentsInChildren<ScrollingListView>()) {
        lists += list->ActiveInHierarchy();
    }
    EXPECT_EQ(lists, 1);
    EXPECT_THAT(VisibleText(*bar), testing::HasSubstr("Gems"));

    // Each entry of a shelf is in its tab, and knows the shop that shows it.
    TapOn(*bar->TabButtons().at(std::ranges::find(tabs, "iap") - tabs.begin()));
    RunFor(1s);
    EXPECT_EQ(bar->ActiveTab()->TabName, "iap");
    const Ref<BaseShelfLayout> gems = dialog->ShelfViews().at("iap");
    EXPECT_TRUE(gems->ActiveInHierarchy());
    const std::vector<Ref<ShopItemViewBase>> views = gems->GetComponentsInChildren<ShopItemViewBase>();
    ASSERT_FALSE(views.empty());
    for (const Ref<ShopItemViewBase>& view : views) {
        EXPECT_EQ(view->Item().ContainingShelf->ShelfName, "iap");
        EXPECT_EQ(view->Item().ContainingDialog, dialog);
    }
    // Guards back() below, which reads the latest tab change in case there were earlier ones.
    ASSERT_FALSE(_stats.Of(StatsAction::shop_change_tab).empty());
    EXPECT_EQ(_stats.Of(StatsAction::shop_change_tab).back().at(StatsProp::tab_name), StatValue("iap"));
}

TEST_F(ShelfLayoutTest, AShelfWithoutATabButtonIsLeftOutAndASingleShelfShowsNoTabBar) {
    // The content's shelves all lose their tab buttons but the gems'.
    UseContent({R"({"entityTemplateId": "e_shop_main", "components": {"shop": {"shelves": {
        "subscription": {"tabPrefab": {"path": ""}}, "chests": {"tabPrefab": {"path": ""}},
        "special": {"tabPrefab": {"path": ""}}, "freecash": {"tabPrefab": {"path": ""}},
        "powerups": {"tabPrefab": {"path": ""}}}}}})"});
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    RunFor(1s);
    const Ref<ShopDialog> dialog = FindView<ShopDialog>();
    dialog->BuildAllViews();
    RunFor(1s);

    EXPECT_TRUE(TookError("No tab prefab for shelf chests found"));
    // Five shelves lose their tab buttons. The line above has taken the error for the chests, so 5
    // - 1 = 4 are left under the common prefix.
    EXPECT_EQ(_sandbox.TakeErrors("No tab prefab for shelf "), 4);
    ASSERT_EQ(dialog->ShelfViews().size(), 1U);
    // The special offers are among the shelves left out, so the shop opens on the gems, the only
    // shelf that remains.
    const Ref<BaseShelfLayout> gems = dialog->ShelfViews().at("iap");
    EXPECT_TRUE(gems->ActiveInHierarchy());
    EXPECT_FALSE(gems->GetComponentsInChildren<ShopItemViewBase>().empty());
    // The tab bar is still part of the dialog and is only switched off, so it can be found and
    // asked.
    EXPECT_FALSE(dialog->GetComponentInChildren<TabContainer>()->ActiveSelf());
}

// In tabs, an entry that the player cannot pay for, and for which no gem pack is enough, turns the shop to the gems
// once the player asks for them; left alone, the shop stays where it was.
TEST_F(ShelfLayoutTest, InTabsAnEntryThatCannotBePaidForLeadsToTheGems) {
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    RunFor(1s);
    const Ref<ShopDialog> dialog = FindView<ShopDialog>();
    dialog->BuildAllViews();
    RunFor(1s);
    const Ref<TabContainer> bar = dialog->GetComponentInChildren<TabContainer>();
    ASSERT_EQ(bar->ActiveTab()->TabName, "special");

    // A copy of the first entry, which gets one more cost on top of those it has: a million of the
    // premium currency.
    ShopViewItem dear = Entries().front();
    game::Requirement& price = *dear.ShopItem.mutable_requirements()->mutable_cost()->Add();
    price.set_requirement_type(game::ResourceRequirement);
    price.set_check_type(game::GreaterThanOrEqualTo);
    price.set_check_subject_id(KnownETs::PremiumCurrency);
    price.set_check_amount(1'000'000);
    // Declining has to come first. It must leave the shop on "special", whereas agreeing moves it
    // to "iap", and the second pass does not go back.
    for (const bool asks : {false, true}) {
        // The purchase stays pending while the alert is open, so it is awaited only after the
        // alert has been answered.
        const Task<bool> bought = dialog->BeginPurchase(dear);
        WaitFor("AlertDialog");
        if (asks) {
            TapOn("AlertDialog/okButton");
        } else {
            PressBack();
        }
        // Both answers end the purchase unbought. Going to the gems does not resume it.
        EXPECT_FALSE(Await(bought));
        EXPECT_EQ(bar->ActiveTab()->TabName, asks ? "iap" : "special") << asks;
    }
}

} // namespace
} // namespace glimmer::test
