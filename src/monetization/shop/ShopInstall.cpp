#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "engine/core/Task.h"
#include "monetization/shop/ShopManager.h"

namespace glimmer {

void InstallShop(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::ShopManager, [] { SL::ShopManager.Emplace().Init(); });
    // Once the player's promotion-code client is there: the codes whose claims lost their answers are paid at a start,
    // and in a game left open, as its day turns.
    install.At(Moment::PlayerLoaded, "PromotionClaims", [] { WrapErrors(ShopManager::SendKeptPromotionClaims()); });
    install.At(Moment::DayTurned, "PromotionClaims", [] { WrapErrors(ShopManager::SendKeptPromotionClaims()); });
}

} // namespace glimmer
