/*
 * Fills the widgets of shop entries from a ShopViewItem and turns taps on them into purchases. The
 * base Render stores the entry in ViewItem and the looked-up product in IAPEntityTemplate; the
 * price helpers, the tap handlers and the bundle and offer views read those two members, so they
 * must run after it. Prices take one of two paths, store product or in-game currency, and each
 * path hides the other's buttons. Purchases are handed to the dialog that holds the entry. The
 * list cell at the end picks a view by the entry's layout, sizes it and renders it.
 */
#include "ui/shop/ShopItemViews.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Prefab.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/shop/ShopItems.h"
#include "player/Player.h"
#include "ui/helpers/SafeSet.h"
#include "ui/offers/LTOPresentationComponents.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/TicketPurchaseDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopItemViews"};
/// "x5" for the first resource grant of the list, or empty when it has none of at least 1.
std::string FirstResourceAmount(const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
    // The first resource grant alone decides: with amounts 0 and then 5 the result is empty,
    // because the search stops at the 0 and does not move on to the 5.
    const auto first = std::ranges::find(grants, game::ResourceGrant, &game::Grant::grant_type);
    return first != grants.end() && first->grant_amount() >= 1 ? FormatTimes(first->grant_amount()) : "";
}

} // namespace

GLIMMER_SCRIPT(ShopItemViewBase);
GLIMMER_SCRIPT(ShopItemBundleView);
GLIMMER_SCRIPT(ShopListVerticalItemContainer);
GLIMMER_SCRIPT(ShopItemLTOView);
GLIMMER_SCRIPT(SubscriptionUpsellShopItem);

// Refresh passes ViewItem itself here. The parameter is taken by value, so the move below reads
// from a copy and not from the member it writes.
void ShopItemViewBase::Render(ShopViewItem item) {
    ViewItem = std::move(item);
    const game::ShopItem& shopItem = ViewItem.ShopItem;
    const Player& player = *GameState::Player;

    SafeSetActive(MostPopularBadge, shopItem.is_most_popular());
    SafeSetActive(BestValueBadge, shopItem.is_best_value());
    SafeSetActive(PercentOffBadge, shopItem.is_percent_off());
    SafeSetText(PercentOffLabel, Loc::alize(LocalizationSheet::Shop, "shop_percent_off",
                                            {{"percent", FormatGrouped(shopItem.percent_off())}}));

    // Cleared first because a view can be rendered again: without this, an entry with no product
    // would keep the template of the one before and take its name from it.
    IAPEntityTemplate = nullptr;
    if (shopItem.iap_entity_template_id() < 1) {
        SafeSetActive(IAPBundleAmount, false);
    } else if ((IAPEntityTemplate = player.GetEntityTemplateById(shopItem.iap_entity_template_id()))) {
        SafeSetActive(IAPBundleAmount, true);
        // One label serves the whole product, so with several resource grants the last one's
        // amount stays on it.
        for (const game::Grant& grant : IAPEntityTemplate->components().iap().grants()) {
            if (grant.grant_type() == game::ResourceGrant) {
                SafeSetText(IAPBundleLabel, FormatGrouped(grant.grant_amount()));
            } else if (grant.grant_type() == game::ExtendAdFreeGrant) {
                ShowAdFreeTime(grant.grant_amount());
            }
        }
    }

    // The name comes from the entry's own text key, else from the product template, else from the
    // resource grants in the contents. In that last case each resource that can be looked up
    // overwrites the name, so the last one wins, and "Unknown Item" stays when there is none.
    if (ItemName) {
        std::string name = "Unknown Item";
        if (!shopItem.item_name().key().empty()) {
            name = Loc::alize(shopItem.item_name());
        } else if (IAPEntityTemplate) {
            name = Loc::alize(*IAPEntityTemplate, 1);
        } else {
            for (const game::Grant& grant : shopItem.contents()) {
                if (grant.grant_type() == game::ResourceGrant) {
                    if (const game::EntityTemplate* resource = player.GetEntityTemplateById(grant.grant_subject_id())) {
                        name = Loc::Resource(*resource, grant.grant_amount());
                    }
                } else if (grant.grant_type() == game::ExtendAdFreeGrant) {
                    ShowAdFreeTime(grant.grant_amount());
                }
            }
        }
        ItemName->SetText(name);
    }
    if (ItemDesc) {
        ItemDesc->SetText(!shopItem.item_desc().key().empty() ? Loc::alize(shopItem.item_desc())
                                                              : FirstResourceAmount(shopItem.contents()));
    }

    // This has to follow the ItemDesc step above: for a product that is found, RenderIAPPrice
    // writes the description again from the product's grants.
    if (shopItem.iap_entity_template_id() != 0) {
        RenderIAPPrice();
    } else {
        RenderCurrencyPrice();
    }

    // An explicit icon wins over the one of the first resource granted. With neither, the icon is
    // left as it was.
    if (shopItem.presentation().has_icon()) {
        SafeSetIcon(ShopItemIcon, shopItem.presentation().icon());
    } else if (const auto first = std::ranges::find(shopItem.contents(), game::ResourceGrant, &game::Grant::grant_type);
               first != shopItem.contents().end()) {
        SafeSetIcon(ShopItemIcon, first->grant_subject_id());
    }

    // A bonus of 0 hides its badge and leaves the hidden label alone; a bonus of 20 shows the
    // badge and passes "20" to the text. The value multiplier below follows the same rule.
    SafeSetActive(BonusPercentageBadge, shopItem.bonus_percentage() >= 1);
    if (shopItem.bonus_percentage() >= 1) {
        SafeSetText(BonusPercentageLabel, Loc::alize(LocalizationSheet::Shop, "shop_bonus_percentage",
                                                     {{"percentage", FormatGrouped(shopItem.bonus_percentage())}}));
    }
    SafeSetActive(BonusValueBadge, shopItem.value_multiplier() >= 1);
    if (shopItem.value_multiplier() >= 1) {
        SafeSetText(BonusValueLabel, Loc::alize(LocalizationSheet::Shop, "shop_bonus_value",
                                                {{"multiplier", FormatGrouped(shopItem.value_multiplier())}}));
    }
}

// Looks the product up in the store service, which may itself be absent. Without a product the buy
// button is hidden again, so the entry shows no purchase button at all.
void ShopItemViewBase::RenderIAPPrice() {
    SafeSetActive(IAPPurchaseButton, true);
    SafeSetActive(NormalPurchaseButton, false);
    SafeSetActive(NormalPurchaseButtonGray, false);
    const int productId = ViewItem.ShopItem.iap_entity_template_id();
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    const game::EntityTemplate* const product = store ? store->GetPurchaseableItem(productId) : nullptr;
    if (!product) {
        Log.Error("Failed to find an appropriate IAP sku {}", productId);
        SafeSetActive(IAPPurchaseButton, false);
        return;
    }
    // The localized price is read only once the store has finished loading; until then the button
    // carries a plain buy text.
    SafeSetText(IAPPurchaseLabel,
                store->HasCompletedLoading() ? StoreFields(*product).LocalizedPrice : Loc::alize("buy_button_text"));
    SafeSetText(ItemDesc, FirstResourceAmount(product->components().iap().grants()));
}

// Works out the price as of now and picks between the normal and the gray button. An entry without
// a price gets neither, since there would be nothing to show or charge.
void ShopItemViewBase::RenderCurrencyPrice() {
    SafeSetActive(IAPPurchaseButton, false);
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    const std::optional<RequirementList> price = GetCost(ViewItem.ShopItem, player, now);
    if (!price || price->empty()) {
        Log.Error("Failed to find price for item {}", ViewItem.ShopItem.item_id());
        SafeSetActive(NormalPurchaseButton, false);
        SafeSetActive(NormalPurchaseButtonGray, false);
        return;
    }
    // The whole list must be met to count as payable, while the buttons show just its first
    // requirement. A price of two requirements therefore turns gray when the second one is
    // lacking, though the button shows the first.
    const bool canPay = RequirementManager::CheckRequirements(*price, player, now);
    SafeSetActive(NormalPurchaseButtonGray, false);
    SafeSetActive(NormalPurchaseButton, true);
    if (NormalPurchaseButton) {
        NormalPurchaseButton->SetCurrency(price->Get(0));
    }
    // A layout without a gray button keeps the normal one even when the price can't be met, so a
    // tap there still goes to OnPurchaseClicked.
    if (!canPay && NormalPurchaseButtonGray) {
        NormalPurchaseButton->SetActive(false);
        NormalPurchaseButtonGray->SetActive(true);
        NormalPurchaseButtonGray->SetCurrency(price->Get(0));
    }
}

// The grant amount is in minutes and the label is in days. Loc::TakesSingular picks between the
// two text keys, so the choice of word form is left to the localization code and not to a
// comparison with 1 here.
void ShopItemViewBase::ShowAdFreeTime(int minutes) {
    const int days = NoAdsBundlePromptDialog::AdFreeDays(minutes);
    SafeSetText(AdFreeTimeLabel,
                Loc::alize(LocalizationSheet::Shop,
                           Loc::TakesSingular(days) ? "add_free_duration_day" : "add_free_duration_days",
                           {{"amount", FormatGrouped(days)}}));
}

// The ticket dialog takes precedence over the shop. The entries it renders carry no
// ContainingDialog, so TicketDialog is their one way to buy; with neither set, the tap does
// nothing.
Task<> ShopItemViewBase::OnPurchaseClicked() {
    if (TicketDialog) {
        co_await TicketDialog->BeginPurchase(ViewItem);
    } else if (ViewItem.ContainingDialog) {
        co_await ViewItem.ContainingDialog->BeginPurchase(ViewItem);
    }
}

// In the ticket dialog a tap on an unaffordable entry leads to the shop instead of a purchase.
// Elsewhere it takes the same route as the normal button and leaves the unmet price to the shop's
// BeginPurchase.
Task<> ShopItemViewBase::OnGrayPurchaseClicked() {
    if (TicketDialog) {
        TicketDialog->OnTicketDialogCantAfford();
    } else {
        co_await OnPurchaseClicked();
    }
}

// Store purchases go through the shop dialog alone; TicketDialog is not consulted. The outcome is
// dropped here, whereas the bundle and offer views override this to close the shop after a sale.
Task<> ShopItemViewBase::OnPremiumPurchased() {
    if (ViewItem.ContainingDialog) {
        co_await ViewItem.ContainingDialog->BeginIAPPurchase(ViewItem);
    }
}

// The base call must come first, as it sets the ViewItem and IAPEntityTemplate used below. A
// product replaces the entry's contents as the source of the cells, and its title key, if it has
// one, replaces the item id that otherwise serves as the key.
void ShopItemBundleView::Render(ShopViewItem item) {
    ShopItemViewBase::Render(std::move(item));
    const game::ShopItem& shopItem = ViewItem.ShopItem;
    std::string titleKey = shopItem.item_id();
    GrantSequence grants = shopItem.contents();
    if (IAPEntityTemplate) {
        const game::IAPComponent& product = IAPEntityTemplate->components().iap();
        grants = product.grants();
        if (product.has_loc_keys()) {
            titleKey = product.loc_keys().title();
        }
    }
    SafeSetText(BundleName, Loc::alize(LocalizationSheet::Shop, titleKey));
    std::vector<ShopBundleSingleItem*> cells(Items.begin(), Items.end());
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(cells, grants, {.IncludeAdFree = true});
    for (const game::Grant& grant : grants) {
        if (grant.grant_type() == game::ExtendAdFreeGrant) {
            const int days = NoAdsBundlePromptDialog::AdFreeDays(grant.grant_amount());
            SafeSetText(AdFreeDaysLabel, Loc::Days(days));
            // The label has room for one duration, so the first ad-free grant is shown and later
            // ones are passed over.
            break;
        }
    }
}

Task<> ShopItemBundleView::OnPremiumPurchased() {
    const Ref<ShopDialog> shop = ViewItem.ContainingDialog;
    if (!shop) {
        co_return;
    }
    const bool bought = co_await shop->BeginIAPPurchase(ViewItem);
    // The shop closes only after a sale of an entry with visible requirements; a failed purchase
    // or an entry without them leaves it open. The shop is tested again because it may have gone
    // away during the wait.
    if (bought && !ViewItem.ShopItem.requirements().visible().empty() && shop) {
        shop->RebuildLayout();
        shop->Close();
    }
}

void ShopItemLTOView::Render(ShopViewItem item) {
    ShopItemViewBase::Render(std::move(item));
    // Dropped before the early returns below, so that an entry without a usable offer doesn't go
    // on counting down the deadline of the one before.
    _expiresOn.reset();
    const int ltoEtid = ViewItem.ShopItem.lto_entity_template_id();
    if (ltoEtid == 0) {
        Log.Error("No LtoEntityTemplateId set on the ShopItem for a ShopItemLTOView");
        return;
    }
    const Player& player = *GameState::Player;
    const game::EntityTemplate* const offerEt = player.GetEntityTemplateById(ltoEtid);
    if (!offerEt) {
        return;
    }
    const game::LimitedTimeOfferComponent& offer = offerEt->components().lto();
    SafeSetText(NameLabel, Loc::alize(LocalizationSheet::IAPLocalizationSheet, offer.title_key()));
    SafeSetText(DiscountLabel, Loc::alize(LocalizationSheet::IAPLocalizationSheet, offer.discount_key()));
    if (IAPEntityTemplate) {
        std::vector<ShopBundleSingleItem*> cells(Items.begin(), Items.end());
        ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(cells, IAPEntityTemplate->components().iap().grants(),
                                                                {.IncludeAdFree = true});
    }
    LTOPresentationComponents::SetPresentation(*this, offer.presentation());
    // An offer without a state, or whose state has no expiry, is still shown but gets no
    // countdown.
    if (const game::LTOState* state = FindLtoState(player, ltoEtid); state && state->has_expires_on()) {
        _expiresOn = ToDateTime(state->expires_on());
    }
    // Zero switches off the throttle in Update, so the call below writes the remaining time at
    // once.
    _lastTick = 0;
    Update();
}

void ShopItemLTOView::Update() {
    if (!_expiresOn || !TimeRemainingLabel) {
        return;
    }
    const DateTime now = GameTime::Now();
    // Reaching the deadline clears it, and later calls then end at the first test. The label is
    // not rewritten, so no negative time appears on it.
    if (now >= *_expiresOn) {
        _expiresOn.reset();
        return;
    }
    // The deadline is compared in game time, but the throttle runs on the real-time clock. After a
    // write at 10.0, a call at 10.1 is skipped and one at 10.25 writes again.
    const double realNow = Clock::Realtime();
    if (_lastTick > 0 && realNow - _lastTick <= TickSeconds) {
        return;
    }
    _lastTick = realNow;
    TimeRemainingLabel->SetText(StringUtils::FormatTime(*_expiresOn - now, 2));
}

// Unlike the bundle, an offer closes the shop after any successful purchase, whatever its
// requirements.
Task<> ShopItemLTOView::OnPremiumPurchased() {
    const Ref<ShopDialog> shop = ViewItem.ContainingDialog;
    if (shop && co_await shop->BeginIAPPurchase(ViewItem) && shop) {
        shop->Close();
    }
}

// The base Render is not called, so badges, prices and IAPEntityTemplate stay untouched. ViewItem
// must still be stored, because the tap handler takes its shop from there.
void SubscriptionUpsellShopItem::Render(ShopViewItem item) {
    ViewItem = std::move(item);
    SmallText->SetText(Loc::alize(LocalizationSheet::Shop, "subscribe_header_text"));
    if (BigText) {
        BigText->SetText(Loc::alize(LocalizationSheet::Shop, "subscribe_big_text"));
        BigText->TriggerAnimIfRelevant();
    }
    SubscribeButtonText->SetText(Loc::alize(LocalizationSheet::Shop, "subscribe_button_text"));
}

Task<> SubscriptionUpsellShopItem::OnPurchaseClicked() {
    // The view may be recycled while the flow runs; the shop is held on its own.
    const Ref<ShopDialog> shop = ViewItem.ContainingDialog;
    // An answer of false ends the tap before the sign-up flow starts.
    if (!co_await ShopDialog::CheckIAPNotLoaded(&ViewItem)) {
        co_return;
    }
    if (co_await SubscriptionSignupFlow::Begin(/*wasInterstitial=*/false) && shop) {
        shop->Close();
    }
}

// The result may be null, so callers have to test it before use.
Ref<ShopItemViewBase> CreateShopItemView(const ShopViewItem& item, GameObject& parent) {
    const std::string path = GetItemLayoutPath(item.ShopItem);
    const Prefab layout = Prefab::Load(path);
    const Ref<ShopItemViewBase> view = layout ? layout.Instantiate<ShopItemViewBase>(parent) : nullptr;
    if (!view) {
        Log.Error("null asset for shop item {}", item.ShopItem.item_name().key());
    }
    return view;
}

void ShopListVerticalItemContainer::OnNewDataReceived() {
    const auto* const cell = DataAs<ShopListCellData>();
    if (!cell) {
        return;
    }
    // The view of the entry before goes only once the new one has come: a view that cannot be made leaves the cell
    // as it was rather than empty.
    const Ref<ShopItemViewBase> loaded = CreateShopItemView(cell->ShopViewItem, *Container);
    if (!loaded) {
        return;
    }
    if (LoadedItem) {
        // CleanUp destroys the old view, which would otherwise stay in the container beside the
        // new one.
        LoadedItem->CleanUp();
    }
    LoadedItem = loaded;
    // The cell may not have taken the entry's height yet.
    const float height = cell->ShopViewItem.ShopItem.item_height();
    // The width comes from the container, the height from the entry if it is positive. In a 400 by
    // 180 container, an item height of 250 gives 400 by 250, and 0 gives 400 by 180.
    LoadedItem->SetSize({Container->Size().X, height > 0 ? height : Container->Size().Y});
    LoadedItem->Render(cell->ShopViewItem);
}

void ShopListVerticalItemContainer::Refresh() {
    if (LoadedItem) {
        // What happens depends on the view: the base and offer views render their stored entry
        // again, while the bundle and subscription views override Refresh to do nothing.
        LoadedItem->Refresh();
    }
}

} // namespace glimmer
