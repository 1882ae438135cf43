#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "game/achievements/AchievementsManager.h"

namespace glimmer {

void InstallAchievements(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::Achievements, [] { SL::Achievements.Emplace().Init(); });
    LocalNotifSources.Offer("Achievements", {.Queue = [](const Player&) {
                                if (ServiceLocator::Achievements) {
                                    ServiceLocator::Achievements->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
