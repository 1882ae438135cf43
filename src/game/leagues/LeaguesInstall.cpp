/*
 * Connects leagues to the game: it creates the manager when the social service has started, and
 * offers a notification queue, a requirement value and a player property. Each callback looks the
 * manager up when it runs, not when it is offered, so an empty slot queues nothing, measures 0 or
 * yields no properties.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "base/services/LocalNotifOffers.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/RequirementValueOffers.h"
#include "schema/requirements.pb.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"

namespace glimmer {
namespace {

// Emplace fills the slot before Init is awaited, so the callbacks below can reach the manager
// while Init is still running.
Task<> MakeLeagues() {
    co_await ServiceLocator::Leagues.Emplace().Init();
}

} // namespace

void InstallLeagues(Installation& install) {
    install.Awaiting(Moment::SocialStarted, ServiceLocator::Leagues, MakeLeagues);
    LocalNotifSources.Offer("Leagues", {.Queue = [](const Player&) {
                                if (ServiceLocator::Leagues) {
                                    ServiceLocator::Leagues->ScheduleLocalNotifications();
                                }
                            }});
    FeatureRequirementValues.Offer(
        "LeagueTier", {.Measure = [](const Player&, const game::Requirement& requirement, DateTime) {
            const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
            const LeagueManager* service = leagues ? leagues->Service() : nullptr;
            // The tier must match exactly: if the subject names one tier, a player in a higher one
            // also measures 0.
            return service && service->IsEnabled() && service->CurrentLeague() == requirement.check_subject() ? 1 : 0;
        }});
    PlayerPropertySources.Offer("Leagues", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
                                    const LeagueTier* const tier = leagues ? leagues->CurrentTier() : nullptr;
                                    // Without a tier the property is left out, not sent as an
                                    // empty value.
                                    return tier ? PlayerPropertyValues{{StatsUserProp::actual_league, tier->Id}}
                                                : PlayerPropertyValues{};
                                }});
}

} // namespace glimmer
