#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/teamevents/TeamEventManager.h"

namespace glimmer {

void InstallTeamEvents(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::TeamEventManager, [] { SL::TeamEventManager.Emplace().Init(); });
}

} // namespace glimmer
