/*
 * Runs two dialogs that each sell one store product: a general package, and a bundle that turns
 * ads off for some days. Display opens the dialog with the product's id, and Show fills in the
 * contents and the price, which is drawn again if the store loads later. The buy tap begins a
 * flow, runs BuyFromPrompt and closes the dialog as accepted only after a purchase. A purchase
 * that fails or is cancelled leaves the dialog open for another try.
 */
#include "ui/prompts/PackagePrompts.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/framework/UIManager.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {

GLIMMER_SCRIPT(GenericPackageDialog);
GLIMMER_SCRIPT(NoAdsBundlePromptDialog);

namespace {

constexpr float MinutesPerDay = 1440;

} // namespace

Task<bool> GenericPackageDialog::Display(int packageEntityTemplateId) {
    return Open({"UI/Dialogs/GenericPackageDialog"}, {.IapEtid = packageEntityTemplateId});
}

// An unknown product leaves the title and description as the layout has them, and the price label
// falls back to the plain buy text.
void GenericPackageDialog::Show() {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(Parameters().IapEtid);
    // Must be off at the start, or it would take the taps meant for the buy button.
    ClickCatch->SetActive(false);
    if (product) {
        const game::IAPLocKeys& keys = product->components().iap().loc_keys();
        HeaderText->SetText(Loc::alize(LocalizationSheet::Shop, keys.title()));
        DescriptionText->SetText(Loc::alize(LocalizationSheet::Shop, keys.description()));
    }
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), ProductGrants(Parameters().IapEtid),
                                                            {.IncludeAdFree = true});
    DrawStorePrices(*this, [this] { IAPPurchaseLabel->SetText(PromptPriceText(Parameters().IapEtid)); });
}

// Without a flow the tap does nothing. The flow is held until the coroutine ends, which covers the
// purchase and its celebration.
Task<> GenericPackageDialog::OnPurchaseClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    const bool bought =
        co_await BuyFromPrompt(Parameters().IapEtid, {.Location = "generic_package_dialog",
                                                      .OnBought = [clickCatch = Ref<GameObject>(ClickCatch.Get())] {
                                                          // The dialog may have gone while the store worked,
                                                          // so the callback holds its own reference and tests
                                                          // it instead of going through the dialog.
                                                          if (clickCatch) {
                                                              clickCatch->SetActive(true);
                                                          }
                                                      }});
    if (bought) {
        CloseAccepted();
    }
}

Task<bool> NoAdsBundlePromptDialog::Display(int iapEtid) {
    return Open({"UI/Dialogs/NoAdsDialog", /*IsSystemDialog=*/true}, {.IapEtid = iapEtid});
}

// Any variant other than 0 leads to the second bundle: variant 0 gives AdFreeIapBundle, variants 1
// and 2 both give AdFreeIapBundle02.
int NoAdsBundlePromptDialog::HomeTabBundle() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::AdFreeBundle) != 0 ? KnownETs::AdFreeIapBundle02
                                                                                       : KnownETs::AdFreeIapBundle;
}

// The float division keeps the fraction for the rounding: 10080 minutes give 7, 2160 give 1.5 and
// so 2, 3600 give 2.5 and so 2. Half a day or less gives 0.
int NoAdsBundlePromptDialog::AdFreeDays(int minutes) {
    return RoundToInt(static_cast<float>(minutes) / MinutesPerDay);
}

void NoAdsBundlePromptDialog::Show() {
    Stats::Count(StatsAction::no_ads_gem_popup_viewed);
    _blur = BlurBehind();
    ServiceLocator::Sound->PlayClip("LTODialogPrompt");
    const std::vector<game::Grant> grants = ProductGrants(Parameters().IapEtid);
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), grants,
                                                            {.IncludeX = true, .IncludeAdFree = true});
    for (const game::Grant& grant : grants) {
        // Only an ad-free grant writes the label. Without one the label keeps the layout's text,
        // and with several the last one stands.
        if (grant.grant_type() == game::ExtendAdFreeGrant) {
            const int days = AdFreeDays(grant.grant_amount());
            AdFreeDaysLabel->SetText(Loc::alize(
                LocalizationSheet::Shop, Loc::TakesSingular(days) ? "add_free_duration_day" : "add_free_duration_days",
                {{"amount", FormatGrouped(days)}}));
        }
    }
    DrawStorePrices(*this, [this] { IAPPurchaseLabel->SetText(PromptPriceText(Parameters().IapEtid)); });
    // Not awaited: the dialog is ready for use while its close button is still to fade in.
    WrapErrors(FadeInCloseButtonLater(CloseButton.Get()));
}

Task<> NoAdsBundlePromptDialog::OnBuyClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    // This dialog opens as a system dialog, so what follows the purchase has to go on the system
    // layer too, or it could end up behind it.
    if (co_await BuyFromPrompt(Parameters().IapEtid, {.Location = "lto_dialog", .OnSystemLayer = true})) {
        CloseAccepted();
    }
}

// A repeated call does nothing, so the blur is released once, together with the first close.
void NoAdsBundlePromptDialog::Close() {
    if (!IsClosed()) {
        _blur.Release();
        OfferPrompt::Close();
    }
}

} // namespace glimmer
