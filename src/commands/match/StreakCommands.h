#pragma once

#include "schema/player_command.pb.h"

#include <vector>

namespace glimmer {

/// Buys back a broken win streak, for gems.
namespace KeepStreakCommand {
struct Args {
    /// In gems.
    int CoinCost = 0;
    /// The win streak to restore.
    int Streak = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace KeepStreakCommand

/// The same on the win-streak ladder, which goes on to show the step up to the streak.
namespace KeepLadderWinStreakCommand {
struct Args {
    int GemCost = 0;
    /// The win streak to restore.
    int KeepStreak = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace KeepLadderWinStreakCommand

/// Pays whatever it is given, which its result lists: the caller knows which rung was reached.
namespace WinStreakLadderClaimRewardsCommand {
game::PlayerCommand Create(const std::vector<game::Grant>& rewards);
}

/// Keeps what the win-streak ladder has paid of a streak. It goes in the batch of the claims that pay the rungs, so
/// that a kill can neither leave them paid and unrecorded nor recorded and unpaid.
namespace WinStreakLadderPaidCommand {
game::PlayerCommand Create(const game::WinStreakLadderState& paid);
}

/// Sets one of the player's own two streak counters, which are not the streak of the duel statistics.
namespace SetStreakCommand {
struct Args {
    bool IsLoseStreak = false;
    int NewStreakValue = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetStreakCommand

} // namespace glimmer
