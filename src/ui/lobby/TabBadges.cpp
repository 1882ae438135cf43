/*
 * Compares a player's named timer with the given time in whole Unix seconds: 86400 seconds apart
 * is false, 86401 is true.
 */
#include "ui/lobby/TabBadges.h"

#include "common/Timestamps.h"
#include "player/Player.h"

namespace glimmer::TabBadges {

bool IsOlderThanADay(const Player& player, std::string_view timerName, DateTime now) {
    const std::optional<DateTime> timer = player.TryGetTimerDateTime(timerName);
    return timer && std::chrono::seconds(ToUnixSeconds(now) - ToUnixSeconds(*timer)) > std::chrono::days(1);
}

} // namespace glimmer::TabBadges
