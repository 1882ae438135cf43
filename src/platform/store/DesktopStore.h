#pragma once

#include "engine/core/Waits.h"
#include "platform/StandIn.h"
#include "platform/store/StoreClient.h"

#include <deque>
#include <filesystem>
#include <optional>

namespace glimmer {

/// Charges nothing. Each product costs its list price in the device's money, and a purchase is a sheet that asks
/// whether to buy, unless a test has scripted its answer. What it has sold stays open until the game finishes it,
/// as a phone's store does even when the game is killed: the open and deferred transactions and the subscriptions
/// are kept in a file of the data folder, replaced whole at each change.
class DesktopStore final : public StoreClient {
public:
    static constexpr Seconds Latency = 100ms;

    /// How the next purchase ends.
    enum class Answer {
        Sheet,   ///< The player decides, on the sheet.
        Succeed, ///< Paid.
        Cancel,  ///< "UserCancelled".
        Fail,    ///< With `FailureReason`.
        Defer,   ///< Waits for approval: see `ApproveDeferred`.
        Lose,    ///< Paid, but the answer never reaches this run, as when the game is killed then.
    };

    // Steering

    /// One is taken for each purchase; without any, the sheet.
    std::deque<Answer> ScriptedAnswers;
    StorePurchaseFailure FailureReason = StorePurchaseFailure::PaymentDeclined;
    /// Every initialisation fails so while set.
    std::optional<StoreInitFailure> InitFailure;
    /// Every initialisation throws this, as a broken store library would.
    std::optional<std::string> InitException;
    /// Restores answer that the store could not be reached while set.
    bool Unreachable = false;
    /// A cancelled subscription is still reported after its end while set, with its last period, as a store whose
    /// receipt is stale reports it.
    bool ReportsEndedPeriods = false;
    /// Writes its prices as the store of this locale does ("de_DE"), rather than as the device's locale writes money.
    std::optional<std::string> PricesOf;

    /// The deferred payments go through.
    void ApproveDeferred();
    /// Delivers a transaction again, finished or not, as a store sometimes does.
    void DeliverAgain(const StoreTransaction& transaction);
    /// The subscription is not renewed past its present period.
    void CancelSubscription(const std::string& storeId);

    // What it was given

    std::vector<StoreProductDefinition> Definitions;
    int Initializations = 0;
    /// Product ids.
    Recording<std::string> Purchases;
    /// Transaction ids.
    Recording<std::string> Finished;
    /// Every transaction paid, oldest first.
    std::vector<StoreTransaction> Paid;
    std::vector<StoreTransaction> Open() const { return _open; }

    /// Where it keeps what it holds, read at the first initialisation.
    static std::filesystem::path File();

    void Initialize(std::vector<StoreProductDefinition> products) override;
    std::vector<StoreProduct> Products() const override { return _products; }
    void InitiatePurchase(const std::string& productId) override;
    void FinishTransaction(const std::string& transactionId) override;
    std::vector<StoreSubscriptionPeriod> ActiveSubscriptions() const override;
    void RestoreTransactions(std::function<void(bool reached)> onAnswered) override;
    /// While a sheet is up, which answers only to its buttons.
    bool TakeBackKey() override;

private:
    struct Held {
        std::string StoreId;
        std::string SubscriptionId;
        std::int64_t Start = 0;
        std::int64_t PeriodSeconds = 0;
        bool Renews = true;
        /// Where a cancelled one ends.
        std::int64_t End = 0;
    };

    void Later(std::function<void()> answer);
    /// An amount of this store's money, as it writes it.
    std::string PriceText(double amount) const;
    /// ISO 4217; US dollars where the locale names no money.
    std::string CurrencyCode() const;
    const StoreProductDefinition* Find(const std::string& productId) const;
    void Settle(const StoreProductDefinition& product, Answer answer);
    StoreTransaction Pay(const StoreProductDefinition& product);
    void DeliverOpen();
    /// Once: what it held when the game last ran.
    void Load();
    void Keep() const;

    std::vector<StoreProduct> _products;
    std::vector<StoreTransaction> _open;
    /// Product ids.
    std::vector<std::string> _deferred;
    std::vector<Held> _subscriptions;
    std::string _transactionPrefix;
    int _transactionCount = 0;
    bool _loaded = false;
};

} // namespace glimmer
