/*
 * Plays the store's part in a purchase: it notes the location, takes the next scripted outcome,
 * and either reports that failure or grants the product's goods through a command.
 */
#include "support/game/ScriptedStore.h"

#include "base/GameState.h"
#include "commands/economy/RewardCommands.h"
#include "monetization/shop/ShopManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer::test {

Task<PurchaseResult> ScriptedStore::PurchaseConsumable(const game::EntityTemplate& product, std::string location,
                                                       std::vector<game::Grant> /*purchaseGrants*/) {
    return Buy(product, std::move(location));
}

// Takes the product by value, because `grants` below refers into it across the suspension.
Task<PurchaseResult> ScriptedStore::Buy(game::EntityTemplate product, std::string location) {
    Purchases.push_back(location);
    if (OnPurchase) {
        // Runs before the outcome is taken, so the callback can still script the result of this
        // very purchase.
        OnPurchase();
    }
    std::string failure;
    // With {"", "declined"}, the first purchase succeeds, the second fails as "declined" and the
    // third succeeds again.
    if (!Outcomes.empty()) {
        failure = Outcomes.front();
        Outcomes.pop_front();
    }
    if (!failure.empty()) {
        co_return PurchaseResult{.ErrorReason = failure};
    }
    const auto& grants = product.components().iap().grants();
    co_await Enqueue(RewardGrantsCommand::Create({.Rewards = grants, .GrantContextType = GrantContextType::IAP}));
    co_return PurchaseResult{.Successful = true, .Grants = {grants.begin(), grants.end()}};
}

ScriptedStore& UseShopWithScriptedStore() {
    ServiceLocator::ShopManager.Emplace();
    return ServiceLocator::IapManager.Emplace<ScriptedStore>();
}

const game::EntityTemplate* ScriptedStore::GetPurchaseableItem(int entityTemplateId) const {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(entityTemplateId);
    // Null both for an unknown template and for one without a purchase component.
    return product && product->components().has_iap() ? product : nullptr;
}

} // namespace glimmer::test
