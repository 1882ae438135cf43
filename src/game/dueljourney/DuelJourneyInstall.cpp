#include "base/Installation.h"
#include "base/services/LocalNotifOffers.h"
#include "game/dueljourney/DuelJourneyManager.h"

namespace glimmer {

void InstallDuelJourney(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::DuelJourney, [] { ServiceLocator::DuelJourney.Emplace(); });
    LocalNotifSources.Offer("DuelJourney", {.Queue = [](const Player&) {
                                if (ServiceLocator::DuelJourney) {
                                    ServiceLocator::DuelJourney->ScheduleLocalNotifs();
                                }
                            }});
}

} // namespace glimmer
