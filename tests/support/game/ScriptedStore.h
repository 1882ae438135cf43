#pragma once

#include "monetization/iap/IIAPManager.h"

#include <deque>
#include <functional>

namespace glimmer::test {

/// A store that answers as the test says. A success grants the product's goods through the pipeline.
class ScriptedStore final : public IIAPManager {
public:
    Task<bool> Init() override { return CompletedTask(Loaded); }
    Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                            std::vector<game::Grant> purchaseGrants = {}) override;
    Task<bool> PurchaseSubscription(const game::EntityTemplate&, std::string) override { return CompletedTask(false); }
    Task<bool> RenewSubscription(const game::Subscription&) override { return CompletedTask(false); }
    Task<bool> RecoverPurchases() override { return CompletedTask(true); }
    const game::EntityTemplate* GetPurchaseableItem(int entityTemplateId) const override;
    std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string&) const override {
        return {};
    }
    bool HasCompletedLoading() const override { return Loaded; }
    Task<bool> CompletionPromise() override { return CompletedTask(Loaded); }

    Task<PurchaseResult> Buy(game::EntityTemplate product, std::string location);

    bool Loaded = true;
    /// The reasons of the next purchases' failures; an empty one succeeds. Success once they run out.
    std::deque<std::string> Outcomes;
    /// The locations of the purchases asked for, in order.
    std::vector<std::string> Purchases;
    /// Called as each purchase is asked for, while the store's sheet would be up.
    std::function<void()> OnPurchase;
};

/// Fills the shop's slots, with this store for the store manager.
ScriptedStore& UseShopWithScriptedStore();

} // namespace glimmer::test
