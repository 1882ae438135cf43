/*
 * Looks up a product's grants for the prompts and blurs what lies behind them under a guard.
 */
#include "ui/prompts/OfferPrompt.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

std::vector<game::Grant> ProductGrants(int productEtid) {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productEtid);
    if (!product) {
        return {};
    }
    const auto& grants = product->components().iap().grants();
    return {grants.begin(), grants.end()};
}

ScopeGuard BlurBehind() {
    ServiceLocator::UI->BlurAll();
    return ScopeGuard([] {
        // The guard may run after the UI service has gone, so it looks the service up afresh.
        if (ServiceLocator::UI) {
            ServiceLocator::UI->UnBlurAll();
        }
    });
}

} // namespace glimmer
