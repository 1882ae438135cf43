#include "base/Installation.h"
#include "game/dueljourney/DuelJourneyManager.h"

namespace glimmer {

void InstallDuelJourney(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::DuelJourney, [] { ServiceLocator::DuelJourney.Emplace(); });
}

} // namespace glimmer
