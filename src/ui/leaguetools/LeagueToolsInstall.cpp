#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/leagues/GameLeagueManager.h"
#include "ui/developer/ToolDialog.h"

namespace glimmer {
namespace {

/// Runs one of the league manager's developer operations, once it is there.
template <auto Operation, auto... Args>
void Run() {
    if (GameLeagueManager* leagues = ServiceLocator::Leagues.Get()) {
        WrapErrors((leagues->*Operation)(Args...));
    }
}

} // namespace

void InstallLeagueTools(Installation&) {
    OfferedTools::Offer("leagues", {
                                       {"+LeagueP", Run<&GameLeagueManager::UpdateScore, 2000>},
                                       {"-LeagueP", Run<&GameLeagueManager::UpdateScore, -100>},
                                       {"Fill League", Run<&GameLeagueManager::AdminFillLeagueWithBots>},
                                       {"End League", Run<&GameLeagueManager::AdminFinishLeague>},
                                       {"+League Tier", Run<&GameLeagueManager::AdminIncreaseLeague>},
                                       {"-League Tier", Run<&GameLeagueManager::AdminDecreaseLeague>},
                                   });
}

} // namespace glimmer
