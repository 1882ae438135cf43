/*
 * Runs the prompts that sell limited-time offers: the usual one, a holiday variant and one with
 * several products. Show finds the offer and the player's state for it, then draws through
 * SetPurchaseDetails, where the variants differ. While the prompt is open, Update closes it when
 * the offer ends or can no longer be bought, and a booking event redraws it. Purchases go through
 * BeginPurchase, whose _isPurchasing flag holds off both of these until the store has answered and
 * the celebration is over. The cells of the several-product prompt hand their taps back to that
 * same path.
 */
#include "ui/offers/LTOPromptDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/offers/OfferCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/offers/LTOPrices.h"
#include "player/Player.h"
#include "player/records/LTOState.h"
#include "simulation/Enqueue.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/helpers/SafeSet.h"
#include "ui/offers/LTOPresentationComponents.h"
#include "ui/offers/StorePrices.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LTOPromptDialog"};
/// The least real time between two redraws of a time left, unless the layout sets its "tickRate".
constexpr double DefaultTickSeconds = 0.2;

std::string IapText(std::string_view key, const Substitutions& subs = {}) {
    return Loc::alize(LocalizationSheet::IAPLocalizationSheet, key, subs);
}

// Ids below 1 stand for no product and are not looked up.
const game::EntityTemplate* ProductOf(int etid) {
    return etid >= 1 ? GameState::Player->GetEntityTemplateById(etid) : nullptr;
}

bool StoreHasLoaded() {
    return ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
}

} // namespace

GLIMMER_SCRIPT(LTOPromptDialog);
GLIMMER_SCRIPT(HolidayLTODialog);
GLIMMER_SCRIPT(MultiOfferLTODialog);
GLIMMER_SCRIPT(LTOBundleItem);

std::string LTOPromptDialog::AssetOf(const game::LimitedTimeOfferComponent& config) {
    // Content gives a dialog whenever it gives a presentation; one without keeps the usual prompt.
    return config.has_presentation() && !config.presentation().dialog_path().empty()
               ? config.presentation().dialog_path()
               : DefaultAsset;
}

// An id that is no offer still opens the usual prompt, whose Show then closes it at once.
Task<bool> LTOPromptDialog::Display(int ltoEntityTemplateId) {
    const game::EntityTemplate* lto = GameState::Player->GetEntityTemplateById(ltoEntityTemplateId);
    const std::string asset = lto && lto->components().has_lto() ? AssetOf(lto->components().lto()) : DefaultAsset;
    return Open({asset, /*IsSystemDialog=*/true}, {ltoEntityTemplateId}, false);
}

// Until the store has loaded there is no local price to show, so the words of a buy button stand
// in for it.
std::string LTOPromptDialog::PriceTextOf(const game::EntityTemplate& product) {
    return StoreHasLoaded() ? StoreFields(product).LocalizedPrice : Loc::alize("buy_button_text");
}

// Null until Show has set _isFollowing and again after Close, so callers must take null as nothing
// to follow.
const game::LTOState* LTOPromptDialog::State() const {
    return _isFollowing ? FindLtoState(*GameState::Player, OfferId()) : nullptr;
}

void LTOPromptDialog::Show() {
    _ticker = Ticker(Seconds(Setting<double>("tickRate", DefaultTickSeconds)));
    // Keeps the main banner away until Close releases it.
    _noBanner = MainAdBanner::Suppressed();
    _lto = GameState::Player->GetEntityTemplateById(OfferId());
    // Looks the state up directly, since State answers null until this flag is set.
    _isFollowing = _lto && _lto->components().has_lto() && FindLtoState(*GameState::Player, OfferId());
    if (!_isFollowing) {
        Close();
        return;
    }
    // A purchase booked by another path while the prompt shows (a deferred payment approved, a delivery again) is
    // followed: the prompt never offers what was bought.
    GameState::Player->Events().Subscribe<game::MarkLTOCompleteModelEvent>(this, &LTOPromptDialog::OnOfferBooked);
    Stats::Count(StatsAction::lto_view,
                 {{StatsProp::entity_template_name, GameState::Player->Templates().GetEntityTemplateName(_lto)}});
    SafeSetText(DiscountTextLabel, IapText(Config().discount_key()));
    if (!Config().details_key().empty()) {
        SafeSetText(DetailsTextLabel, IapText(Config().details_key()));
    }
    SafeSetText(HeaderLabel, IapText(Config().title_key()));
    SetPurchaseDetails();
    // An offer that has nothing to sell is completed and closed by its details: nothing more is shown or played.
    if (IsClosed()) {
        return;
    }
    RedrawOnceTheStoreHasLoaded(*this, [this] {
        if (!IsClosed() && !_isPurchasing) {
            SetPurchaseDetails();
        }
    });
    UpdateTimeRemaining();
    ServiceLocator::Sound->PlayClip("LTODialogPrompt");
    ShowOriginalValue();
    LTOPresentationComponents::SetPresentation(*this, Config().presentation());
}

void LTOPromptDialog::ShowOriginalValue() {
    if (!NormallyText) {
        return;
    }
    const std::string value =
        OriginalValueString(*GameState::Player, Config(), ProductOf(Config().iap_entity_template_id()));
    // With no value to name, the label is hidden instead of showing a caption without a price.
    NormallyText->SetActive(!value.empty());
    if (!value.empty()) {
        // A layout may word the full price its own way.
        const LocalizationSheet::Enum sheet =
            ParseSheetName(Setting<std::string>("normallyLocSheet")).value_or(LocalizationSheet::General);
        NormallyText->SetText(
            Loc::alize(sheet, Setting<std::string>("normallyLocKey", "value_text"), {{"localizedPrice", value}}));
    }
}

void LTOPromptDialog::SetPurchaseDetails() {
    const game::EntityTemplate* product = ProductOf(Config().iap_entity_template_id());
    if (!product) {
        return;
    }
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        {Items.begin(), Items.end()}, product->components().iap().grants(), {.IncludeX = false, .IncludeAdFree = true});
    SafeSetText(PurchaseButton, PriceTextOf(*product));
}

void LTOPromptDialog::Update() {
    const game::LTOState* state = State();
    // Nothing closes or ticks while a purchase runs: the offer may end in the middle of it, and
    // the prompt has to stay for the result.
    if (!state || _isPurchasing) {
        return;
    }
    // An offer that ended, or that was bought and cannot be bought again, closes the prompt.
    if (GameTime::Now() >= ToDateTime(state->expires_on()) || !CanStillPurchase(*state)) {
        _isFollowing = false;
        Close();
        return;
    }
    if (_ticker.Tick()) {
        UpdateTimeRemaining();
    }
}

void LTOPromptDialog::OnOfferBooked() {
    // The prompt's own purchase closes it after its celebration; a completed offer closes at the next frame.
    if (_isPurchasing || !State() || !CanStillPurchase(*State())) {
        return;
    }
    // The offer is still for sale after the booking, as when one of several products was bought,
    // so the prompt is drawn again to match the record.
    SetPurchaseDetails();
}

void LTOPromptDialog::UpdateTimeRemaining() {
    const game::LTOState* state = State();
    if (!TimeRemainingLabel || !state) {
        return;
    }
    const TimeSpan remaining = ToDateTime(state->expires_on()) - GameTime::Now();
    TimeRemainingLabel->SetText(remaining > TimeSpan::Zero() ? StringUtils::FormatTime(remaining, 2)
                                                             : IapText("lto_expired"));
}

void LTOPromptDialog::Close() {
    // Close can be reached more than once, also from within Show by way of SetPurchaseDetails.
    // Only the first call unsubscribes and sets the result.
    if (IsClosed()) {
        return;
    }
    _isFollowing = false;
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::MarkLTOCompleteModelEvent>(this);
    }
    _noBanner.Release();
    // Set before the base closes, so that the answer is in place when the dialog ends.
    Result() = _didPurchase;
    Dialog::Close();
}

void LTOPromptDialog::OnPurchaseClicked() {
    WrapErrors(BeginPurchase(Config().iap_entity_template_id()));
}

Task<> LTOPromptDialog::BeginPurchase(int iapEtid) {
    // A second tap while the first purchase runs buys nothing.
    if (_isPurchasing || IsClosed()) {
        co_return;
    }
    // Held until this coroutine ends, celebration included, and let go after a failed purchase so
    // that the player can try again.
    const ScopeGuard purchasing = HoldFlag(_isPurchasing);
    const bool bought = co_await BeginIAPPurchase(iapEtid);
    if (bought) {
        _didPurchase = true;
        Close();
    }
}

Task<bool> LTOPromptDialog::BeginIAPPurchase(int iapEtid) {
    // A true answer lets the purchase go on, although the name reads the other way round.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return false;
    }
    const game::EntityTemplate* product = ProductOf(iapEtid);
    if (!product || !product->components().has_iap()) {
        Log.Error("{} was not a valid IAP et", iapEtid);
        co_return false;
    }
    if (!co_await ShopDialog::CheckNotSubscription(*product)) {
        co_return false;
    }
    // Declared outside the block, so that the overlay and the catch are gone before the
    // celebration or the alert begins.
    PurchaseResult result;
    {
        // The overlay and the catch go however the purchase ends, so an error never leaves the screen dead.
        SafeSetActive(ClickCatch, true);
        const ScopeGuard catching([self = Ref(this)] {
            if (self) {
                SafeSetActive(self->ClickCatch, false);
            }
        });
        LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "processing_order"));
        co_await overlay.Shown();
        result = co_await ServiceLocator::IapManager->PurchaseConsumable(*product, PurchaseLocation);
        co_await overlay.Hide();
    }
    if (result.Successful) {
        // Booked whether or not the prompt is still open: the player has paid.
        WrapErrors(CheckForLTOCompletionOnPurchase(iapEtid));
        co_await ShopDialog::AwaitCelebrateIAPPurchase(*product, true);
        co_return true;
    }
    Log.Error("Failed to purchase - {}", result.ErrorReason);
    co_await ShopDialog::AlertUnlessBought(result.ErrorReason);
    co_return false;
}

Task<> LTOPromptDialog::CheckForLTOCompletionOnPurchase(int /*iapEtid*/) {
    // This prompt sells one product, so buying it completes the whole offer, found by the offer's
    // own id and not the product's.
    co_await ServiceLocator::LTO->MarkLtoPurchaseComplete(OfferId());
}

void HolidayLTODialog::SetPurchaseDetails() {
    const game::EntityTemplate* product = ProductOf(Config().iap_entity_template_id());
    if (!product) {
        return;
    }
    std::vector<game::Grant> grants(product->components().iap().grants().begin(),
                                    product->components().iap().grants().end());
    const auto adFree = std::ranges::find_if(
        grants, [](const game::Grant& grant) { return grant.grant_type() == game::ExtendAdFreeGrant; });
    if (adFree != grants.end()) {
        // Moves the ad-free grant to the front and keeps the order of the rest: coins, gems,
        // ad-free becomes ad-free, coins, gems. A plain swap would put gems before coins. The list
        // is a copy, so the product itself is not changed.
        std::rotate(grants.begin(), adFree, adFree + 1);
    }
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants({Items.begin(), Items.end()}, grants,
                                                            {.IncludeX = false, .IncludeAdFree = true});
    SafeSetText(PurchaseButton, PriceTextOf(*product));
}

void MultiOfferLTODialog::Show() {
    LTOPromptDialog::Show();
    // The base may have closed the prompt already, for want of a state or of products to sell.
    if (!IsClosed()) {
        SafeSetText(StaticHeaderText, Loc::alize(LocalizationSheet::IAPLocalizationSheet, Config().title_key()));
    }
}

void MultiOfferLTODialog::SetPurchaseDetails() {
    const game::LTOState* state = State();
    // This runs inside the base's Show, which looks at IsClosed right after the call and stops
    // there.
    if (Config().lto_items().empty()) {
        Log.Error("tried to open multiOfferLto with no offers, marking complete");
        WrapErrors(Enqueue(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = OfferId(), .DidPurchase = true})));
        Close();
        return;
    }
    // All cells start hidden, so a redraw that fills fewer of them leaves no old product on show.
    for (LTOBundleItem* cell : BundleItems) {
        cell->SetActive(false);
    }
    std::size_t cell = 0;
    for (const game::LTOItem& item : Config().lto_items()) {
        // Products beyond the number of cells in the layout are not shown.
        if (cell >= BundleItems.size()) {
            break;
        }
        // A product that was already bought keeps its cell but is disabled. Without a state all of
        // them are enabled.
        const bool isEnabled = !state || !Contains(state->purchased_etids(), item.iap_entity_template_id());
        // The cell keeps this handler after the call ends, so it holds a Ref and tests it instead
        // of using a bare pointer.
        const auto onClick = [self = Ref(this)](int iapEtid) {
            if (self) {
                WrapErrors(self->BeginPurchase(iapEtid));
            }
        };
        // The index moves on only after a successful Render: if the second of three products is
        // not valid, the third takes the second cell and no gap appears.
        if (BundleItems[cell]->Render(item, onClick, isEnabled)) {
            BundleItems[cell]->SetActive(true);
            ++cell;
        }
    }
}

Task<> MultiOfferLTODialog::CheckForLTOCompletionOnPurchase(int /*iapEtid*/) {
    // The purchase's booking has recorded the product, and completed the offer once all are bought.
    co_return;
}

bool LTOBundleItem::Render(const game::LTOItem& item, OnClick onClick, bool isEnabled) {
    const game::EntityTemplate* product = ProductOf(item.iap_entity_template_id());
    // Returns before a field is touched, so the caller can give the same cell to the next product.
    if (!product || !product->components().has_iap()) {
        return false;
    }
    const game::EntityTemplate* normal = ProductOf(item.normal_iap_entity_template_id());
    _productId = product->entity_template_id();
    _hasState = FindLtoState(*GameState::Player, _productId) != nullptr;
    _onClick = std::move(onClick);
    _isEnabled = isEnabled;
    _ticker = Ticker(Seconds(Setting<double>("tickRate", DefaultTickSeconds)));

    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        {Items.begin(), Items.end()}, product->components().iap().grants(),
        {.IncludeX = false, .IncludeAdFree = true, .PreferHeroIcon = true});
    SafeSetText(Price, LTOPromptDialog::PriceTextOf(*product));
    // Without the store, PriceTextOf would give the buy button's words, which are no price to
    // compare with.
    const bool showNormal = normal && StoreHasLoaded();
    SafeSetActive(NormalPriceContainer, showNormal);
    if (normal) {
        SafeSetText(NormalPrice, LTOPromptDialog::PriceTextOf(*normal));
    }
    SafeSetText(PriceSubText, IapText(isEnabled ? "one_package_available" : "zero_packages_available"));
    // A percentage set in the content wins; zero means that it is worked out from the msrp_pennies
    // of the two products.
    const int percent =
        item.discount_percent_off() != 0
            ? item.discount_percent_off()
            : GetPercentOff(&product->components().iap(),
                            normal && normal->components().has_iap() ? &normal->components().iap() : nullptr);
    SafeSetText(DiscountText, IapText("lto_percent_off", {{"percent", FormatGrouped(percent)}}));
    for (GameObject* shown : EnabledObjects) {
        shown->SetActive(isEnabled);
    }
    for (GameObject* shown : DisabledObjects) {
        shown->SetActive(!isEnabled);
    }
    PurchaseButton->SetInteractable(isEnabled);
    return true;
}

void LTOBundleItem::OnPurchaseClicked() {
    // The enabled state is checked here as well as on the button, and a cell that was not rendered
    // has no handler to call.
    if (_isEnabled && _onClick) {
        _onClick(_productId);
    }
}

void LTOBundleItem::Update() {
    // Only a product that is an offer of its own has a time of its own.
    const game::LTOState* state = _hasState ? FindLtoState(*GameState::Player, _productId) : nullptr;
    if (!state || !TimeRemainingLabel) {
        return;
    }
    const TimeSpan remaining = ToDateTime(state->expires_on()) - GameTime::Now();
    // Once the time is up the lookups stop until the next Render, and the label keeps its last
    // text.
    if (remaining <= TimeSpan::Zero()) {
        _hasState = false;
        return;
    }
    if (_ticker.Tick()) {
        TimeRemainingLabel->SetText(StringUtils::FormatTime(remaining, 3));
    }
}

int LTOBundleItem::GetPercentOff(const game::IAPComponent* iap, const game::IAPComponent* normalIap) {
    // The test on msrp_pennies also keeps the divisor below above zero.
    if (!iap || !normalIap || normalIap->msrp_pennies() <= 0) {
        Log.Error("Can't calculate % off, one or both IAPs are null, returning 50%");
        return 50;
    }
    // Multiplying by 20, rounding and then multiplying by 5 gives steps of 5 percent: 630 against
    // 1000 is 0.37 off, times 20 is 7.4, which rounds to 7 and gives 35.
    const float x =
        (1.0f - static_cast<float>(iap->msrp_pennies()) / static_cast<float>(normalIap->msrp_pennies())) * 20.0f;
    return static_cast<int>(std::nearbyint(x)) * 5;
}

} // namespace glimmer
