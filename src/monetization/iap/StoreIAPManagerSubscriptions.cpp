/*
 * Buys, renews and restores subscriptions by turning what the store reports into
 * `ActivateSubscriptionCommand`s on the player's record. A live purchase waits for the store's
 * answer, activates, waits for the save and then finishes the transaction. Renewals and restores
 * have no transaction to finish: they start from the periods that the store holds and pass the
 * store's own period end to the command. Restoring first adds what the record lacks, then hands
 * over to the pass that renews ended records and retires what stays ended.
 */
#include "monetization/iap/StoreIAPManager.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "commands/economy/SubscriptionCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "player/records/Subscriptions.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {
namespace {

// A double, so that whole pennies divide into fractions of a dollar: 499 gives 4.99, where an
// integer would give 4.
constexpr double CentsPerDollar = 100;

// The first period that the store reports for this id, or nothing when it holds none. Callers must
// handle the empty case before reading the period end.
std::optional<StoreSubscriptionPeriod> HeldByStore(const std::string& storeId) {
    for (StoreSubscriptionPeriod& period : StoreClient::Current().ActiveSubscriptions()) {
        if (period.StoreId == storeId) {
            return std::move(period);
        }
    }
    return std::nullopt;
}

} // namespace

// Needs a loaded player, whose record decides the trial days. False means that the command failed,
// and the transaction then stays unfinished with the store.
Task<bool> StoreIAPManager::ActivateAndFinish(int entityTemplateId, StoreTransaction transaction,
                                              std::int64_t expiresTime) {
    const ScopeGuard underWay = HoldPurchase();
    _granting.insert(transaction.TransactionId);
    // Released on every way out, failure included, so a later delivery of the same transaction can
    // be tried again. The guard keeps its own copy of the id.
    const ScopeGuard granted([this, id = transaction.TransactionId] { _granting.erase(id); });
    const game::PlayerCommandResult result = co_await Enqueue(ActivateSubscriptionCommand::Create(
        {.EntityTemplateId = entityTemplateId,
         .ExpiresDate = FromUnixTime(expiresTime),
         .SubscriptionId = transaction.SubscriptionId,
         .TransactionId = transaction.TransactionId,
         .TrialDurationDays = StoreTrialDays(*GameState::Player, entityTemplateId)}));
    if (!result.successful()) {
        co_return false;
    }
    // Finishing before the save has landed could lose a paid subscription if the game were killed
    // in between, as the store would consider it delivered.
    co_await Saved();
    FinishTransaction(transaction.TransactionId);
    co_return true;
}

// Not a coroutine itself: it reads the id at once, so the returned task doesn't depend on the
// caller's `product` staying alive.
Task<bool> StoreIAPManager::PurchaseSubscription(const game::EntityTemplate& product, std::string location) {
    return PurchaseSubscriptionById(product.entity_template_id(), std::move(location));
}

Task<bool> StoreIAPManager::PurchaseSubscriptionById(int etid, std::string location) {
    const ScopeGuard underWay = HoldPurchase();
    const std::string name = TemplateName(etid);
    const game::IAPComponent& iap = Template(etid)->components().iap();
    const IapStoreFields& fields = StoreFields(*Template(etid));
    StatsProperties props{{StatsProp::entity_template_name, name},
                          {StatsProp::trigger, location},
                          {StatsProp::msrp, iap.msrp_pennies() / CentsPerDollar},
                          {StatsProp::duration_days, fields.NativeDuration},
                          {StatsProp::trial_duration_days, fields.NativePromotionDuration}};
    // Read before the wait for the store, so that the expiry worked out afterwards doesn't go back
    // to `fields`.
    const int durationDays = fields.NativeDuration;

    std::string errorReason;
    const StoreProduct* mapped =
        FindProductToBuy(name, props, StatsAction::subscription_transaction_failed_no_mapping, errorReason);
    if (!mapped) {
        co_return false;
    }
    // A copy, because the pointer leads into the manager's own data and the purchase is about to
    // be suspended.
    const StoreProduct product = *mapped;
    Stats::Count(StatsAction::subscription_transaction_initiated, props);
    Log.Info("Begin purchase subscription {}", name);

    // The task to wait on is made before the store is asked, so that there is something to answer
    // however soon the reply comes.
    const Task<RuntimePurchaseResult> answer = GenerateNativePurchaseTask(product.StoreId);
    RequestPurchase(name);
    const RuntimePurchaseResult result = co_await answer;
    Log.Info("Native purchase returned {} {}", result.Successful, result.ReasonName());

    // Covers a deferred purchase too, if it's answered as unsuccessful; nothing has been activated
    // at this point.
    if (!result.Successful) {
        props[StatsProp::tx_error] = result.ReasonName();
        props[StatsProp::tx_error_message] = result.PurchaseFailureDescription.Message;
        props[StatsProp::tx_error_code] = -1;
        Stats::Count(StatsAction::subscription_transaction_failed, props);
        co_return false;
    }

    // The free trial does not move the end of the first paid period.
    const std::int64_t expires = ToUnixSeconds(GameTime::Now()) + std::int64_t{durationDays} * 86400;
    // Refers into `result`, which lives as long as this coroutine, so it stays valid across the
    // wait below.
    const StoreTransaction& transaction = result.PurchaseSuccessfulArgs;
    props[StatsProp::tx_id] = transaction.TransactionId;
    // The player has paid by now, so a failure here is counted with the transaction's id, which a
    // refusal by the store doesn't carry.
    if (!co_await ActivateAndFinish(etid, transaction, expires)) {
        props[StatsProp::tx_error] = std::string("ActivateCommandFailed");
        props[StatsProp::tx_error_code] = -1;
        Stats::Count(StatsAction::subscription_transaction_failed, props);
        co_return false;
    }
    LogSubscriptionBegin(*Template(etid));
    Stats::Count(StatsAction::subscription_transaction_completed, props);
    RaisePurchased(true);
    co_return true;
}

void StoreIAPManager::LogSubscriptionBegin(const game::EntityTemplate& product) const {
    const game::IAPComponent& iap = product.components().iap();
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogSubscriptionBegin(TemplateName(product.entity_template_id()), iap.msrp_pennies(),
                                                        iap.subscription_duration_days(),
                                                        iap.free_promotion_duration_days());
    }
    // Sent whether or not analytics is present. One free day or more counts as a trial, zero as a
    // direct purchase.
    Attribution::LogEvent(iap.free_promotion_duration_days() >= 1 ? AdjustEvent::sub_trial : AdjustEvent::sub_buy);
}

// The checks run during the call, and what the renewal needs is passed on by value, so
// `subscription` need not outlive the call.
Task<bool> StoreIAPManager::RenewSubscription(const game::Subscription& subscription) {
    const int etid = subscription.entity_template_id();
    const StoreProduct* product = GetProductByEntityTemplate(etid);
    if (!product) {
        LogStrictly(fmt::format("Failed to get active subscription by entity template id {}", etid));
        return CompletedTask(false);
    }
    if (product->Type != StoreProductType::Subscription) {
        LogStrictly("Failed to get active subscription - product wasn't a description");
        return CompletedTask(false);
    }
    const std::optional<StoreSubscriptionPeriod> held = HeldByStore(product->StoreId);
    if (!held) {
        Log.Info("{} was not present in active subscriptions", product->StoreId);
        return CompletedTask(false);
    }
    // A store that still reports a period after its end has not renewed it.
    if (const DateTime periodEnd = FromUnixTime(held->PeriodEnd);
        _platform.IsStrict && periodEnd < DateTime::UtcNow()) {
        Log.Error("{} has expired, expiry date is {}Z", product->StoreId, periodEnd.ToString());
        return CompletedTask(false);
    }
    // Only a later end is a renewal. With a recorded end of 1000, a store period ending at 1000 is
    // refused and counted as failed, while 1001 goes ahead. The earlier refusals aren't counted.
    if (held->PeriodEnd <= subscription.expires_on().seconds()) {
        CountRenewal(etid, false);
        return CompletedTask(false);
    }
    // A record without the store's id cannot be renewed in place: the renewal adds one that has it.
    return RenewAndCount(etid, held->PeriodEnd, subscription.subscription_details_key(),
                         subscription.subscription_id().empty() ? held->SubscriptionId
                                                                : subscription.subscription_id());
}

void StoreIAPManager::CountRenewal(int etid, bool renewed) const {
    Stats::Count(StatsAction::subscription_renewal,
                 {{StatsProp::entity_template_name, TemplateName(etid)}, {StatsProp::result, renewed}});
}

Task<bool> StoreIAPManager::RenewAndCount(int etid, std::int64_t periodEnd, std::string detailsKey,
                                          std::string subscriptionId) {
    // Counted once the renewal is recorded.
    const bool renewed = co_await Renew(etid, periodEnd, std::move(detailsKey), std::move(subscriptionId));
    CountRenewal(etid, renewed);
    co_return renewed;
}

// Passes no transaction id and finishes nothing, unlike `ActivateAndFinish`. An empty `detailsKey`
// means that there is no existing record to name, as when restoring.
Task<bool> StoreIAPManager::Renew(int etid, std::int64_t periodEnd, std::string detailsKey,
                                  std::string subscriptionId) {
    const game::PlayerCommandResult result = co_await Enqueue(
        ActivateSubscriptionCommand::Create({.EntityTemplateId = etid,
                                             .ExpiresDate = FromUnixTime(periodEnd),
                                             .SubscriptionDetailsKey = std::move(detailsKey),
                                             .SubscriptionId = std::move(subscriptionId),
                                             .TrialDurationDays = StoreTrialDays(*GameState::Player, etid)}));
    co_return result.successful();
}

Task<> StoreIAPManager::KeepSubscriptionsCurrent() {
    if (!GameState::Player) {
        co_return;
    }
    // Copies: the renewals change the record.
    const auto active = GameState::Player->Record().subscriptions().active_subscriptions();
    const DateTime now = GameTime::Now();
    bool hasEnded = false;
    for (const game::Subscription& subscription : active) {
        // A subscription that ends exactly now is already treated as ended. `now` is taken once,
        // so the whole pass judges by the same moment.
        if (ToDateTime(subscription.expires_on()) > now) {
            continue;
        }
        // Renewed or not, a record without the store's id has ended: a renewal adds one of its own.
        const bool renewed = co_await RenewSubscription(subscription);
        if (!renewed || subscription.subscription_id().empty()) {
            hasEnded = true;
        }
    }
    // Queued once, after the loop, so that every ended record has had its chance of renewal before
    // any is retired.
    if (hasEnded) {
        co_await Enqueue(RetireExpiredSubscriptionsCommand::Create());
    }
}

Task<> StoreIAPManager::RestoreSubscriptions() {
    if (!GameState::Player) {
        co_return;
    }
    for (const StoreSubscriptionPeriod& period : StoreClient::Current().ActiveSubscriptions()) {
        // Periods of products that this catalogue doesn't bind are passed over.
        const std::vector<int>* bound = FindOrNull(_NativeMapping, period.StoreId);
        if (!bound || bound->empty()) {
            continue;
        }
        // Read afresh on each turn, since the renewal below changes the record.
        const auto& active = GameState::Player->Record().subscriptions().active_subscriptions();
        const bool isRecorded = std::ranges::any_of(active, [&](const game::Subscription& subscription) {
            // Compared by subscription id rather than by product, so a period with a new id is
            // added even if the record holds the same product under another.
            return subscription.subscription_id() == period.SubscriptionId;
        });
        if (!isRecorded) {
            Log.Info("Restoring the subscription {}", period.StoreId);
            // When several templates share the store id, the first one bound is taken. This calls
            // `Renew` directly, so a restore isn't counted as a renewal, and a failure doesn't
            // stop the remaining periods.
            co_await Renew(bound->front(), period.PeriodEnd, "", period.SubscriptionId);
        }
    }
    // Comes last, so that a restored period which has already ended is dealt with in the same run.
    co_await KeepSubscriptionsCurrent();
}

} // namespace glimmer
