#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/leagues/GameLeagueManager.h"

namespace glimmer {
namespace {

Task<> MakeLeagues() {
    co_await ServiceLocator::Leagues.Emplace().Init();
}

} // namespace

void InstallLeagues(Installation& install) {
    install.Awaiting(Moment::SocialStarted, ServiceLocator::Leagues, MakeLeagues);
}

} // namespace glimmer
