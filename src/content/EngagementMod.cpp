/*
 * Turns the active player's recent play into the value of a matching band: the requirements come
 * first, then the measure, then the bands in their listed order.
 */
#include "content/EngagementMod.h"

#include "base/GameState.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"
#include "schema/resources.pb.h"

#include <algorithm>
#include <numeric>

namespace glimmer {

std::optional<float> TryGetValue(const game::EngagementModComponent& modifier) {
    if (!RequirementManager::CheckRequirements(modifier.requirements())) {
        return std::nullopt;
    }
    const float measure = modifier.has_daily_turns_avg() ? CalcDailyTurnsAvg(modifier) : 0;
    for (const game::EngagementModValue& band : modifier.mod_values()) {
        // Both bounds are inclusive, and a maximum of 0 or less leaves the band open at the top.
        // With bands 0 to 5 and 5 to 0, a measure of 5 takes the first.
        if (measure >= band.min_threshold() && (band.max_threshold() <= 0 || measure <= band.max_threshold())) {
            return band.value();
        }
    }
    return std::nullopt;
}

float CalcDailyTurnsAvg(const game::EngagementModComponent& modifier) {
    const auto& turnsByDay = GameState::Player->Record().recent_days_turns_played();
    const game::EngagementCalcMethodDailyTurnsAvg& method = modifier.daily_turns_avg();
    const int days = std::min(method.avg_days(), turnsByDay.size());
    if (turnsByDay.size() < method.min_days() || days <= 0) {
        return 0;
    }
    // Integer division drops the fraction: 3, 4 and 4 turns give 11 / 3 = 3.
    const std::int64_t average = std::accumulate(turnsByDay.end() - days, turnsByDay.end(), std::int64_t{0}) / days;
    return static_cast<float>(average);
}

} // namespace glimmer
