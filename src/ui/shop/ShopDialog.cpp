/*
 * Opens the shop, lays its entries out and keeps them up to date until it closes. The three ways
 * in, Display, ShowFromTab and ShowFromSmallShop, meet in Present, which clears the last result
 * and calls RebuildLayout. That reads a view from the shop manager, builds either a scrolling list
 * or the small shop's container from it, and subscribes to model and view events that lay the shop
 * out or refresh it again. What was bought gathers in _result, which Close hands to the caller
 * when the shop runs as a dialog of its own.
 */
#include "ui/shop/ShopDialog.h"

#include "base/AssetManager.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/offers/StorePrices.h"
#include "ui/shop/PromotionCodeEntryDialog.h"
#include "ui/shop/ShopItemViews.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopDialog"};

/// Whether the dialog shows the entry: its visible and unlock requirements pass now.
bool IsShown(const ShopViewItem& item) {
    // Judged by the clock at the moment of layout, so an entry whose requirements start or stop
    // passing later appears or goes with the next layout, not by itself.
    return RequirementManager::CheckVisibleAndUnlocked(item.ShopItem, *GameState::Player, GameTime::Now());
}

} // namespace

GLIMMER_SCRIPT(ShopDialog);

Task<ShopPurchaseResult> ShopDialog::Display(ShoppingContext context, std::string statsSource, bool isSystemDialog) {
    return Open({AssetName, isSystemDialog}, {context, std::move(statsSource)});
}

void ShopDialog::ShowFromTab(std::string statsSource) {
    Stats::Count(StatsAction::view_shop, StatsProp::trigger, std::move(statsSource));
    Present();
}

void ShopDialog::ShowFromSmallShop(std::string statsSource) {
    Stats::Count(StatsAction::view_small_shop, StatsProp::trigger, std::move(statsSource));
    Present();
}

void ShopDialog::Show() {
    // Set before Present, which counts the view for a stand-alone shop, and needed by Close, which
    // does nothing without it.
    _isStandAlone = true;
    Present();
}

// The common part of every opening. The two embedded entry points count their own view before they
// come here, so one opening gives one count.
void ShopDialog::Present() {
    Attribution::LogEvent(AdjustEvent::enter_shop);
    Trace::Log("Shop Shown", /*dedupe=*/true);
    // An embedded shop is presented again on the same object, so purchases from the previous
    // showing must not carry over.
    _result = {};
    _DefaultTab = ShopManager::ShopTabSpecial;
    // The exchange answers false the first time and true afterwards, so showing the shop again
    // does not add a second handler and count each tab change twice.
    if (Tabs && !std::exchange(_tabsHandled, true)) {
        Tabs->OnActiveTabChanged.Subscribe(this, &ShopDialog::LogShopTabView);
    }
    if (PromoCodeButton) {
        PromoCodeButton->SetActive(Feature::IsUnlocked(KnownETs::FeaturePromoCodes));
    }
    if (_isStandAlone) {
        Stats::Count(StatsAction::view_shop, StatsProp::trigger, Parameters().StatsSource);
    }
    RebuildLayout();
    // Entries laid out before the store answers may lack their prices, so the ones sold through
    // the store are drawn again then.
    RedrawOnceTheStoreHasLoaded(*this, [this] { ShowPrices(); });
}

void ShopDialog::ShowPrices() {
    // Each entry sold through the store, where it stands: a bundle's own refresh leaves its price as it was.
    for (const Ref<ShopItemViewBase>& entry : GetComponentsInChildren<ShopItemViewBase>()) {
        // An id of 0 marks an entry that is not sold through the store; its look does not depend
        // on the store's prices.
        if (entry->Item().ShopItem.iap_entity_template_id() != 0) {
            entry->Render(entry->Item());
        }
    }
}

void ShopDialog::RebuildLayout() {
    try {
        DoInitialLayout();
    } catch (const std::exception& error) {
        // Callers include event handlers and the end of a purchase, so a failed layout is logged
        // here and does not stop them. The steps after the failure, Subscribe among them, are
        // skipped for that round.
        Log.Error("The shop could not be laid out: {}", error.what());
    }
}

void ShopDialog::ReRenderView() {
    RebuildLayout();
    if (List) {
        List->Refresh();
    }
}

void ShopDialog::OnPromoCodeTapped() {
    Trace::Log("Promo Code Tapped", /*dedupe=*/true);
    WrapErrors(PromptForPromoCode());
}

Task<> ShopDialog::PromptForPromoCode() {
    if (const std::optional<PromotionOffer> offer = co_await PromotionCodeEntryDialog::Display()) {
        Trace::Log("Promo Code Success " + offer->PromoCode);
    }
}

float ShopDialog::GetShopItemSize(const ListCellData& cell) {
    const auto* const entry = dynamic_cast<const ShopListCellData*>(&cell);
    // A cell of another type answers 0, as does an entry without a height of its own, and the list
    // then keeps the cell's height.
    return entry ? entry->ShopViewItem.ShopItem.item_height() : 0;
}

void ShopDialog::DoInitialLayout() {
    const ShopManager& shops = *ServiceLocator::ShopManager;
    // Read anew on each layout, which is how changed offers and subscriptions reach the screen.
    _view = IsSmallShop() ? shops.GetView(KnownETs::SmallShopEtid) : shops.GetMainView();
    // Once: a counter that a celebration holds must not jump to the balance when the shop is laid out again.
    if (!std::exchange(_countersReady, true)) {
        if (CoinWidget) {
            CoinWidget->Init(KnownETs::Coins);
        }
        if (TileUpgradeWidget) {
            TileUpgradeWidget->Init(KnownETs::ResourceTileUpgrade);
        }
    }
    if (IsSmallShop()) {
        BuildForSmallShop();
    } else {
        BuildShopV3();
    }
    Subscribe();
}

void ShopDialog::BuildShopV3() {
    if (!List) {
        return;
    }
    // Set before the list is populated, so that the heights are at hand when the cells are laid
    // out.
    List->CellHeightCallback = &ShopDialog::GetShopItemSize;
    std::vector<std::shared_ptr<ShopListCellData>> cells;
    for (ShopVisibleShelf& shelf : _view.AllVisibleShelves) {
        for (ShopViewItem& item : shelf.Items) {
            // Filled in before the item is copied into its cell, since a later change to the item
            // would not reach that copy.
            item.ContainingDialog = this;
            if (IsShown(item)) {
                cells.push_back(std::make_shared<ShopListCellData>(item));
            }
        }
    }
    List->Init();
    List->Populate(cells);
}

void ShopDialog::BuildForSmallShop() {
    if (!SmallShopContainer) {
        return;
    }
    for (const Ref<GameObject>& child : SmallShopContainer->Children()) {
        // Destroyed at once and not at the end of the frame, so that old and new entries never
        // stand in the container together.
        child->DestroyImmediate();
    }
    for (const ShopVisibleShelf& shelf : _view.AllVisibleShelves) {
        // A copy of the item, so that it can take its dialog and later be moved away while _view
        // stays whole.
        for (ShopViewItem item : shelf.Items) {
            item.ContainingDialog = this;
            if (!IsShown(item)) {
                continue;
            }
            if (const Ref<ShopItemViewBase> view = CreateShopItemView(item, *SmallShopContainer)) {
                // The height is read before Render, which takes the item by move and leaves
                // nothing dependable in it.
                if (item.ShopItem.item_height() > 0) {
                    view->SetHeight(item.ShopItem.item_height());
                }
                view->Render(std::move(item));
            }
        }
    }
}

void ShopDialog::BuildAllViews() {
    if (!Tabs || !ViewContainer) {
        return;
    }
    Ref<TabButton> defaultTab;
    int shelves = 0;
    for (ShopVisibleShelf& visible : _view.AllVisibleShelves) {
        const std::string& name = visible.Shelf->ShelfName;
        const game::ShopShelf& shelf = visible.Shelf->Shelf;
        // Checked before the layout is created, so a shelf without a tab leaves no object behind.
        if (shelf.tab_prefab().path().empty()) {
            Log.Error("No tab prefab for shelf {} found", name);
            continue;
        }
        _shelfNameToShelf[name] = visible.Shelf;
        const Ref<GameObject> made = ServiceLocator::AssetManager->CreateAsset(shelf.layout(), *ViewContainer);
        const Ref<BaseShelfLayout> view = made ? made->GetComponent<BaseShelfLayout>() : nullptr;
        if (!view) {
            // The asset was created but carries no shelf component, so the object is removed
            // before the shelf is skipped.
            if (made) {
                made->DestroyImmediate();
            }
            Log.Error("The layout of shelf {} shows no shelf", name);
            continue;
        }
        // Stretched first, so that its list lays its cells out at its own width.
        made->SetName(name);
        made->StretchOverParent();
        for (ShopViewItem& item : visible.Items) {
            item.ContainingDialog = this;
        }
        view->Init(this, visible.Shelf);
        view->Render(visible.Items);
        made->SetActive(false);
        _shelfViews[name] = view;

        const Ref<TabButton> button =
            Tabs->AddTab(name, Loc::alize(LocalizationSheet::Shop, "shop_tab_" + name), *made, shelf.tab_prefab());
        if (name == "subscription") {
            // The tab runs the sign-up on a tap in place of turning to its shelf.
            button->ClickOverrideHandler = [this](const Ref<TabButton>&) { WrapErrors(OnSubscriptionsClicked()); };
        }
        if (name == _DefaultTab) {
            defaultTab = button;
        }
        ++shelves;
    }
    // Counts the shelves that got a tab, not those in the view. With three shelves of which two
    // were skipped the count is 1: the bar hides, but the one shelf still replaces the list. With
    // 0 the method returns below and the list stays.
    Tabs->SetActive(shelves >= 2);
    if (shelves == 0) {
        return;
    }
    // The shelves take the list's place.
    if (List) {
        List->SetActive(false);
    }
    Tabs->Init(defaultTab ? defaultTab->TabName : std::string());
}

void ShopDialog::LogShopTabView(Ref<TabButton> tab) {
    Stats::Count(StatsAction::shop_change_tab, StatsProp::tab_name, tab ? tab->TabName : std::string());
}

Task<> ShopDialog::OnSubscriptionsClicked() {
    // The sign-up takes the shop's place while it runs, and a shop that it leads to a subscription is done. It needs
    // the store: one that has not loaded yet says so over the shop, which stays.
    const Ref<ShopDialog> shop = this;
    // The check answers true when the store has loaded. The player may close the shop while the
    // alert is up, so the reference and its state are tested again after the wait.
    if (!co_await CheckIAPNotLoaded() || !shop || shop->IsClosed()) {
        co_return;
    }
    SetActive(false);
    // Back however the sign-up ends, unless it closed the shop.
    const ScopeGuard shown([shop] {
        if (shop && !shop->IsClosed()) {
            shop->SetActive(true);
        }
    });
    // A stand-alone shop is closed by the time the guard runs, so it stays hidden. An embedded one
    // ignores Close, so the guard brings it back.
    if (co_await SubscriptionSignupFlow::Begin(/*wasInterstitial=*/true) && shop) {
        shop->_result.DidPurchase = true;
        shop->Close();
    }
}

void ShopDialog::Subscribe() {
    // Every layout ends by subscribing, so the earlier handlers are dropped first; otherwise each
    // event would run them once for every layout so far.
    Unsubscribe();
    GameState::Player->Events().Subscribe<game::StartLTOModelEvent>(this, &ShopDialog::RebuildLayout);
    GameState::Player->Events().Subscribe<game::MarkLTOCompleteModelEvent>(this, &ShopDialog::RebuildLayout);
    ServiceLocator::ViewEvents->Subscribe<game::SubscriptionActivatedViewEvent>(this, &ShopDialog::RebuildLayout);
    // A changed balance alters how prices look, not which entries were laid out, so this redraws
    // in place and does not rebuild.
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this, &ShopDialog::RefreshEntries);
}

void ShopDialog::RefreshEntries() {
    if (List) {
        List->Refresh();
    }
    if (SmallShopContainer) {
        for (const Ref<ShopItemViewBase>& entry : SmallShopContainer->GetComponentsInChildren<ShopItemViewBase>()) {
            entry->Refresh();
        }
    }
}

void ShopDialog::Unsubscribe() {
    // The player and the event bus are tested separately, as either may already be gone when the
    // shop lets go of its handlers.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::StartLTOModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::MarkLTOCompleteModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(this);
    }
    if (ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents->Unsubscribe<game::SubscriptionActivatedViewEvent>(this);
    }
}

void ShopDialog::Close() {
    // An embedded shop has no caller waiting for an answer, and a second Close must not write the
    // result again.
    if (!_isStandAlone || IsClosed()) {
        return;
    }
    Unsubscribe();
    // The answer is stored before the base class closes the dialog, so that whoever awaits Display
    // gets the purchases and not an empty result.
    Result() = _result;
    Dialog::Close();
}

} // namespace glimmer
