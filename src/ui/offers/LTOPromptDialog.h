#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "schema/shop_content.pb.h"
#include "schema/templates.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

struct LTOPromptDialogParams {
    int EntityTemplateId = 0;
};

/// The prompt of one running limited-time offer: its texts, what it holds and costs, what that would cost without
/// the discount, and the time left. The offer's presentation chooses the layout, and the layout the variant. It answers
/// whether the offer was bought, and false when the offer ends while it is open.
class LTOPromptDialog : public Dialog<LTOPromptDialogParams, bool> {
public:
    static constexpr auto DefaultAsset = "UI/Dialogs/LTOPromptDialog";
    static constexpr auto PurchaseLocation = "lto_dialog";

    static Task<bool> Display(int ltoEntityTemplateId);
    /// The layout that the offer asks for.
    static std::string AssetOf(const game::LimitedTimeOfferComponent& config);
    /// The store's price, or the plain buy text until the store has loaded.
    static std::string PriceTextOf(const game::EntityTemplate& product);

    void Close() override;

protected:
    void Show() override;
    void Update() override;

    /// Fills what the offer sells.
    virtual void SetPurchaseDetails();
    /// After the purchase of the product, which its booking has recorded on the offer: starts what follows it.
    virtual Task<> CheckForLTOCompletionOnPurchase(int iapEtid);

    /// Buys the product, once at a time; a purchase closes the prompt.
    Task<> BeginPurchase(int iapEtid);

    const game::LimitedTimeOfferComponent& Config() const { return _lto->components().lto(); }
    int OfferId() const { return Parameters().EntityTemplateId; }
    /// The offer's saved state, while the prompt follows it.
    const game::LTOState* State() const;

    const game::EntityTemplate* _lto = nullptr;

private:
    void OnPurchaseClicked();
    /// Draws again what the offer still sells.
    void OnOfferBooked();
    Task<bool> BeginIAPPurchase(int iapEtid);
    void UpdateTimeRemaining();
    void ShowOriginalValue();

    Element<TextLabel> HeaderLabel{this, "headerLabel", Presence::Optional};
    Element<TextLabel> TimeRemainingLabel{this, "timeRemainingLabel", Presence::Optional};
    Element<TextLabel> DiscountTextLabel{this, "discountTextLabel", Presence::Optional};
    Element<TextLabel> DetailsTextLabel{this, "detailsTextLabel", Presence::Optional};
    Element<TextLabel> NormallyText{this, "normallyText", Presence::Optional};
    Element<> ClickCatch{this, "clickCatch", Presence::Optional};
    Tap _purchase{this, "purchaseButton", &LTOPromptDialog::OnPurchaseClicked, Presence::Optional};

protected:
    Element<Button> PurchaseButton{this, "purchaseButton", Presence::Optional};
    Elements<ShopBundleSingleItem> Items{this, "items", Presence::Optional};

private:
    bool _isFollowing = false;
    bool _isPurchasing = false;
    bool _didPurchase = false;
    Ticker _ticker{0.2s};
    ScopeGuard _noBanner;
};

/// The prompt with the product's ad-free time shown first.
class HolidayLTODialog final : public LTOPromptDialog {
protected:
    void SetPurchaseDetails() override;
};

/// One product of an offer that sells several: its contents, price, normal price and discount, and whether it can
/// still be bought.
class LTOBundleItem final : public Behaviour {
public:
    using OnClick = std::function<void(int iapEtid)>;

    /// False when the item has no product, and the cell shows nothing.
    bool Render(const game::LTOItem& item, OnClick onClick, bool isEnabled);

    /// The product's saving on the normal one, to the nearest 5 %.
    static int GetPercentOff(const game::IAPComponent* iap, const game::IAPComponent* normalIap);

private:
    void Update() override;
    void OnPurchaseClicked();

    Element<TextLabel> Price{this, "price", Presence::Optional};
    Element<TextLabel> PriceSubText{this, "priceSubText", Presence::Optional};
    Element<TextLabel> NormalPrice{this, "normalPrice", Presence::Optional};
    Element<TextLabel> DiscountText{this, "discountText", Presence::Optional};
    Element<TextLabel> TimeRemainingLabel{this, "timeRemainingLabel", Presence::Optional};
    Element<> NormalPriceContainer{this, "normalPriceContainer", Presence::Optional};
    Elements<ShopBundleSingleItem> Items{this, "items", Presence::Optional};
    Elements<> EnabledObjects{this, "enabledObjects", Presence::Optional};
    Elements<> DisabledObjects{this, "disabledObjects", Presence::Optional};
    Element<Button> PurchaseButton{this, "purchaseButton"};
    Tap _purchase{this, "purchaseButton", &LTOBundleItem::OnPurchaseClicked};

    int _productId = 0;
    bool _isEnabled = false;
    bool _hasState = false;
    Ticker _ticker{0.2s};
    OnClick _onClick;
};

/// The prompt of an offer that sells several products side by side, each once; the offer is complete when all are
/// bought.
class MultiOfferLTODialog final : public LTOPromptDialog {
protected:
    void Show() override;
    void SetPurchaseDetails() override;
    Task<> CheckForLTOCompletionOnPurchase(int iapEtid) override;

private:
    Element<TextLabel> StaticHeaderText{this, "staticHeaderText", Presence::Optional};
    Elements<LTOBundleItem> BundleItems{this, "bundleItems"};
};

} // namespace glimmer
