#pragma once

#include "base/analytics/Stats.h"
#include "common/DeploymentSettings.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/store/StoreClient.h"

#include <map>
#include <set>

namespace glimmer {

/// What sets one phone's store apart from the other's.
struct StorePlatform {
    Logger Log;
    /// The key of a product's binding to this store in its `native_bindings`.
    const char* Key;
    /// As the log names the store's manager: "Android", "iOS".
    const char* Name;
    /// The application's id in this store, which a product's store id begins with.
    std::string DeploymentSettings::* BundleName;
    /// Whether a failed initialisation is tried again, under the experiment "iap_init_retry".
    bool RetriesInit;
    /// Whether a renewal is refused for a period that the store reports as ended, and a renewal that finds no
    /// product, or a delivered purchase, is logged as an error.
    bool IsStrict;
};

/// Sells through a phone's store (`StoreClient`), the products bound under the platform's key.
///
/// Goods are given before the store is told that they were: a transaction is finished once its grant has been saved.
/// One that the store delivers with no purchase waiting for it (after the game was killed, or a deferred payment)
/// is granted by its store id, and a transaction that the player's record holds already is only finished.
class StoreIAPManager : public IIAPManager {
public:
    /// Re-initialisations after a failure, under the experiment "iap_init_retry".
    static constexpr int MaxInitRetries = 5;
    static constexpr Seconds InitRetryDelay = 1s;

    explicit StoreIAPManager(const StorePlatform& platform) : _platform(platform), Log(platform.Log) {}

    Task<bool> Init() override;

    Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                            std::vector<game::Grant> purchaseGrants = {}) override;
    Task<bool> PurchaseSubscription(const game::EntityTemplate& product, std::string location) override;
    Task<bool> RenewSubscription(const game::Subscription& subscription) override;
    Task<bool> RecoverPurchases() override;
    Task<> KeepSubscriptionsCurrent() override;

    const game::EntityTemplate* GetPurchaseableItem(int entityTemplateId) const override;
    std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override;

    bool HasCompletedLoading() const override { return _isLoadComplete; }
    Task<bool> CompletionPromise() override { return _initPromise.GetTask(); }

    /// The store's id of a product: the application's, a ".", and the product's binding.
    std::string StoreIdOf(const std::string& binding) const;

private:
    /// How one store purchase ended.
    struct RuntimePurchaseResult {
        bool Successful = false;
        StoreTransaction PurchaseSuccessfulArgs;
        StorePurchaseFailureDescription PurchaseFailureDescription;
        /// Waiting for approval: the store delivers it later, as a transaction of its own.
        bool Deferred = false;
        std::string ReasonName() const;
    };

    void BuildCatalog();
    void InitRuntimePurchasing();
    Task<> WaitAndRetryInit();
    void OnInitialized();
    void OnInitializeFailed(StoreInitFailure reason, const std::string& message);

    void ProcessPurchase(const StoreTransaction& purchase);
    void OnPurchaseFailed(const StorePurchaseFailureDescription& description);
    void OnPurchaseDeferred(const std::string& storeId);
    /// Asks the store to buy, without a suspension in the trace while its sheet is up.
    static void RequestPurchase(const std::string& productId);
    Task<RuntimePurchaseResult> GenerateNativePurchaseTask(std::string storeId);
    /// The store's product that the template of this name sells, with its price added to the purchase's properties.
    /// Null, logged, when the store has no such product (counted as `noMapping`) or a purchase of it waits already;
    /// `errorReason` then says which.
    const StoreProduct* FindProductToBuy(const std::string& name, StatsProperties& props, StatsAction noMapping,
                                         std::string& errorReason) const;
    void Answer(const std::string& storeId, RuntimePurchaseResult result);

    Task<PurchaseResult> PurchaseConsumableById(int entityTemplateId, std::string location,
                                                std::vector<game::Grant> purchaseGrants);
    Task<bool> PurchaseSubscriptionById(int entityTemplateId, std::string location);
    /// Books the goods of a paid transaction once, with the celebration that it owes the rewarded-play programme, has
    /// them saved, and then finishes it. Null when the grant failed.
    Task<std::optional<game::PlayerCommandResult>> GrantAndFinish(int entityTemplateId, StoreTransaction transaction,
                                                                  std::vector<game::Grant> purchaseGrants);
    Task<bool> ActivateAndFinish(int entityTemplateId, StoreTransaction transaction, std::int64_t expiresTime);
    /// What a purchase asks for, kept in the save before the store is asked, so that a payment the store delivers at
    /// a later start pays what the live purchase would: which of the templates that share a store id it buys, and the
    /// grants that its seller gives beside the product's. The purchase's booking, or its failure, lets it go. Nothing
    /// for a store id of one template bought without such grants.
    Task<> RememberWhatIsBought(std::string storeId, int entityTemplateId, std::vector<game::Grant> purchaseGrants);
    static Task<> ForgetWhatIsBought(std::string storeId);
    /// The template asked for by the purchase of the store id that the save keeps, else the first bound to it.
    static int WhatWasBought(const std::string& storeId, const std::vector<int>& bound);
    /// The grants beside the product's that the kept purchase of the store id asked for, when it bought that template.
    std::vector<game::Grant> WhatElseWasBought(const std::string& storeId, int entityTemplateId) const;
    static std::string WhatIsBoughtSubject(const std::string& storeId);
    /// Runs the booking of a paid consumable in one batch with what the save lets go with it: which template its
    /// purchase asked for. The booking's result.
    static Task<game::PlayerCommandResult> Book(std::vector<game::PlayerCommand> booking, std::string storeId);
    /// After a booked consumable, never after a failed grant.
    static void CelebrateOwedPurchases();
    /// A paid consumable's revenue, to analytics and, with the store's price when it is known, to attribution.
    static void ReportRevenue(const std::string& name, int msrpPennies, const StoreProduct* product,
                              const std::string& transactionId);
    /// The attribution event of a purchase of five dollars or more.
    static void ReportFiveDollarPurchase(int msrpPennies);
    /// A transaction that no purchase of this run waits for.
    Task<> GrantStray(StoreTransaction transaction);
    /// Gives the player the subscriptions that the store holds and the record lacks, then keeps them current.
    Task<> RestoreSubscriptions();
    /// An error line in a strict store's log, an info line in the other's.
    void LogStrictly(const std::string& message) const;
    Task<bool> Renew(int entityTemplateId, std::int64_t periodEnd, std::string detailsKey, std::string subscriptionId);
    /// `Renew`, counted as a renewal with its outcome.
    Task<bool> RenewAndCount(int entityTemplateId, std::int64_t periodEnd, std::string detailsKey,
                             std::string subscriptionId);
    void CountRenewal(int entityTemplateId, bool renewed) const;
    void FinishTransaction(const std::string& transactionId);
    void LogSubscriptionBegin(const game::EntityTemplate& product) const;

    const game::EntityTemplate* Template(int entityTemplateId) const;
    std::string TemplateName(int entityTemplateId) const;
    const StoreProduct* GetProductByEntityTemplate(int entityTemplateId) const;

    const StorePlatform& _platform;
    const Logger& Log;
    Promise<bool> _initPromise;
    std::vector<int> _FullCatalog;
    std::vector<int> _LoadedCatalog;
    std::map<std::string, std::vector<int>> _NativeMapping;
    std::map<std::string, std::string> _canonicalProductNames;
    std::map<std::string, std::string> _referenceProductNames;
    std::map<std::string, StoreProduct> _ProductMapping;
    std::map<std::string, StoreProduct> _NativeProductMapping;
    std::map<std::string, Promise<RuntimePurchaseResult>> _nativePurchaseTaskByProductId;
    std::vector<StoreProductDefinition> _builder;
    /// Transactions being granted now, which a second delivery must not grant again.
    std::set<std::string> _granting;
    bool _isLoadComplete = false;
    bool _isListening = false;
    int _failureCount = 0;
};

/// Google Play's.
class AndroidIAPManager final : public StoreIAPManager {
public:
    static constexpr StorePlatform Platform{.Log = Logger("AndroidIAPManager"),
                                            .Key = "Android",
                                            .Name = "Android",
                                            .BundleName = &DeploymentSettings::AndroidBundleName,
                                            .RetriesInit = true,
                                            .IsStrict = false};

    AndroidIAPManager() : StoreIAPManager(Platform) {}
};

/// The App Store's.
class IOSIAPManager final : public StoreIAPManager {
public:
    static constexpr StorePlatform Platform{.Log = Logger("IOSIAPManager"),
                                            .Key = "IPhonePlayer",
                                            .Name = "iOS",
                                            .BundleName = &DeploymentSettings::IOSBundleName,
                                            .RetriesInit = false,
                                            .IsStrict = true};

    IOSIAPManager() : StoreIAPManager(Platform) {}
};

} // namespace glimmer
