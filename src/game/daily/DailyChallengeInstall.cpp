/*
 * Creates the daily challenge manager at the Bootstrap moment and offers its reminders as a source
 * of local notifications. The callback looks the manager up when it runs, so without one it
 * schedules nothing.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "game/daily/DailyChallengeManager.h"

namespace glimmer {

void InstallDailyChallenge(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::DailyChallengeManager, [] { SL::DailyChallengeManager.Emplace().Init(); });
    LocalNotifSources.Offer("DailyChallenge", {.Queue = [](const Player&) {
                                if (SL::DailyChallengeManager) {
                                    SL::DailyChallengeManager->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
