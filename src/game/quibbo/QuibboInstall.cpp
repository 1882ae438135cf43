/*
 * Sets up the Quibbo manager for the moment a player is loaded and offers a notification source at
 * once, which tests for the manager on every call because the offer is made before the manager
 * exists.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "game/quibbo/QuibboManager.h"

namespace glimmer {

void InstallQuibbo(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::QuibboManager, [] { SL::QuibboManager.Emplace(); });
    LocalNotifSources.Offer("Quibbo", {.Queue = [](const Player&) {
                                if (ServiceLocator::QuibboManager) {
                                    ServiceLocator::QuibboManager->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
