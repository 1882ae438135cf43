#pragma once

#include "common/DateTime.h"

#include <string_view>

namespace glimmer {

class Player;

/// What the lobby's tabs share for their badges.
namespace TabBadges {

/// False for a timer that was never set.
bool IsOlderThanADay(const Player& player, std::string_view timerName, DateTime now);

} // namespace TabBadges
} // namespace glimmer
