#pragma once

#include "engine/core/Task.h"

#include <optional>
#include <string>

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// How an offer prompt runs the store purchase, where it differs from the shop.
struct PromptPurchaseOptions {
    /// Where the purchase started, for reports: "remove_ads_dialog".
    std::string Location;
    /// Tells a player who cancelled in the store's sheet that nothing happened.
    bool AlertCancelled = false;
    bool AlertOnSystemLayer = false;
};

/// The store purchase of an offer prompt: checks that the store is there, buys the product behind the loading
/// overlay, and awaits its celebration. True when the player got the goods. Subscriptions are refused with an alert.
Task<bool> PurchaseFromPrompt(const game::EntityTemplate& product, PromptPurchaseOptions options);

/// The same for a product named by its template's id, which may be missing: then false, with an error logged.
Task<bool> PurchaseFromPrompt(int productEtid, PromptPurchaseOptions options);

/// The product's price as the store tells it, once the store has loaded and sells it.
std::optional<std::string> StorePrice(int productEtid);

} // namespace glimmer
