#pragma once

#include "monetization/iap/IIAPManager.h"

namespace glimmer {

/// For development without a store: every product template at its list price, loaded after a short while, and bought
/// at once, without a charge.
class EditorIAPManager final : public IIAPManager {
public:
    static constexpr int MinLoadMilliseconds = 2500;
    static constexpr int MaxLoadMilliseconds = 4000;

    Task<bool> Init() override;

    Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                            std::vector<game::Grant> purchaseGrants = {}) override;
    Task<bool> PurchaseSubscription(const game::EntityTemplate& product, std::string location) override;
    /// There is no store to hold a renewed period.
    Task<bool> RenewSubscription(const game::Subscription&) override { return CompletedTask(false); }
    /// There is no store that could owe anything.
    Task<bool> RecoverPurchases() override { return CompletedTask(true); }

    const game::EntityTemplate* GetPurchaseableItem(int entityTemplateId) const override;
    std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override;

    bool HasCompletedLoading() const override { return _isLoadComplete; }
    Task<bool> CompletionPromise() override { return _completion.GetTask(); }

private:
    void InitalizeSku(const game::EntityTemplate& product);
    Task<PurchaseResult> Buy(int entityTemplateId, std::vector<game::Grant> purchaseGrants);
    Task<bool> Subscribe(int entityTemplateId);

    std::vector<int> _LoadedCatalog;
    Promise<bool> _completion;
    bool _isLoadComplete = false;
};

} // namespace glimmer
