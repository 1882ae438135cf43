#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"

namespace glimmer {

class Player;

/// When the lobby's tabs carry a badge.
namespace TabBadges {

/// False for a timer that was never set.
bool IsOlderThanADay(const Player& player, std::string_view timerName, DateTime now);
/// Raises the badge again a day after it was cleared, if the active player can afford a tile.
Task<> RenewTilesBadge();
bool HasTilesBadge(const Player& player);
/// It announces the shop's free chest.
bool HasShopBadge(const Player& player, DateTime now);
/// The achievements with a tier to claim, and the daily ones not yet seen.
int AchievementsBadgeCount();

} // namespace TabBadges
} // namespace glimmer
