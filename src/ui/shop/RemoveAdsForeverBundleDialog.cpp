/*
 * Drives the offer of the ad removal bundle, from the decision to show it to the purchase.
 * ShouldShow and Close work together through the PauseTimer: closing a dialog that opened on its
 * own sets the timer, and ShouldShow refuses until it has run out. The experiment's variant
 * decides both whether there is an offer and which bundle it holds.
 */
#include "ui/shop/RemoveAdsForeverBundleDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOPrices.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/offers/StorePrices.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {
namespace {

const TimeSpan PauseAfterAutoOpen = TimeSpan::FromHours(24);

/// The price as the store tells it, once it has, for the buy button.
std::string PriceOf(const game::EntityTemplate* product) {
    // An unknown product, a missing store or one still loading all lead to the general button
    // text.
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    return product && store && store->HasCompletedLoading() ? StoreFields(*product).LocalizedPrice
                                                            : Loc::alize("buy_button_text");
}

} // namespace

GLIMMER_SCRIPT(RemoveAdsForeverBundleDialog);

bool RemoveAdsForeverBundleDialog::ShouldShow() {
    const Player& player = *GameState::Player;
    if (player.GetExperimentVariant(ExperimentNames::RemoveAdsBundle) == 0 || player.AreAdsDisabled()) {
        return false;
    }
    const std::optional<DateTime> pausedUntil = player.TryGetTimerDateTime(PauseTimer);
    // No timer means no pause, and the very moment the pause ends already counts as free.
    return !pausedUntil || GameTime::Now() >= *pausedUntil;
}

// Variant 2 gets the second bundle and each other value the first, even 0, so a dialog opened
// outside the experiment still has a product.
int RemoveAdsForeverBundleDialog::GetIapEtid() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::RemoveAdsBundle) == 2 ? KnownETs::NoAdsBundle2
                                                                                          : KnownETs::NoAdsBundle1;
}

Task<bool> RemoveAdsForeverBundleDialog::Display(bool autoOpen) {
    // The product is fixed at opening: prices and purchase both read it from the parameters, so a
    // later change of variant cannot sell a bundle other than the one shown.
    return Open({"UI/Dialogs/RemoveAdsForeverBundle"}, {GetIapEtid(), autoOpen});
}

void RemoveAdsForeverBundleDialog::Show() {
    ShowPrices();
    // Opened before the store has answered, the dialog says "Buy" until it has, and then the store's prices.
    RedrawOnceTheStoreHasLoaded(*this, [this] {
        // The store may answer after the player has closed the dialog.
        if (!IsClosed()) {
            ShowPrices();
        }
    });
    Stats::Count(StatsAction::view_remove_ads);
}

void RemoveAdsForeverBundleDialog::ShowPrices() {
    const Player& player = *GameState::Player;
    const game::EntityTemplate* const product = player.GetEntityTemplateById(Parameters().IapEtid);
    PriceText->SetText(PriceOf(product));
    // The bundle is the discounted product of its own offer.
    const std::string before = product ? OriginalValueString(player, product->components().lto(), product) : "";
    // Without an earlier price the label is hidden, not left with the layout's text.
    BeforeDiscountPrice->SetActive(!before.empty());
    if (!before.empty()) {
        BeforeDiscountPrice->SetText(Loc::alize("before_price", {{"price", before}}));
    }
}

void RemoveAdsForeverBundleDialog::Close() {
    if (IsClosed()) {
        return;
    }
    // The day runs from the closing: shut at noon, it stays away until noon the next day. The
    // check for a closed dialog above keeps a second call from moving that end, and one the player
    // opened leaves the timer alone.
    if (Parameters().AutoOpen) {
        WrapErrors(Enqueue(
            SetTimerCommand::Create({.TimerName = PauseTimer, .TimerValue = GameTime::Now() + PauseAfterAutoOpen})));
    }
    Dialog::Close();
}

Task<> RemoveAdsForeverBundleDialog::BeginPurchase() {
    if (_isPurchasing) {
        co_return;
    }
    const ScopeGuard purchasing = HoldFlag(_isPurchasing);
    // A purchase that fails or is cancelled leaves the dialog open, and the released flag allows
    // another try.
    if (co_await BuyFromPrompt(Parameters().IapEtid, {.Location = "remove_ads_dialog", .AlertWhenCancelled = true})) {
        CloseWith(true);
    }
}

} // namespace glimmer
