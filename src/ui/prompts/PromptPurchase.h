#pragma once

#include "engine/core/Task.h"

#include <functional>
#include <optional>
#include <string>

// How an offer prompt sells its one store product: the shop's purchase in a shorter form, which the prompts share.

namespace glimmer {

class Behaviour;

struct PromptPurchase {
    /// Where the purchase started, for the store's reports: "low_gems_prompt".
    std::string Location;
    /// The celebration, and the alert of a cancelled purchase, go above every dialog layer.
    bool OnSystemLayer = false;
    /// Celebrates what the purchase gave, in place of what the product lists.
    bool CelebrateWhatWasGranted = false;
    /// Tells the player when they cancelled in the store's sheet.
    bool AlertWhenCancelled = false;
    /// Shown on the loading overlay as it stands; when empty, `ProcessingOrder()`.
    std::string OverlayTitle;
    /// Runs once the product is bought, before the celebration.
    std::function<void()> OnBought;
};

/// "Processing your order", in the player's language, for `OverlayTitle`.
std::string ProcessingOrder();

/// Buys the product and celebrates it. True when it was bought; false when the store is not ready (the player has
/// been told), the product cannot be sold here, or the purchase failed or was cancelled. The loading overlay stands in
/// front of the store's sheet and goes whatever happens.
Task<bool> BuyFromPrompt(int productEtid, PromptPurchase how);

/// The product's price as the store gives it, or "Buy" until the store has loaded.
std::string PromptPriceText(int productEtid);
/// For a view that shows store prices: `draw` runs now and, when the store has not loaded yet, again once it has while
/// the view is there, so that a view opened before the store answered shows the prices as it does.
void DrawStorePrices(Behaviour& view, std::function<void()> draw);
/// The product's price as the store tells it, once the store has loaded and sells it.
std::optional<std::string> StorePrice(int productEtid);
/// The product's price as the store gives it, or as content lists it until the store has answered.
std::string StorePriceText(int productEtid);

} // namespace glimmer
