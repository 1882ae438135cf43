/*
 * Registers the purchase payouts of the limited-time and progressive offers at once, and leaves
 * their services to be created later, at bootstrap and after the player has loaded.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/offers/OfferCommands.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/offers/ProgressiveIapManager.h"

namespace glimmer {

void InstallOffers(Installation& install) {
    namespace SL = ServiceLocator;
    PurchasePayouts.Offer("LimitedTimeOffers", {.Pay = &PayOfferPurchase});
    PurchasePayouts.Offer("ProgressiveOffer", {.Pay = &PayProgressiveOfferPurchase});
    install.At(Moment::Bootstrap, SL::ProgressiveIap, [] { SL::ProgressiveIap.Emplace(); });
    install.At(Moment::PlayerLoaded, SL::LTO, [] { SL::LTO.Emplace().Init(); });
    // The turn of the day can come while the slot is empty, hence the check.
    install.At(Moment::DayTurned, SL::LTO, [] {
        if (SL::LTO) {
            SL::LTO->ReadWindowsAgain();
        }
    });
}

} // namespace glimmer
