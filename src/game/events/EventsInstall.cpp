#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"

namespace glimmer {

void InstallEvents(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::HighScoreEventManager, [] { SL::HighScoreEventManager.Emplace().Init(); });
    install.At(Moment::PlayerLoaded, SL::TotalScoreEventManager, [] { SL::TotalScoreEventManager.Emplace().Init(); });
    install.At(Moment::SocialStarted, SL::Events, [] { SL::Events.Emplace().Init(); });
}

} // namespace glimmer
