/*
 * Runs a store purchase for prompts outside the shop. Both overloads of PurchaseFromPrompt end in
 * PurchaseCopy, which checks the store, refuses subscriptions, buys, and celebrates. StorePrice
 * stands apart and answers at once from what the store has already loaded.
 */
#include "ui/shop/PromptPurchase.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PromptPurchase"};

Task<bool> PurchaseCopy(game::EntityTemplate product, PromptPurchaseOptions options) {
    // Whatever the name suggests, true is the answer that lets the purchase go on.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return false;
    }
    if (!product.components().iap().subscription_group_id().empty()) {
        co_await AlertDialog::Display("Not supported", "Purchasing subscriptions not supported by shop yet!", "OK",
                                      /*systemLayer=*/true);
        co_return false;
    }
    // Declared outside the block so that the result outlives the overlay, which is gone before an
    // alert or the celebration appears.
    PurchaseResult bought;
    {
        LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "processing_order"));
        co_await overlay.Shown();
        bought = co_await ServiceLocator::IapManager->PurchaseConsumable(product, options.Location);
        co_await overlay.Hide();
    }
    if (!bought.Successful) {
        Log.Info("Failed to purchase {}: {}", product.entity_template_id(), bought.ErrorReason);
        // Other failures are only logged, so the caller learns of them through false alone.
        if (options.AlertCancelled && bought.ErrorReason == "UserCancelled") {
            co_await AlertDialog::Display(Loc::alize("PurchaseCancelled_Header"), Loc::alize("PurchaseCancelled_Body"),
                                          {}, options.AlertOnSystemLayer);
        }
        co_return false;
    }
    co_await ShopDialog::AwaitCelebrateIAPPurchase(product, /*useSystem=*/false);
    co_return true;
}

} // namespace

std::optional<std::string> StorePrice(int productEtid) {
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    // No store, a store still loading and a product it does not sell all end as a null pointer,
    // and so as no price.
    const game::EntityTemplate* const product =
        store && store->HasCompletedLoading() ? store->GetPurchaseableItem(productEtid) : nullptr;
    return product ? std::optional(StoreFields(*product).LocalizedPrice) : std::nullopt;
}

Task<bool> PurchaseFromPrompt(int productEtid, PromptPurchaseOptions options) {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productEtid);
    if (!product) {
        Log.Error("Couldn't find an entity template by id {}", productEtid);
        co_return false;
    }
    if (!product->components().has_iap()) {
        Log.Error("{} was not a valid IAP et", productEtid);
        co_return false;
    }
    co_return co_await PurchaseFromPrompt(*product, std::move(options));
}

// A plain function rather than a coroutine: the copy is made during the call, so the caller's
// reference need not live until the purchase ends.
Task<bool> PurchaseFromPrompt(const game::EntityTemplate& product, PromptPurchaseOptions options) {
    // A copy, for the template may be replaced while the store works.
    return PurchaseCopy(product, std::move(options));
}

} // namespace glimmer
