#pragma once

#include "engine/ui/TextLabel.h"
#include "monetization/shop/ShopManager.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/resources/CurrencyButton.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace game {
class EntityTemplate;
}

namespace glimmer {

class TicketPurchaseDialog;

/// The view of one shop entry: its name, description, badges, picture and price, and the control that buys it.
/// Every element is optional, so an entry's layout shows what it wants.
class ShopItemViewBase : public Behaviour {
public:
    virtual void Render(ShopViewItem item);
    virtual void Refresh() { Render(ViewItem); }
    void CleanUp() { Destroy(); }

    /// Set by the ticket dialog on its entries: their buttons buy through it instead of the shop.
    Ref<TicketPurchaseDialog> TicketDialog;

    const ShopViewItem& Item() const { return ViewItem; }

protected:
    virtual Task<> OnPurchaseClicked();
    virtual Task<> OnPremiumPurchased();
    Task<> OnGrayPurchaseClicked();
    void ShowAdFreeTime(int minutes);

    ShopViewItem ViewItem;
    const game::EntityTemplate* IAPEntityTemplate = nullptr;

    Element<TextLabel> ItemName{this, "itemName", Presence::Optional};
    Element<TextLabel> ItemDesc{this, "itemDesc", Presence::Optional};
    Element<> IAPPurchaseButton{this, "iapPurchaseButton", Presence::Optional};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel", Presence::Optional};
    Element<CurrencyButton> NormalPurchaseButton{this, "normalPurchaseButton", Presence::Optional};
    Element<CurrencyButton> NormalPurchaseButtonGray{this, "normalPurchaseButtonGray", Presence::Optional};
    Element<> ShopItemIcon{this, "shopItemIcon", Presence::Optional};
    Element<> IAPBundleAmount{this, "iapBundleAmount", Presence::Optional};
    Element<TextLabel> IAPBundleLabel{this, "iapBundleLabel", Presence::Optional};
    Element<> MostPopularBadge{this, "mostPopularBadge", Presence::Optional};
    Element<> BestValueBadge{this, "bestValueBadge", Presence::Optional};
    Element<> BonusPercentageBadge{this, "bonusPercentageBadge", Presence::Optional};
    Element<TextLabel> BonusPercentageLabel{this, "bonusPercentageLabel", Presence::Optional};
    Element<> BonusValueBadge{this, "bonusValueBadge", Presence::Optional};
    Element<TextLabel> BonusValueLabel{this, "bonusValueLabel", Presence::Optional};
    Element<> PercentOffBadge{this, "percentOffBadge", Presence::Optional};
    Element<TextLabel> PercentOffLabel{this, "percentOffLabel", Presence::Optional};
    Element<TextLabel> AdFreeTimeLabel{this, "adFreeTimeLabel", Presence::Optional};

private:
    void RenderIAPPrice();
    void RenderCurrencyPrice();

    Tap _normalPurchase{this, "normalPurchaseButton", &ShopItemViewBase::OnPurchaseClicked, Presence::Optional};
    Tap _normalPurchaseGray{this, "normalPurchaseButtonGray", &ShopItemViewBase::OnGrayPurchaseClicked,
                            Presence::Optional};
    Tap _iapPurchase{this, "iapPurchaseButton", &ShopItemViewBase::OnPremiumPurchased, Presence::Optional};
};

/// A bundle: the entry with one grant cell for each of its goods.
class ShopItemBundleView final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override;
    void Refresh() override {}

private:
    Task<> OnPremiumPurchased() override;

    Element<TextLabel> BundleName{this, "bundleName", Presence::Optional};
    Element<TextLabel> AdFreeDaysLabel{this, "adFreeDaysLabel", Presence::Optional};
    Elements<ShopBundleSingleItem> Items{this, "items", Presence::Optional};
};

/// A running offer: its goods, its discount and the time it has left.
class ShopItemLTOView final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override;

private:
    static constexpr double TickSeconds = 0.2;

    void Update() override;
    Task<> OnPremiumPurchased() override;

    Element<TextLabel> NameLabel{this, "nameLabel", Presence::Optional};
    Element<TextLabel> DiscountLabel{this, "discountLabel", Presence::Optional};
    Element<TextLabel> TimeRemainingLabel{this, "timeRemainingLabel", Presence::Optional};
    Elements<ShopBundleSingleItem> Items{this, "items", Presence::Optional};
    double _lastTick = 0;
    /// Of the offer's state, while it runs.
    std::optional<DateTime> _expiresOn;
};

/// The banner that offers the subscription among the shop's entries. It sells nothing itself: its button begins the
/// sign-up, and a shop opened on its own closes once the player has subscribed.
class SubscriptionUpsellShopItem final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override;
    void Refresh() override {}

private:
    Task<> OnPurchaseClicked() override;
    void OnInfoClicked() {}

    Element<TextLabel> SmallText{this, "smallText"};
    Element<AnimatedTextLabel> BigText{this, "bigText", Presence::Optional};
    Element<TextLabel> SubscribeButtonText{this, "subscribeButtonText"};
    Tap _subscribe{this, "subscribeButton", &SubscriptionUpsellShopItem::OnPurchaseClicked};
    Tap _info{this, "infoButton", &SubscriptionUpsellShopItem::OnInfoClicked, Presence::Optional};
};

/// The cell of the shop's lists: it loads the view that the entry's layout names.
class ShopListVerticalItemContainer final : public ListCellItem {
public:
    void Refresh() override;

private:
    void OnNewDataReceived() override;

    Element<> Container{this, "container"};
    Ref<ShopItemViewBase> LoadedItem;
};

/// The view that an entry's layout names, made under `parent`; missing, with an error logged, when the path names no
/// packaged layout with an entry view.
Ref<ShopItemViewBase> CreateShopItemView(const ShopViewItem& item, GameObject& parent);

} // namespace glimmer
