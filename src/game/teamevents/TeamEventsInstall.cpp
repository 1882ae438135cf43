#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/teamevents/TeamEventManager.h"
#include "player/RequirementValueOffers.h"

namespace glimmer {

void InstallTeamEvents(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::TeamEventManager, [] { SL::TeamEventManager.Emplace().Init(); });
    const auto isActive = [](EventScopeConfiguration::EventType scope, EventActionType action) {
        return RequirementValue{.Measure = [scope, action](const Player&, const game::Requirement&, DateTime) {
            return SL::TeamEventManager && SL::TeamEventManager->TryGetActiveEvent(scope, action) ? 1 : 0;
        }};
    };
    FeatureRequirementValues.Offer(
        "TeamTreasureEventActive",
        isActive(EventScopeConfiguration::EventType::TeamEventTotal, EventActionType::TeamEventTotal));
    FeatureRequirementValues.Offer(
        "TeamHighScoreEventActive",
        isActive(EventScopeConfiguration::EventType::TeamEventBest, EventActionType::TeamEventBest));
}

} // namespace glimmer
