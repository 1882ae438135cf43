#pragma once

#include <optional>

namespace game {
class EngagementModComponent;
}

namespace glimmer {

/// The factor of the first band that holds the active player's engagement. Nothing when no band does, or when the
/// component's requirements fail.
std::optional<float> TryGetValue(const game::EngagementModComponent& modifier);

/// The active player's turns a day over the most recent days, truncated to a whole number.
float CalcDailyTurnsAvg(const game::EngagementModComponent& modifier);

} // namespace glimmer
