/*
 * Adds league buttons to the common developer tools. Most go through one template that looks up
 * the league manager at the press, plays a sound and starts the chosen operation without awaiting
 * it; ending a league first clears the season's rewards.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/admin/AdminCommand.h"
#include "game/leagues/GameLeagueManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"

namespace glimmer {
namespace {

/// Runs one of the league manager's developer operations, once it is there.
template <auto Operation, auto... Args>
void Run() {
    // Looked up at each press, so a button pressed without a manager does nothing, not even the
    // sound.
    if (GameLeagueManager* leagues = ServiceLocator::Leagues.Get()) {
        ServiceLocator::Sound->PlayClip("AdminAction");
        WrapErrors((leagues->*Operation)(Args...));
    }
}

/// The season's reward is forgotten before the season ends, so that its end pays again.
Task<> FinishLeague() {
    const LeagueManager* const service = ServiceLocator::Leagues ? ServiceLocator::Leagues->Service() : nullptr;
    if (!service) {
        co_return;
    }
    // Awaited, so that the clearing command is through before the season is told to end.
    co_await Enqueue(AdminCommand::ClearLeagueSeasonRewards(service->CurrentSeason()));
    Run<&GameLeagueManager::AdminFinishLeague>();
}

} // namespace

void InstallLeagueTools(Installation&) {
    // The score steps are template arguments, so each button is a plain function without captures:
    // one adds 2000, the other takes 100.
    CommonDeveloperTools.Offer("Leagues", {
                                              {"+LeagueP", Run<&GameLeagueManager::UpdateScore, 2000>},
                                              {"-LeagueP", Run<&GameLeagueManager::UpdateScore, -100>},
                                              {"Fill League", Run<&GameLeagueManager::AdminFillLeagueWithBots>},
                                              {"End League", [] { WrapErrors(FinishLeague()); }},
                                              {"+League Tier", Run<&GameLeagueManager::AdminIncreaseLeague>},
                                              {"-League Tier", Run<&GameLeagueManager::AdminDecreaseLeague>},
                                          });
}

} // namespace glimmer
