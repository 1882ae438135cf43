#pragma once

#include "schema/player_command.pb.h"

#include <vector>

namespace glimmer {

/// Buys back a broken win streak, for gems.
namespace KeepStreakCommand {
game::PlayerCommand Create(int streak, int coinCost);
}

/// The same on the win-streak ladder, which goes on to show the step up to the streak.
namespace KeepLadderWinStreakCommand {
game::PlayerCommand Create(int streak, int gemCost);
}

/// Pays whatever it is given, which its result lists: the caller knows which rung was reached.
namespace WinStreakLadderClaimRewardsCommand {
game::PlayerCommand Create(const std::vector<game::Grant>& rewards);
}

/// Sets one of the player's own two streak counters, which are not the streak of the duel statistics.
namespace SetStreakCommand {
game::PlayerCommand Create(bool isLoseStreak, int newVal);
}

} // namespace glimmer
