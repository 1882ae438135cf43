/*
 * Sells one store product for a prompt and supplies the texts of its price. BuyFromPrompt checks
 * the store and the product, runs the purchase under a loading overlay, then calls the caller's
 * hook and celebrates. The price functions differ in what they answer before the store has loaded:
 * PromptPriceText gives a buy text, StorePrice no value, and StorePriceText whatever price the
 * product's template carries.
 */
#include "ui/prompts/PromptPurchase.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/offers/StorePrices.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PromptPurchase"};

bool IsStoreLoaded() {
    return ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
}

} // namespace

std::string PromptPriceText(int productEtid) {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productEtid);
    if (!product || !IsStoreLoaded()) {
        return Loc::alize("buy_button_text");
    }
    return StoreFields(*product).LocalizedPrice;
}

void DrawStorePrices(Behaviour& view, std::function<void()> draw) {
    draw();
    // The function is moved away here, so the first draw has to come before this line.
    RedrawOnceTheStoreHasLoaded(view, std::move(draw));
}

std::string ProcessingOrder() {
    return Loc::alize(LocalizationSheet::Shop, "processing_order");
}

// Looks the product up in the store, not in the player's content as the other two price functions
// do. A missing manager, an unfinished load and a product that the store does not return all end
// in nullopt.
std::optional<std::string> StorePrice(int productEtid) {
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    const game::EntityTemplate* const product =
        store && store->HasCompletedLoading() ? store->GetPurchaseableItem(productEtid) : nullptr;
    return product ? std::optional(StoreFields(*product).LocalizedPrice) : std::nullopt;
}

// Does not ask whether the store has loaded, and gives an empty text for an unknown product.
std::string StorePriceText(int productEtid) {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productEtid);
    return product ? StoreFields(*product).LocalizedPrice : std::string();
}

// The checks run before the overlay and the store's sheet, so a refusal there starts no purchase.
Task<bool> BuyFromPrompt(int productEtid, PromptPurchase how) {
    // Despite its name, a true answer means that the purchase may go on.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return false;
    }
    if (!ServiceLocator::IapManager) {
        Log.Error("No store to buy {} from", productEtid);
        co_return false;
    }
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productEtid);
    if (!product) {
        Log.Error("Couldn't find an entity template by id {}", productEtid);
        co_return false;
    }
    if (!product->components().has_iap()) {
        Log.Error("{} was not a valid IAP et", productEtid);
        co_return false;
    }
    if (!co_await ShopDialog::CheckNotSubscription(*product)) {
        co_return false;
    }
    // A copy, for content may be replaced while the store works.
    const game::EntityTemplate sold = *product;
    // Declared outside the block below so that it outlives the overlay, which has to be gone
    // before an alert or a celebration opens.
    PurchaseResult result;
    {
        LoadingOverlay overlay(how.OverlayTitle.empty() ? ProcessingOrder() : how.OverlayTitle);
        // Waits until the overlay is up before the store is asked.
        co_await overlay.Shown();
        result = co_await ServiceLocator::IapManager->PurchaseConsumable(sold, how.Location);
    }
    if (!result.Successful) {
        Log.Error("Failed to purchase");
        // A prompt that did not ask for the alert gets only the false answer and must tell the
        // player itself if it wants to.
        if (how.AlertWhenCancelled) {
            co_await ShopDialog::AlertUnlessBought(result.ErrorReason, how.OnSystemLayer);
        }
        co_return false;
    }
    // Runs before the awaits below, so a prompt can block its own buttons while the celebration
    // shows.
    if (how.OnBought) {
        how.OnBought();
    }
    if (how.CelebrateWhatWasGranted) {
        co_await IAPCelebrationDialog::Display(std::move(result.Grants), how.OnSystemLayer);
    } else {
        co_await ShopDialog::AwaitCelebrateIAPPurchase(sold, how.OnSystemLayer);
    }
    co_return true;
}

} // namespace glimmer
