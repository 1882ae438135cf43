#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Task.h"
#include "schema/economy_state.pb.h"
#include "schema/grants.pb.h"
#include "schema/templates.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class Player;

/// What the store says of one product template. Until the store has answered, the content's values: a price of
/// "$" and `msrp_pennies` in dollars, the currency "USD", and the template's name as its store id.
struct IapStoreFields {
    /// The price as shown to the player, in the store's format: "$4.99", "4,99 €".
    std::string LocalizedPrice;
    /// ISO 4217.
    std::string LocalCurrency;
    /// The price as a number in that currency.
    double LocalizedPriceRaw = 0;
    std::string NativeProductId;
    /// Days of a subscription's period, shown and used for its expiry.
    int NativeDuration = 0;
    /// Days of a subscription's free trial, shown to the player.
    int NativePromotionDuration = 0;
};

/// The store fields of a product template as the store manager last wrote them, else its defaults. Every reader of a
/// template sees the same values. Main thread only.
const IapStoreFields& StoreFields(const game::EntityTemplate& product);

/// The days of free trial that the store gives a product of the player's content; none for a template it lacks.
int StoreTrialDays(const Player& player, int entityTemplateId);

/// The outcome of buying a consumable.
struct PurchaseResult {
    /// Only when the goods were granted.
    bool Successful = false;
    /// Why not: "iap_transaction_failed_no_mapping", the store's reason ("UserCancelled", "PaymentDeclined",
    /// "ProductUnavailable", "ExistingPurchasePending", "Unknown"), or "GrantFailed". Empty on success.
    std::string ErrorReason;
    /// What the grant command gave; empty on failure.
    std::vector<game::Grant> Grants;
};

/// Sells what is bought for real money: binds the product templates (tag `IAP`) to the platform's store, keeps their
/// prices as the store reports them, and buys. It shows nothing: the caller puts up the loading overlay around a
/// purchase and celebrates or alerts afterwards. Main thread only; at most one purchase pending per store product.
class IIAPManager : public Object {
public:
    ~IIAPManager() override = default;

    /// Made before the view events; does nothing.
    virtual void PreInit() {}
    /// Builds the catalogue and starts the store. Completes when the store has answered: true when loaded (or when it
    /// has no products), false when it failed. Not awaited at start-up: readers check `HasCompletedLoading`.
    virtual Task<bool> Init() = 0;
    /// Ignored by the stores we have.
    virtual void ReceiveAdjustAttributionInformation(const std::string& /*attribution*/) {}

    /// Charges the player through the store, then grants the product's goods and `purchaseGrants` after them.
    /// `location` names where the purchase started ("shop", "piggy_bank"), for reports only.
    virtual Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                                    std::vector<game::Grant> purchaseGrants = {}) = 0;
    /// True when the subscription was started and recorded.
    virtual Task<bool> PurchaseSubscription(const game::EntityTemplate& product, std::string location) = 0;
    /// True when the store held a renewed period, and the player's subscription was extended to it.
    virtual Task<bool> RenewSubscription(const game::Subscription& subscription) = 0;
    /// Asks the store for the transactions it still owes the game, and grants each once. True when the store
    /// answered.
    virtual Task<bool> RecoverPurchases() = 0;

    /// The catalogue's template of that id, if it is sold on this platform.
    virtual const game::EntityTemplate* GetPurchaseableItem(int entityTemplateId) const = 0;
    /// The catalogue's subscriptions of that group (case matters), in catalogue order.
    virtual std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const = 0;

    /// Renews each subscription whose period has ended, where the store holds a new one, and ends the others: once
    /// the store has loaded, and again each day that the game is left open.
    virtual Task<> KeepSubscriptionsCurrent() { return CompletedTask(); }

    virtual bool HasCompletedLoading() const = 0;
    /// What `Init` returns.
    virtual Task<bool> CompletionPromise() = 0;
    /// Whether a purchase is on its way, from the store's sheet to the grant of its goods, a redelivered one included.
    bool IsPurchaseUnderWay() const { return _purchasesUnderWay > 0; }

protected:
    /// Held by a purchase for as long as it lasts.
    ScopeGuard HoldPurchase() {
        ++_purchasesUnderWay;
        return ScopeGuard([this] { --_purchasesUnderWay; });
    }
    /// Tells the screens that a purchase is through: a consumable once its goods are granted, a subscription once it
    /// is recorded.
    static void RaisePurchased(bool isSubscription);

private:
    int _purchasesUnderWay = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::IIAPManager> IapManager{"IapManager"};
} // namespace ServiceLocator

} // namespace glimmer
