#pragma once

#include "monetization/shop/ShopManager.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/shop/ShelfLayouts.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// Why the shop was opened.
enum class ShoppingContext { Default = 0, PremiumCurrency = 1, Coins = 2, Ads = 3, OOR = 4, MOTD = 5 };

/// What happened while the shop was open.
struct ShopPurchaseResult {
    /// Something was bought, with currency or in the store.
    bool DidPurchase = false;
    bool DidInteractAdLadder = false;
    /// The small shop's button for more offers was used while it was opened from the lobby's tab.
    bool ShowMore = false;
};

struct ShopDialogParameters {
    ShoppingContext Context = ShoppingContext::Default;
    /// What opened it, for reports.
    std::string StatsSource;
};

/// The shop: the visible entries of a shop template, and the purchases that its entry views start. It runs on its own
/// (`Display`), inside the lobby's shop tab (`ShowFromTab`) and inside the small shop (`ShowFromSmallShop`, with the
/// layout's `smallShop` set); only the first answers anyone when it closes.
class ShopDialog final : public Dialog<ShopDialogParameters, ShopPurchaseResult> {
public:
    static constexpr char AssetName[] = "UI/Dialogs/ShopDialog_V3";

    static Task<ShopPurchaseResult> Display(ShoppingContext context, std::string statsSource,
                                            bool isSystemDialog = false);
    /// False, after its alert, when the store is not loaded.
    static Task<bool> CheckIAPNotLoaded(const ShopViewItem* item = nullptr);
    /// False, after its alert, when the product is a subscription, which the purchases of the shop and of the offers
    /// do not sell.
    static Task<bool> CheckNotSubscription(const game::EntityTemplate& product);
    /// After a purchase that did not go through: tells the player, above the dialogs unless told otherwise, that
    /// nothing was charged when they cancelled the store's sheet.
    static Task<> AlertUnlessBought(std::string errorReason, bool systemLayer = true);
    /// Shows the purchase celebration on the system layer, and does not wait for it.
    static void CelebrateGrants(std::vector<game::Grant> grants);
    /// Celebrates the product's goods as the content lists them.
    static void CelebrateIAPPurchase(const game::EntityTemplate& iapEt);
    static Task<> AwaitCelebrateGrants(std::vector<game::Grant> grants);
    static Task<> AwaitCelebrateIAPPurchase(const game::EntityTemplate& iapEt, bool useSystem);
    /// The product's goods that the active player would get now, one grant for each resource, then the others.
    static std::vector<game::Grant> GetRequirementPassingFlattenedAndOtherGrants(const game::EntityTemplate& iapEt);
    /// The same of a currency item's contents.
    static std::vector<game::Grant> GetRequirementPassingFlattenedAndOtherGrants(const ShopViewItem& item);
    static Task<> ShowLoadingScreen(std::string title);
    static Task<> HideLoadingScreen();

    /// For the one inside the lobby's tab, each time the tab shows.
    void ShowFromTab(std::string statsSource);
    /// For the one inside the small shop.
    void ShowFromSmallShop(std::string statsSource);

    const ShopPurchaseResult& PurchaseOutcome() const { return _result; }
    ShopPurchaseResult& PurchaseOutcome() { return _result; }

    /// Reads the shop again and lays it out, without waiting.
    void RebuildLayout();
    /// The same, and refreshes the cells in sight. After every purchase, and for the entry views.
    void ReRenderView();
    /// The entry's own height in the list, or 0 to keep the cell's.
    static float GetShopItemSize(const ListCellData& cell);
    /// Lays the shelves of the last view read out one to a tab, each in the layout that it names, in place of the
    /// list. A shelf without a tab button is left out; the tab bar hides with fewer than two shelves.
    void BuildAllViews();
    /// Counts the player's change to that tab.
    void LogShopTabView(Ref<TabButton> tab);
    /// The subscription shelf's tab: it opens the sign-up in place of the shelf, and closes the shop once signed up,
    /// with the sign-up counted as a purchase.
    Task<> OnSubscriptionsClicked();
    /// The shelf views of the tabbed layout, by shelf name.
    const std::map<std::string, Ref<BaseShelfLayout>>& ShelfViews() const { return _shelfViews; }

    /// Buys a currency item. True when the player got it. A tap while another purchase runs answers false.
    Task<bool> BeginPurchase(ShopViewItem item);
    /// Buys the store product of an item through the store.
    Task<bool> BeginIAPPurchase(ShopViewItem item);

    void OnAdLadderInteract() { _result.DidInteractAdLadder = true; }

    /// The promotion-code control: takes a code over the shop and traces how it went.
    void OnPromoCodeTapped();
    /// Waits for the code that the player applies, or for them to give up. The entry dialog has celebrated a code
    /// that succeeded, so the shop does not fly the goods or tell of a gratis account a second time.
    static Task<> PromptForPromoCode();

    /// Only the one that `Display` opened closes; it answers with what was bought.
    void Close() override;

    bool IsSmallShop() const { return Setting<bool>("smallShop"); }

private:
    void Show() override;
    void Present();
    static Task<bool> CheckStoreLoaded(std::optional<std::string> itemId);
    /// Keeps the gem counter where it is while a purchase runs, so that the celebration can fly the gems into it.
    void HoldGemCounter();
    /// Celebrates what was bought, then flies its gems to the counter.
    Task<> CelebrateAndFly(std::vector<game::Grant> goods);
    /// Reads the shop and lays out its entries. A layout step runs to its end without waiting, so two never mix.
    void DoInitialLayout();
    void BuildShopV3();
    void BuildForSmallShop();
    void Subscribe();
    void Unsubscribe();
    /// Draws the entries in sight again where they stand: a price greys or lights up as the balance moves.
    void RefreshEntries();
    /// Draws the entries again once the store has answered, when it has not yet: their prices come with it.
    /// Draws again each entry sold through the store, as it shows once the store has loaded its prices.
    void ShowPrices();

    Element<ResourceWidget> CoinWidget{this, "coinWidget", Presence::Optional};
    Element<ResourceWidget> TileUpgradeWidget{this, "tileUpgradeWidget", Presence::Optional};
    Element<ScrollingListView> List{this, "list", Presence::Optional};
    Element<> SmallShopContainer{this, "smallShopContainer", Presence::Optional};
    Element<> PromoCodeButton{this, "promoCodeButton", Presence::Optional};
    Element<TabContainer> Tabs{this, "tabs", Presence::Optional};
    Element<> ViewContainer{this, "viewContainer", Presence::Optional};
    Tap _promoCode{this, "promoCodeButton", &ShopDialog::OnPromoCodeTapped, Presence::Optional};

    ShopView _view;
    std::map<std::string, std::shared_ptr<const ShopShelfView>> _shelfNameToShelf;
    std::map<std::string, Ref<BaseShelfLayout>> _shelfViews;
    /// The tab that the tabbed layout opens on.
    std::string _DefaultTab;
    bool _tabsHandled = false;
    ShopPurchaseResult _result;
    bool _isStandAlone = false;
    bool _isPurchasing = false;
    bool _countersReady = false;
};

} // namespace glimmer
