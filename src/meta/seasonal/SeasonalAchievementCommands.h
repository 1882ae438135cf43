#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>

namespace glimmer {

/// Starts one occurrence of a season: records it as the player's active one and gives an achievement season a fresh
/// start, or binds a leaderboard season to its event.
namespace ActivateSeasonalAchievementCommand {
struct Args {
    int AchievementEtid = 0;
    /// The event that serves as a leaderboard season's board; -1 for an achievement season.
    std::int64_t LeaderboardEventInstanceId = -1;
    /// The UTC year of the occurrence's start.
    int StartDateYear = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ActivateSeasonalAchievementCommand

/// Buys the last chance of the active season, after its end and within its allowance: its end moves to the time of
/// purchase plus the extension's length.
namespace ExtendSeasonalAchievementCommand {
struct Args {
    int SeasonalAchievementEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ExtendSeasonalAchievementCommand

} // namespace glimmer
