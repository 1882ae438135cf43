/*
 * Runs the shop without a store: `Init` lists the ids of the templates tagged `IAP`, gives them
 * their default store fields and, after a random wait, reports the catalogue as loaded. Both kinds
 * of purchase check that list and then queue a command on the simulation, so goods and
 * subscriptions reach the player's state with no charge. The purchased event follows only once
 * that command has succeeded. The list holds ids, not templates, and readers look them up through
 * the current player, so a player must exist before `Init`.
 */
#include "monetization/iap/EditorIAPManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "commands/economy/PurchaseCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "monetization/iap/StoreFields.h"
#include "monetization/prompts/PromptGates.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EditorIAPManager"};

} // namespace

Task<bool> EditorIAPManager::Init() {
    Log.Info("Init Editor IAP");
    _LoadedCatalog.clear();
    for (const game::EntityTemplate* product :
         GameState::Player->Templates().GetEntityTemplatesByTag(game::EntityTag::IAP)) {
        InitalizeSku(*product);
    }
    // Callers of `CompletionPromise` from here on wait for this load, not for an earlier one.
    _completion = {};
    // The ids are listed before the wait, so during a first load lookups and purchases already
    // work while `HasCompletedLoading` is still false.
    co_await Delay(std::chrono::milliseconds(Random::Shared().Next(MinLoadMilliseconds, MaxLoadMilliseconds)));
    _isLoadComplete = true;
    _completion.TrySetResult(true);
    Stats::Count(StatsAction::iap_catalog_loaded);
    co_return true;
}

void EditorIAPManager::InitalizeSku(const game::EntityTemplate& product) {
    const int etid = product.entity_template_id();
    IapStoreFieldTable::DoDefaultAssignment(product, GameState::Player->Templates().GetEntityTemplateName(etid));
    _LoadedCatalog.push_back(etid);
}

const game::EntityTemplate* EditorIAPManager::GetPurchaseableItem(int entityTemplateId) const {
    return Contains(_LoadedCatalog, entityTemplateId) ? GameState::Player->GetEntityTemplateById(entityTemplateId)
                                                      : nullptr;
}

std::vector<const game::EntityTemplate*>
EditorIAPManager::GetPurchaseableSubscriptions(const std::string& groupId) const {
    std::vector<const game::EntityTemplate*> subscriptions;
    for (const int etid : _LoadedCatalog) {
        const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(etid);
        // A template without a group has an empty id here, so a caller that wants subscriptions
        // alone must pass a group that isn't empty.
        if (product && product->components().iap().subscription_group_id() == groupId) {
            subscriptions.push_back(product);
        }
    }
    return subscriptions;
}

Task<PurchaseResult> EditorIAPManager::PurchaseConsumable(const game::EntityTemplate& product, std::string,
                                                          std::vector<game::Grant> purchaseGrants) {
    // Only the id goes on into the coroutine, so nothing after a suspension depends on the
    // caller's reference.
    return Buy(product.entity_template_id(), std::move(purchaseGrants));
}

Task<PurchaseResult> EditorIAPManager::Buy(int etid, std::vector<game::Grant> purchaseGrants) {
    // The guard lives in the coroutine's frame, so the purchase counts as under way across the
    // awaits and is released on whichever return is taken.
    const ScopeGuard underWay = HoldPurchase();
    PurchaseResult purchase;
    if (!Contains(_LoadedCatalog, etid)) {
        purchase.ErrorReason = "iap_transaction_failed_no_mapping";
        co_return purchase;
    }
    const game::PlayerCommandResult result = co_await Enqueue(ApplyTrustedPurchaseCommand::Create(
        {.EntityTemplateId = etid, .LogGrants = true, .OverrideGrants = std::move(purchaseGrants)}));
    if (!result.successful()) {
        purchase.ErrorReason = "GrantFailed";
        co_return purchase;
    }
    // Comes after the check above, so that a failed grant leaves the offer unused.
    if (std::optional<game::PlayerCommand> usedUp = SkipItsPrompts::UseUpOfferWhenBought(etid)) {
        co_await Enqueue(*std::move(usedUp));
    }
    const auto& grants = result.generic_grants_command_result().grants();
    purchase.Grants.assign(grants.begin(), grants.end());
    purchase.Successful = true;
    RaisePurchased(false);
    co_return purchase;
}

Task<bool> EditorIAPManager::PurchaseSubscription(const game::EntityTemplate& product, std::string) {
    return Subscribe(product.entity_template_id());
}

Task<bool> EditorIAPManager::Subscribe(int etid) {
    const ScopeGuard underWay = HoldPurchase();
    if (!Contains(_LoadedCatalog, etid)) {
        co_return false;
    }
    // With a period of 30 days and a trial of 7, the subscription expires 30 days from now; the
    // trial is passed on separately and not added.
    const int days = StoreFields(*GameState::Player->GetEntityTemplateById(etid)).NativeDuration;
    const game::PlayerCommandResult result = co_await Enqueue(
        ActivateSubscriptionCommand::Create({.EntityTemplateId = etid,
                                             .ExpiresDate = GameTime::Now().AddDays(days),
                                             .TrialDurationDays = StoreTrialDays(*GameState::Player, etid)}));
    if (!result.successful()) {
        co_return false;
    }
    RaisePurchased(true);
    co_return true;
}

} // namespace glimmer
