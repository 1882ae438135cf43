#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/leaderboards/GameLeaderboardManager.h"

namespace glimmer {

void InstallLeaderboards(Installation& install) {
    namespace SL = ServiceLocator;
    // The first run's steps find it before the bootstrap, and each run makes it anew.
    install.At(Moment::ProcessStart, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    install.At(Moment::Bootstrap, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
}

} // namespace glimmer
