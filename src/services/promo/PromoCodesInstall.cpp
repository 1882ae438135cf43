/*
 * At the player-loaded moment, creates the promotion-code manager and starts it with the account
 * manager's session, read then and not at registration.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "services/account/UserAccountManager.h"
#include "services/promo/PromoCodeManager.h"

namespace glimmer {

void InstallPromotionCodes(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::PromotionCodeManager,
               [] { SL::PromotionCodeManager.Emplace().Init(SL::UserAccountManager->Session()); });
}

} // namespace glimmer
