/*
 * Sells through the platform's store client, which answers by events. `Init` builds the catalogue
 * and hands it over, and `OnInitialized` writes the store's prices into the shared fields. A
 * purchase leaves a promise under its store id, starts the store's sheet and sleeps until an event
 * reaches `Answer`; a payment that no promise waits for goes to `GrantStray` instead. Goods are
 * booked and saved before the store is told that the transaction is finished, so an interruption
 * leaves it open for another delivery. The recorded transaction id then shows whether its goods
 * were already given.
 */
#include "monetization/iap/StoreIAPManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "commands/account/DeedCommands.h"
#include "commands/economy/PurchaseCommands.h"
#include "common/Containers.h"
#include "common/DeploymentSettings.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/Deeds.h"
#include "monetization/attribution/AdjustManager.h"
#include "monetization/iap/StoreFields.h"
#include "monetization/prompts/PromptGates.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {
namespace {

constexpr double CentsPerDollar = 100;
// In dollars of list price, whereas the content counts in pennies.
constexpr double AttributedPurchaseDollars = 5.0;
constexpr char NoMapping[] = "iap_transaction_failed_no_mapping";
constexpr char GrantFailed[] = "GrantFailed";
constexpr char DeferredReason[] = "PurchaseDeferred";
/// Followed by the store's id: which of the templates that share it a purchase asked for.
constexpr std::string_view WhatIsBoughtDeed = "StorePurchase ";

bool WasGranted(const std::string& transactionId) {
    // False also when there is no player, so a caller must rule that out before it takes false to
    // mean that goods are owed.
    return GameState::Player && GrantedStoreTransactions::WasGranted(GameState::Player->Record(), transactionId);
}

} // namespace

// A bundle name "app" and a binding "gems" give "app.gems". The result is the key under which the
// store's products, transactions and failures are matched, so it must equal the store's own id
// exactly.
std::string StoreIAPManager::StoreIdOf(const std::string& binding) const {
    return DeploymentSettings::Current().*_platform.BundleName + "." + binding;
}

void StoreIAPManager::LogStrictly(const std::string& message) const {
    // On a strict platform even a routine message is written at error level.
    if (_platform.IsStrict) {
        Log.Error("{}", message);
    } else {
        Log.Info("{}", message);
    }
}

std::string StoreIAPManager::RuntimePurchaseResult::ReasonName() const {
    if (Successful) {
        return "";
    }
    // Deferral is tested first because `OnPurchaseDeferred` sets no failure reason, and naming the
    // unset one would mislead.
    return Deferred ? DeferredReason : std::string(glimmer::NameOf(PurchaseFailureDescription.Reason));
}

const game::EntityTemplate* StoreIAPManager::Template(int entityTemplateId) const {
    // Before there is a player the global templates answer. The result is null when neither is
    // there.
    if (GameState::Player) {
        return GameState::Player->GetEntityTemplateById(entityTemplateId);
    }
    return ServiceLocator::GlobalEntityTemplateManager
               ? ServiceLocator::GlobalEntityTemplateManager->GetEntityTemplateById(entityTemplateId)
               : nullptr;
}

std::string StoreIAPManager::TemplateName(int entityTemplateId) const {
    // Unlike `Template`, this has no fallback and needs a player.
    return GameState::Player->Templates().GetEntityTemplateName(entityTemplateId);
}

// Catalogue

Task<bool> StoreIAPManager::Init() {
    _failureCount = 0;
    _initPromise = {};
    // These must be emptied along with `_builder`. `BuildCatalog` takes a store id that already
    // has a canonical name for a duplicate, so names left from an earlier run would keep their
    // products out of the new list for the store.
    _canonicalProductNames.clear();
    _referenceProductNames.clear();
    _builder.clear();
    try {
        BuildCatalog();
        InitRuntimePurchasing();
    } catch (const std::exception& error) {
        // A pending task would leave every reader of the store waiting for good.
        Log.Error("Caught exception initializing runtime purchasing {}", error.what());
        _initPromise.TrySetResult(false);
    }
    // Usually still pending here: the store's events complete it, possibly after several retries.
    return _initPromise.GetTask();
}

// Works in two passes. The first picks the templates sold on this platform and groups them by
// store id; the second describes each distinct store id to the store once, however many templates
// share it.
void StoreIAPManager::BuildCatalog() {
    const Player& player = *GameState::Player;
    _FullCatalog.clear();
    for (const game::EntityTemplate* product : player.Templates().GetEntityTemplatesByTag(game::EntityTag::IAP)) {
        _FullCatalog.push_back(product->entity_template_id());
    }
    _LoadedCatalog.clear();
    _NativeMapping.clear();
    _ProductMapping.clear();
    Log.Info("Full catalog contains {} SKUs", _FullCatalog.size());

    for (const int etid : _FullCatalog) {
        const game::EntityTemplate& product = *Template(etid);
        if (!product.components().has_iap()) {
            Log.Error("Unknown entity template {}", etid);
            continue;
        }
        // A template without a binding for this platform stays in `_FullCatalog` but can't be
        // looked up or bought.
        const std::string* binding = FindOrNull(product.components().iap().native_bindings(), _platform.Key);
        if (!binding) {
            Log.Info("Was not native for platform {}", _platform.Key);
            continue;
        }
        // Readers see these values until `OnInitialized` overwrites the price, currency and store
        // id. The period and the trial days aren't touched there, so they remain the content's.
        IapStoreFieldTable::DoDefaultAssignment(product, TemplateName(etid));
        _LoadedCatalog.push_back(etid);
        // The order within a store id is that of the catalogue, and it matters: `WhatWasBought`
        // falls back on the first.
        _NativeMapping[StoreIdOf(*binding)].push_back(etid);
    }

    for (const int etid : _LoadedCatalog) {
        const game::IAPComponent& iap = Template(etid)->components().iap();
        const std::string name = TemplateName(etid);
        const std::string storeId = StoreIdOf(iap.native_bindings().at(_platform.Key));
        // If "gems" and "gems_sale" share a store id and "gems" comes first, the store hears only
        // of "gems", with that template's list price, period and title. `_referenceProductNames`
        // then leads "gems_sale" to "gems", the name to use when asking the store for it.
        if (const std::string* canonical = FindOrNull(_canonicalProductNames, storeId)) {
            _referenceProductNames[name] = *canonical;
            continue;
        }
        _canonicalProductNames[storeId] = name;
        _referenceProductNames[name] = name;
        const std::string& titleKey = iap.loc_keys().title();
        // A period of at least one day is what makes a product a subscription, here and in
        // `GrantStray`; the two tests must agree.
        const bool isSubscription = iap.subscription_duration_days() >= 1;
        _builder.push_back({.ProductId = name,
                            .StoreId = storeId,
                            .Type = isSubscription ? StoreProductType::Subscription : StoreProductType::Consumable,
                            .ListPriceCents = iap.msrp_pennies(),
                            .PeriodDays = iap.subscription_duration_days(),
                            // The free days that the sign-up promises, so that the store's sheet says the same.
                            .TrialDays = isSubscription ? StoreFields(*Template(etid)).NativePromotionDuration : 0,
                            .TitleKey = titleKey.empty() ? "" : "Shop/" + titleKey});
    }
}

void StoreIAPManager::InitRuntimePurchasing() {
    StoreClient& store = StoreClient::Current();
    // Retries and a repeated `Init` come through here again. Subscribing a second time would have
    // each event handled twice, so the flag lets the handlers be attached once.
    if (!std::exchange(_isListening, true)) {
        store.Initialized.Subscribe(this, &StoreIAPManager::OnInitialized);
        store.InitializeFailed.Subscribe(this, &StoreIAPManager::OnInitializeFailed);
        store.PurchaseSucceeded.Subscribe(this, &StoreIAPManager::ProcessPurchase);
        store.PurchaseFailed.Subscribe(this, &StoreIAPManager::OnPurchaseFailed);
        store.PurchaseDeferred.Subscribe(this, &StoreIAPManager::OnPurchaseDeferred);
    }
    store.Initialize(_builder);
}

Task<> StoreIAPManager::WaitAndRetryInit() {
    co_await Delay(InitRetryDelay);
    // Counted here and compared in `OnInitializeFailed`. With a maximum of 3, the failures seen at
    // counts 0, 1 and 2 lead to a retry, and the fourth failure is final.
    ++_failureCount;
    try {
        InitRuntimePurchasing();
    } catch (const std::exception& error) {
        Log.Error("Caught exception initializing runtime purchasing {}", error.what());
        // No store event follows an attempt that threw, so the promise has to be completed here or
        // its waiters would stay pending.
        _initPromise.TrySetResult(false);
    }
}

void StoreIAPManager::OnInitialized() {
    for (const StoreProduct& product : StoreClient::Current().Products()) {
        if (product.StoreId.empty()) {
            Log.Error("Not doing binding since we couldn't find a product id");
            continue;
        }
        // Kept by store id even if no template is bound to it, whereas `_ProductMapping` below is
        // kept by template name.
        _NativeProductMapping[product.StoreId] = product;
        const std::vector<int>* bound = FindOrNull(_NativeMapping, product.StoreId);
        if (!bound) {
            Log.Error("Unknown native sku {}", product.StoreId);
            continue;
        }
        // All templates that share the store id get the same price and product, not just the one
        // that the store was told of.
        for (const int etid : *bound) {
            IapStoreFields& fields = IapStoreFieldTable::Mutable(*Template(etid));
            fields.LocalizedPrice = product.PriceText;
            fields.LocalCurrency = product.CurrencyCode;
            fields.LocalizedPriceRaw = product.Price;
            fields.NativeProductId = product.StoreId;
            // This entry is what makes a template purchasable: one that the store didn't report
            // has no product, and `FindProductToBuy` turns it down.
            _ProductMapping[TemplateName(etid)] = product;
        }
    }
    Stats::Count(StatsAction::iap_catalog_loaded);
    // Set before the promise is completed, so that whoever wakes from it already finds
    // `HasCompletedLoading` true.
    _isLoadComplete = true;
    _initPromise.TrySetResult(true);
    WrapErrors(KeepSubscriptionsCurrent());
}

void StoreIAPManager::OnInitializeFailed(StoreInitFailure reason, const std::string& message) {
    Log.Error("Failed to init {} IAP Manager {}", _platform.Name, glimmer::NameOf(reason));
    if (_platform.RetriesInit && GameState::Player &&
        GameState::Player->GetExperimentVariant(ExperimentNames::IAPInitRetry) > 0 && _failureCount < MaxInitRetries) {
        // Returns with the promise still pending, so those who wait for `Init` hear only the
        // outcome of the last attempt.
        WrapErrors(WaitAndRetryInit());
        return;
    }
    if (reason == StoreInitFailure::NoProductsAvailable) {
        Stats::Count(StatsAction::iap_catalog_failed,
                     {{StatsProp::error, "NoProductsAvailable"}, {StatsProp::error_details, message}});
        // A store without products has still answered, hence true. `_isLoadComplete` isn't set, so
        // a true from `Init` doesn't by itself mean that there are prices.
        _initPromise.TrySetResult(true);
        return;
    }
    _initPromise.TrySetResult(false);
}

const game::EntityTemplate* StoreIAPManager::GetPurchaseableItem(int entityTemplateId) const {
    // Answers from the content's catalogue, so a template can be found here before the store has
    // given it a price.
    return Contains(_LoadedCatalog, entityTemplateId) ? Template(entityTemplateId) : nullptr;
}

std::vector<const game::EntityTemplate*>
StoreIAPManager::GetPurchaseableSubscriptions(const std::string& groupId) const {
    std::vector<const game::EntityTemplate*> subscriptions;
    for (const int etid : _LoadedCatalog) {
        const game::EntityTemplate* product = Template(etid);
        if (product && product->components().iap().subscription_group_id() == groupId) {
            subscriptions.push_back(product);
        }
    }
    return subscriptions;
}

const StoreProduct* StoreIAPManager::GetProductByEntityTemplate(int entityTemplateId) const {
    // Null until the store has reported the product. The pointer leads into `_ProductMapping`,
    // which `BuildCatalog` clears, so don't keep it across an await.
    return FindOrNull(_ProductMapping, TemplateName(entityTemplateId));
}

// The store's answers

void StoreIAPManager::RequestPurchase(const std::string& productId) {
    Trace::SetSupressSuspend(true);
    // The guard lifts the setting even if the store call throws. It covers only the call that
    // starts the purchase, not the wait for the player's answer.
    const ScopeGuard resume([] { Trace::SetSupressSuspend(false); });
    StoreClient::Current().InitiatePurchase(productId);
}

Task<StoreIAPManager::RuntimePurchaseResult> StoreIAPManager::GenerateNativePurchaseTask(std::string storeId) {
    // A second promise under the same store id would replace the first, whose waiter would then
    // get no answer. `PurchaseConsumableById` rules this out through `FindProductToBuy`.
    if (_nativePurchaseTaskByProductId.contains(storeId)) {
        Log.Error("duplicate native purchase task for product id {}", storeId);
    }
    const Promise<RuntimePurchaseResult> pending;
    // The map holds a copy that shares its result with `pending`, so completing the copy wakes the
    // task returned here.
    _nativePurchaseTaskByProductId[storeId] = pending;
    return pending.GetTask();
}

void StoreIAPManager::Answer(const std::string& storeId, RuntimePurchaseResult result) {
    // The entry leaves the map before the result is set: the woken purchase, or a new one started
    // from it, must not find its own store id still pending. Callers check first that the entry
    // exists, since an empty node has nothing to complete.
    const auto pending = _nativePurchaseTaskByProductId.extract(storeId);
    pending.mapped().TrySetResult(std::move(result));
}

void StoreIAPManager::ProcessPurchase(const StoreTransaction& purchase) {
    LogStrictly("Purchase processed successfully!");
    // The store may deliver a transaction again while its goods are being booked. `GrantAndFinish`
    // is already at work on it and will finish it, so a second grant must not start.
    if (_granting.contains(purchase.TransactionId)) {
        return;
    }
    if (!_nativePurchaseTaskByProductId.contains(purchase.StoreId)) {
        // Paid for, and asked for by no purchase of this run: the goods are still owed.
        WrapErrors(GrantStray(purchase));
        return;
    }
    Answer(purchase.StoreId, {.Successful = true, .PurchaseSuccessfulArgs = purchase});
}

void StoreIAPManager::OnPurchaseFailed(const StorePurchaseFailureDescription& description) {
    // A player who changed their mind is no fault of the game's.
    const std::string failed = fmt::format("Purchased failed {} - {} - {}", description.StoreId,
                                           glimmer::NameOf(description.Reason), description.Message);
    if (description.Reason == StorePurchaseFailure::UserCancelled) {
        Log.Info("{}", failed);
    } else {
        Log.Error("{}", failed);
    }
    // Nothing was paid and nobody waits, so a failure without a pending purchase needs no more
    // than the log.
    if (!_nativePurchaseTaskByProductId.contains(description.StoreId)) {
        Log.Error("purchase failed missing task for product id {}", description.StoreId);
        return;
    }
    Answer(description.StoreId, {.Successful = false, .PurchaseFailureDescription = description});
}

void StoreIAPManager::OnPurchaseDeferred(const std::string& storeId) {
    Log.Info("Purchase of {} waits for approval", storeId);
    if (_nativePurchaseTaskByProductId.contains(storeId)) {
        // Ends the wait and removes the promise. When the payment is approved later,
        // `ProcessPurchase` finds nobody waiting and passes it to `GrantStray`.
        Answer(storeId, {.Successful = false,
                         .PurchaseFailureDescription = {.StoreId = storeId, .Message = "Waiting for approval"},
                         .Deferred = true});
    }
}

void StoreIAPManager::FinishTransaction(const std::string& transactionId) {
    // An empty id means that there is no transaction to finish.
    if (!transactionId.empty()) {
        StoreClient::Current().FinishTransaction(transactionId);
    }
}

// Granting

Task<std::optional<game::PlayerCommandResult>>
StoreIAPManager::GrantAndFinish(int entityTemplateId, StoreTransaction transaction,
                                std::vector<game::Grant> purchaseGrants) {
    // A purchase of this run already holds one count, so the number reaches 2 here. That does no
    // harm, as `IsPurchaseUnderWay` asks only whether it is above zero.
    const ScopeGuard underWay = HoldPurchase();
    // Marked before the first await, so that `ProcessPurchase` can recognise a repeated delivery.
    // The guard below removes the mark on return or exception, after the save and the finish.
    _granting.insert(transaction.TransactionId);
    const ScopeGuard granted([this, id = transaction.TransactionId] { _granting.erase(id); });
    // The purchase command must stay first: `Book` returns the result of the first command, and
    // that alone decides whether the goods count as granted.
    std::vector<game::PlayerCommand> booking{
        ApplyTrustedPurchaseCommand::Create({.EntityTemplateId = entityTemplateId,
                                             .LogGrants = true,
                                             .OverrideGrants = std::move(purchaseGrants),
                                             .TransactionId = transaction.TransactionId})};
    // What the purchase owes the rewarded-play programme reaches the save with its goods.
    const int msrpPennies = Template(entityTemplateId)->components().iap().msrp_pennies();
    if (std::optional<game::PlayerCommand> owed =
            RewardedPlayManager::OwePurchaseCelebration(transaction.TransactionId, msrpPennies)) {
        booking.push_back(*std::move(owed));
    }
    // So is the ticket offer used up, for a purchase that the store delivers to a later run too.
    if (std::optional<game::PlayerCommand> usedUp = SkipItsPrompts::UseUpOfferWhenBought(entityTemplateId)) {
        booking.push_back(*std::move(usedUp));
    }
    game::PlayerCommandResult result = co_await Book(std::move(booking), transaction.StoreId);
    if (!result.successful()) {
        // Left open, so that the store delivers it again.
        co_return std::nullopt;
    }
    // The device holds the goods before the store hears that they were given; a write that fails leaves it open.
    co_await Saved();
    FinishTransaction(transaction.TransactionId);
    co_return result;
}

Task<> StoreIAPManager::GrantStray(StoreTransaction transaction) {
    // Returns without finishing the transaction, which therefore stays open at the store.
    if (!GameState::Player || !ServiceLocator::SimulationManager) {
        Log.Info("Transaction {} waits for a player", transaction.TransactionId);
        co_return;
    }
    // Covers a run that ended after the goods were saved but before the store was told. Only the
    // telling is left to do, and granting here would give the goods twice.
    if (WasGranted(transaction.TransactionId)) {
        Log.Info("Transaction {} was granted already", transaction.TransactionId);
        FinishTransaction(transaction.TransactionId);
        co_return;
    }
    const std::vector<int>* bound = FindOrNull(_NativeMapping, transaction.StoreId);
    if (!bound || bound->empty()) {
        // Kept open for a catalogue that knows the product.
        Log.Error("process purchase missing task for product id {}", transaction.StoreId);
        co_return;
    }
    const int etid = WhatWasBought(transaction.StoreId, *bound);
    const game::IAPComponent& iap = Template(etid)->components().iap();
    // Told of once booked and saved, as a live purchase is: a kill before then has the store deliver it again.
    const auto countCompleted = [&] {
        Stats::Count(StatsAction::iap_transaction_completed, {{StatsProp::entity_template_name, TemplateName(etid)},
                                                              {StatsProp::trigger, "store_delivery"},
                                                              {StatsProp::product_id, transaction.StoreId},
                                                              {StatsProp::tx_id, transaction.TransactionId}});
    };
    if (iap.subscription_duration_days() >= 1) {
        // The period counts from the delivery: 30 days add 30 × 86400 = 2,592,000 seconds. The
        // days are widened to 64 bits before the multiplication, which in 32 bits would overflow
        // from 24,856 days on.
        const std::int64_t expires =
            ToUnixSeconds(GameTime::Now()) + std::int64_t{StoreFields(*Template(etid)).NativeDuration} * 86400;
        if (co_await ActivateAndFinish(etid, transaction, expires)) {
            countCompleted();
            LogSubscriptionBegin(*Template(etid));
            RaisePurchased(true);
        }
        co_return;
    }
    if (co_await GrantAndFinish(etid, transaction, {})) {
        countCompleted();
        // The run that asked for it never heard that it was paid, so it reported nothing.
        const StoreProduct* product = FindOrNull(_NativeProductMapping, transaction.StoreId);
        // `product` is null when the store hasn't listed this id in this run; the report to Adjust
        // is then skipped, and the one to analytics still goes out.
        ReportRevenue(TemplateName(etid), iap.msrp_pennies(), product, transaction.TransactionId);
        ReportFiveDollarPurchase(iap.msrp_pennies());
        RaisePurchased(false);
        CelebrateOwedPurchases();
    }
}

void StoreIAPManager::ReportRevenue(const std::string& name, int msrpPennies, const StoreProduct* product,
                                    const std::string& transactionId) {
    // The two reports use different money: Adjust gets the store's price in the player's currency,
    // analytics the list price in dollars.
    if (ServiceLocator::Adjust && product) {
        ServiceLocator::Adjust->LogPurchase(product->Price, product->CurrencyCode, transactionId);
    }
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogRevenue(name, msrpPennies / CentsPerDollar, 1);
    }
}

void StoreIAPManager::ReportFiveDollarPurchase(int msrpPennies) {
    // Goes by the list price, so the player's currency makes no difference: 499 pennies are 4.99
    // and don't count, 500 are 5.00 and do.
    if (msrpPennies / CentsPerDollar >= AttributedPurchaseDollars && ServiceLocator::Adjust) {
        Attribution::LogEvent(AdjustEvent::purchase_5_plus);
    }
}

Task<game::PlayerCommandResult> StoreIAPManager::Book(std::vector<game::PlayerCommand> booking, std::string storeId) {
    // The note of what was asked for is dropped in the same booking as the goods, because a
    // leftover note could misname a later purchase under this store id.
    if (const game::PendingDeed* asked = Deeds::Find(WhatIsBoughtSubject(storeId))) {
        booking.push_back(ForgetPendingDeedCommand::Create(asked->key()));
    }
    std::vector<Task<game::PlayerCommandResult>> booked = EnqueueTogether(std::move(booking));
    game::PlayerCommandResult result = co_await booked.front();
    // The remaining commands are waited for, so that the save that follows in `GrantAndFinish`
    // comes after them. Their results aren't looked at.
    for (std::size_t index = 1; index < booked.size(); ++index) {
        co_await booked[index];
    }
    co_return result;
}

std::string StoreIAPManager::WhatIsBoughtSubject(const std::string& storeId) {
    // One subject per store id: "app.gems" gives "StorePurchase app.gems".
    return std::string(WhatIsBoughtDeed) + storeId;
}

Task<> StoreIAPManager::RememberWhatIsBought(std::string storeId, int entityTemplateId) {
    // A store id that sells one template says what it was.
    const std::vector<int>* bound = FindOrNull(_NativeMapping, storeId);
    // The note matters only where a store id sells at least two templates, because a transaction
    // names the store id and not the template.
    if (!bound || bound->size() < 2 || !GameState::Player || !ServiceLocator::SimulationManager) {
        co_return;
    }
    const std::string subject = WhatIsBoughtSubject(storeId);
    if (const game::PendingDeed* kept = Deeds::Find(subject)) {
        // The same template is already on record, for instance from an earlier attempt, so no new
        // write is needed. A note without the id reads as 0.
        if (Deeds::DetailsOf(*kept).value("EntityTemplateId", 0) == entityTemplateId) {
            co_return;
        }
        // The old note goes before the new one is kept, since `Deeds::Find` looks up by subject
        // and both have the same one.
        co_await Deeds::Finish(kept->key());
    }
    // Waits for the save, as the note has to outlive a run that ends while the store's sheet is
    // up.
    co_await EnqueueAndSave(
        KeepPendingDeedCommand::Create(Deeds::Make(subject, {{"EntityTemplateId", entityTemplateId}})));
}

Task<> StoreIAPManager::ForgetWhatIsBought(std::string storeId) {
    if (const game::PendingDeed* kept = Deeds::Find(WhatIsBoughtSubject(storeId))) {
        co_await Deeds::Finish(kept->key());
    }
}

int StoreIAPManager::WhatWasBought(const std::string& storeId, const std::vector<int>& bound) {
    if (const game::PendingDeed* asked = Deeds::Find(WhatIsBoughtSubject(storeId))) {
        // The note counts only if its template is still sold under this store id. With 101 and 205
        // bound, a note of 205 gives 205, while a note of 300, or none, gives 101. `bound` must
        // not be empty.
        if (const int etid = Deeds::DetailsOf(*asked).value("EntityTemplateId", 0); Contains(bound, etid)) {
            return etid;
        }
    }
    return bound.front();
}

void StoreIAPManager::CelebrateOwedPurchases() {
    if (ServiceLocator::RewardedPlay) {
        // Started without waiting, so the purchase returns its result before the celebration is
        // over.
        WrapErrors(ServiceLocator::RewardedPlay->CelebrateOwedPurchases());
    }
}

// Consumables

Task<PurchaseResult> StoreIAPManager::PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                                         std::vector<game::Grant> purchaseGrants) {
    return PurchaseConsumableById(product.entity_template_id(), std::move(location), std::move(purchaseGrants));
}

const StoreProduct* StoreIAPManager::FindProductToBuy(const std::string& name, StatsProperties& props,
                                                      StatsAction noMapping, std::string& errorReason) const {
    // On null, `errorReason` says why. On success `props` has gained the store's id, price and
    // currency for the caller's later reports.
    const StoreProduct* product = FindOrNull(_ProductMapping, name);
    if (!product) {
        Log.Error("purchase failed ProductMapping unset for et {}", name);
        Stats::Count(noMapping, props);
        errorReason = NoMapping;
        return nullptr;
    }
    props[StatsProp::product_id] = product->StoreId;
    props[StatsProp::local_price] = product->Price;
    props[StatsProp::local_currency] = product->CurrencyCode;
    if (_nativePurchaseTaskByProductId.contains(product->StoreId)) {
        // A second tap while the store's sheet is up buys nothing.
        Log.Error("duplicate native purchase task for product id {}", product->StoreId);
        errorReason = glimmer::NameOf(StorePurchaseFailure::ExistingPurchasePending);
        return nullptr;
    }
    return product;
}

Task<PurchaseResult> StoreIAPManager::PurchaseConsumableById(int etid, std::string location,
                                                             std::vector<game::Grant> purchaseGrants) {
    const ScopeGuard underWay = HoldPurchase();
    PurchaseResult purchase;
    const std::string name = TemplateName(etid);
    const int msrpPennies = Template(etid)->components().iap().msrp_pennies();
    const double msrp = msrpPennies / CentsPerDollar;
    StatsProperties props{
        {StatsProp::entity_template_name, name}, {StatsProp::trigger, location}, {StatsProp::msrp, msrp}};

    const StoreProduct* mapped =
        FindProductToBuy(name, props, StatsAction::iap_transaction_failed_no_mapping, purchase.ErrorReason);
    if (!mapped) {
        co_return purchase;
    }
    // Copied, because the pointer leads into a map that another `Init` may clear during the awaits
    // below.
    const StoreProduct product = *mapped;
    Stats::Count(StatsAction::iap_transaction_initiated, props);
    Log.Info("Begin purchase consumable {}", etid);

    // The promise is in place before anything is awaited or asked of the store. A second tap
    // during the save of the note is thus refused, and an answer that comes from within
    // `RequestPurchase` still finds its waiter.
    const Task<RuntimePurchaseResult> answer = GenerateNativePurchaseTask(product.StoreId);
    co_await RememberWhatIsBought(product.StoreId, etid);
    // The store knows a product by its canonical name, which for templates sharing a store id may
    // be another template's.
    RequestPurchase(_referenceProductNames.at(name));
    const RuntimePurchaseResult result = co_await answer;
    Log.Info("Native purchase returned {} {}", result.Successful, result.ReasonName());

    if (!result.Successful) {
        // A payment that waits for approval is delivered later, as what was asked for now.
        if (!result.Deferred) {
            // Nothing will be delivered for a failed attempt, so its note must not decide what a
            // later payment was for.
            co_await ForgetWhatIsBought(product.StoreId);
        }
        props[StatsProp::tx_error] = result.ReasonName();
        props[StatsProp::tx_error_message] = result.PurchaseFailureDescription.Message;
        props[StatsProp::tx_error_code] = -1;
        Stats::Count(StatsAction::iap_transaction_failed, props);
        purchase.ErrorReason = result.ReasonName();
        co_return purchase;
    }

    const StoreTransaction& transaction = result.PurchaseSuccessfulArgs;
    props[StatsProp::tx_id] = transaction.TransactionId;
    // The payment is told of once its goods are saved. A kill before then has the store deliver it to the next start,
    // which tells of it as it grants it; so does one whose grant failed, which is left open for the store to deliver.
    const std::optional<game::PlayerCommandResult> granted =
        co_await GrantAndFinish(etid, transaction, std::move(purchaseGrants));
    // The player has paid but the goods aren't booked. The transaction remains open, and the
    // caller sees a failure with no grants.
    if (!granted) {
        purchase.ErrorReason = GrantFailed;
        props[StatsProp::tx_error] = std::string(GrantFailed);
        Stats::Count(StatsAction::iap_transaction_failed, props);
        co_return purchase;
    }
    Stats::Count(StatsAction::iap_transaction_completed, props);
    ReportRevenue(name, msrpPennies, &product, transaction.TransactionId);
    ReportFiveDollarPurchase(msrpPennies);
    RaisePurchased(false);
    const auto& grants = granted->generic_grants_command_result().grants();
    purchase.Grants.assign(grants.begin(), grants.end());
    purchase.Successful = true;
    CelebrateOwedPurchases();
    co_return purchase;
}

// Restoring

Task<bool> StoreIAPManager::RecoverPurchases() {
    const Promise<bool> answered;
    StoreClient::Current().RestoreTransactions(
        Guarded(this, [answered](bool reached) { answered.TrySetResult(reached); }));
    // Tells only whether the store was reached, and this is also what the method returns; true
    // doesn't mean that anything was restored.
    const bool reached = co_await answered.GetTask();
    // Subscriptions are compared only after the store has answered, so being offline changes
    // nothing about them here.
    if (reached) {
        co_await RestoreSubscriptions();
    }
    co_return reached;
}

} // namespace glimmer
