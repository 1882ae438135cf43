/*
 * Hooks teams into the game: the team manager is created and initialised at the SocialStarted
 * moment, while one requirement value and one player property are offered by name.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "game/teams/GameTeamManager.h"
#include "player/RequirementValueOffers.h"
#include "services/social/teams/TeamStats.h"

namespace glimmer {

void InstallTeams(Installation& install) {
    install.At(Moment::SocialStarted, ServiceLocator::Teams, [] { ServiceLocator::Teams.Emplace().Init(); });
    FeatureRequirementValues.Offer("HasTeam", {.Measure = [](const Player&, const game::Requirement&, DateTime) {
                                       // Reads 0 while the manager does not exist yet, so asking
                                       // early is allowed.
                                       return ServiceLocator::Teams && ServiceLocator::Teams->MyTeam() ? 1 : 0;
                                   }});
    PlayerPropertySources.Offer("TeamType", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    return {{StatsUserProp::team_type, Stats::GetTeamType()}};
                                }});
}

} // namespace glimmer
