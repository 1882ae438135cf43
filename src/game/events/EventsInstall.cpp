#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"

namespace glimmer {

void InstallEvents(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::HighScoreEventManager, [] { SL::HighScoreEventManager.Emplace().Init(); });
    install.At(Moment::PlayerLoaded, SL::TotalScoreEventManager, [] { SL::TotalScoreEventManager.Emplace().Init(); });
    install.At(Moment::SocialStarted, SL::Events, [] { SL::Events.Emplace().Init(); });
    LocalNotifSources.Offer("ScoreEvents", {.Queue = [](const Player&) {
                                if (SL::HighScoreEventManager) {
                                    SL::HighScoreEventManager->ScheduleLocalNotifications();
                                }
                                if (SL::TotalScoreEventManager) {
                                    SL::TotalScoreEventManager->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
