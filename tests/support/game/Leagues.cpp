/*
 * Sets up leagues for a test: content that unlocks them, a league filled with bots once the player
 * is registered, and the points to check afterwards.
 */
#include "support/game/Leagues.h"

#include "base/ServiceLocator.h"
#include "game/leagues/GameLeagueManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Stepping.h"
#include "support/game/Rewards.h"

namespace glimmer::test {

std::vector<std::string> LeaguesUnlocked() {
    return {FeatureGate("e_feature_leagues", true), FeatureGate("e_feature_leagues_booster", true),
            FeatureGate("e_feature_leagues_tutorial_prompt", true), FeatureGate("e_feature_leagues_reminder", true)};
}

void JoinFilledLeague() {
    if (!RunUntil([] { return ServiceLocator::Leagues && ServiceLocator::Leagues->IsRegistered(); }, 10s)) {
        throw std::runtime_error("the player was not registered for leagues");
    }
    // The order matters: the board is loaded only after the bots are in, and a failed fill skips
    // the refresh.
    if (!Await(ServiceLocator::Leagues->AdminFillLeagueWithBots()) ||
        !Await(ServiceLocator::Leagues->RefreshLeaderboard())) {
        throw std::runtime_error("the league was not filled");
    }
}

int MyLeaguePoints() {
    const LeagueManager* const service = ServiceLocator::Leagues ? ServiceLocator::Leagues->Service() : nullptr;
    // Without a manager or service this is 0 too, so 0 does not prove that the player is
    // registered.
    return service ? service->LeaguePoints() : 0;
}

} // namespace glimmer::test
