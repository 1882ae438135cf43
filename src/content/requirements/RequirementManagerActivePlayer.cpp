/*
 * Supplies the active player and the present time to the checks that take a source and a time, and
 * pays costs. The short forms dereference GameState::Player, so a player has to be active before
 * they are called. AssessCosts works in two passes over the same list: the first only checks and
 * returns false on a problem, the second takes the resources. Nothing is paid until the whole list
 * has been found affordable.
 */
#include "content/requirements/RequirementManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/Player.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <ranges>

namespace glimmer::RequirementManager {
namespace {

constexpr Logger Log{"RequirementManager"};

bool IsResourceCost(const game::Requirement& requirement) {
    // Requirements of other kinds in a cost list are neither checked nor paid by AssessCosts.
    // CheckCost is what evaluates the full list.
    return requirement.requirement_type() == game::ResourceRequirement;
}

} // namespace

RequirementResult CheckRequirements(const RequirementList& requirements) {
    return CheckRequirements(requirements, *GameState::Player, GameTime::Now());
}

RequirementResult CheckVisibility(RequirementSetRef set) {
    return CheckVisibility(set, *GameState::Player, GameTime::Now());
}

RequirementResult CheckUnlock(RequirementSetRef set) {
    return CheckUnlock(set, *GameState::Player, GameTime::Now());
}

RequirementResult CheckCost(RequirementSetRef set) {
    return CheckCost(set, *GameState::Player, GameTime::Now());
}

RequirementResult CheckVisibleAndUnlocked(RequirementSetRef set) {
    return CheckVisibleAndUnlocked(set, *GameState::Player, GameTime::Now());
}

RequirementResult CheckSkip(RequirementSetRef set) {
    return CheckSkip(set, *GameState::Player, GameTime::Now());
}

RequirementResult CheckFeature(int entityTemplateId) {
    // The player serves twice, as the provider of templates and as the source of values.
    return CheckFeature(entityTemplateId, *GameState::Player, *GameState::Player, GameTime::Now());
}

bool AssessCosts(const RequirementList& costs, const StatsProperties& additionalStatsProps) {
    return AssessCosts(costs, *GameState::Player, GameTime::Now(), additionalStatsProps);
}

bool AssessCosts(const RequirementList& costs, Player& player, DateTime now,
                 const StatsProperties& additionalStatsProps) {
    // The view is lazy and refers to `costs`, so the list must stay unchanged through both loops.
    auto resourceCosts = costs | std::views::filter(IsResourceCost);
    // Two costs in one resource are paid from one balance, so each is checked against what the ones before it left.
    std::map<int, std::int64_t> committed;
    for (const game::Requirement& cost : resourceCosts) {
        if (cost.check_amount() < 0) {
            // Paying it would grant the resource instead.
            Log.Error("Failed to assess costs for {} wanted a negative amount {}", cost.check_subject_id(),
                      cost.check_amount());
            return false;
        }
        // A resource met for the first time starts at 0. This is a reference into the map, so the
        // addition below is seen by later costs. With a balance of 100 and costs of 60 and 50, the
        // first leaves 40 and the second fails.
        std::int64_t& taken = committed[cost.check_subject_id()];
        const std::int64_t left = player.GetResourceValue(cost.check_subject_id(), now) - taken;
        if (left < cost.check_amount()) {
            Log.Error("Failed to assess costs for {} wanted {} but only have {}", cost.check_subject_id(),
                      cost.check_amount(), left);
            return false;
        }
        taken += cost.check_amount();
    }
    // Reached only when every resource cost fits. Paying inside the loop above would leave earlier
    // costs taken when a later one fails.
    for (const game::Requirement& cost : resourceCosts) {
        // A payment is a grant of the negated amount. Negative amounts were refused above, so the
        // negation cannot overflow.
        player.GrantResource(cost.check_subject_id(), -cost.check_amount(), now,
                             GrantContext(GrantContextType::ResourceRequirement, additionalStatsProps));
    }
    return true;
}

} // namespace glimmer::RequirementManager
