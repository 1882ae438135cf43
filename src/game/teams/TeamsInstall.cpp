#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/teams/GameTeamManager.h"

namespace glimmer {

void InstallTeams(Installation& install) {
    install.At(Moment::SocialStarted, ServiceLocator::Teams, [] { ServiceLocator::Teams.Emplace().Init(); });
}

} // namespace glimmer
