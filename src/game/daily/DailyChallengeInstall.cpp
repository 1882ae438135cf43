#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/daily/DailyChallengeManager.h"

namespace glimmer {

void InstallDailyChallenge(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::DailyChallengeManager, [] { SL::DailyChallengeManager.Emplace().Init(); });
}

} // namespace glimmer
