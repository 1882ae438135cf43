#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

enum class StoreProductType { Consumable, Subscription };

/// A product as the game registers it with the store.
struct StoreProductDefinition {
    /// The game's name for it, under which it is bought.
    std::string ProductId;
    /// The store's.
    std::string StoreId;
    StoreProductType Type = StoreProductType::Consumable;
    /// What a store without a catalogue of its own charges, in US cents, and its period in days for a subscription.
    int ListPriceCents = 0;
    int PeriodDays = 0;
    /// The free days that a subscription begins with, before its first payment.
    int TrialDays = 0;
    /// The key of its title ("Shop/some_key"), for a store that shows no sheet of its own. The texts are not there yet
    /// when the store is started.
    std::string TitleKey;
};

/// A product as the store reports it.
struct StoreProduct {
    std::string ProductId;
    std::string StoreId;
    StoreProductType Type = StoreProductType::Consumable;
    /// As the player is to see it: "$4.99", "4,99 €".
    std::string PriceText;
    /// ISO 4217.
    std::string CurrencyCode;
    double Price = 0;
};

/// A paid purchase.
struct StoreTransaction {
    std::string TransactionId;
    std::string StoreId;
    /// For a subscription, the id under which the store renews it; empty for a consumable.
    std::string SubscriptionId;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

std::string_view NameOf(StoreInitFailure reason);
std::string_view NameOf(StorePurchaseFailure reason);

struct StorePurchaseFailureDescription {
    std::string StoreId;
    StorePurchaseFailure Reason = StorePurchaseFailure::Unknown;
    std::string Message;
};

/// A subscription that the player holds with the store: its current period, which moves on as the store renews it.
struct StoreSubscriptionPeriod {
    std::string StoreId;
    std::string SubscriptionId;
    /// Unix seconds.
    std::int64_t PeriodEnd = 0;
};

/// The phone's in-app store. It outlives restarts, and calls back on the main thread.
///
/// A paid transaction stays open until the game finishes it: until then the store delivers it again, at each
/// initialisation and on a restore, whether this run asked for it or not.
class StoreClient : public Object {
public:
    static StoreClient& Current();

    Event<> Initialized;
    Event<StoreInitFailure, std::string> InitializeFailed;
    /// A purchase's answer, or a transaction that the store still owes: one delivered again after a restart, or a
    /// deferred payment that went through.
    Event<StoreTransaction> PurchaseSucceeded;
    Event<StorePurchaseFailureDescription> PurchaseFailed;
    /// A purchase that waits for someone's approval, by store id. It ends later, perhaps in another run, in
    /// `PurchaseSucceeded` or `PurchaseFailed`.
    Event<std::string> PurchaseDeferred;

    /// Answers with `Initialized` or `InitializeFailed`, then delivers the open transactions.
    virtual void Initialize(std::vector<StoreProductDefinition> products) = 0;
    /// What the last initialisation found, in the order registered.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// The goods of the transaction have been given: the store stops delivering it.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
    /// The subscriptions that the player holds now.
    virtual std::vector<StoreSubscriptionPeriod> ActiveSubscriptions() const = 0;
    /// Delivers every open transaction again, then answers whether the store was reached.
    virtual void RestoreTransactions(std::function<void(bool reached)> onAnswered) = 0;
    /// The device's back key while the store's sheet of a purchase is up: the sheet takes it, and the screen under
    /// the sheet hears nothing of it. False when no sheet is up.
    virtual bool TakeBackKey() { return false; }
};

} // namespace glimmer
