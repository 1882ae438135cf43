#pragma once

#include "common/DateTime.h"
#include "schema/event_content.pb.h"
#include "schema/player_command.pb.h"

#include <map>
#include <vector>

namespace glimmer {

/// The tier of a 1-based rank: the first whose range holds it, where a `max_rank` of -1 has no bound. Null for none.
const game::BaseEventReward* FindRewardTier(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers,
                                            int rank);

/// Records a new period of the daily or the weekly leaderboard: its event, end and place in the cycle, and for a
/// daily board the bots' targets. A new weekly period counts the week's wins afresh.
namespace SetDailyLeaderboardCommand {
struct Args {
    int64_t EventId = 0;
    bool IsWeekly = false;
    DateTime EndTime;
    int CycleIndex = 0;
    int EstimatedPlayerScore = 0;
    std::map<int64_t, int32_t> BotIdsToMaxScores;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetDailyLeaderboardCommand

/// Pays the tier of a finished board's rank, and forgets the board, so that it is paid once. Answers the grants,
/// the summed resources first; nothing typed when no tier holds the rank.
namespace DailyLeaderboardCollectCommand {
struct Args {
    int64_t EventId = 0;
    /// From 1, the bots counted on a daily board.
    int Rank = 0;
    bool IsDaily = true;
};
game::PlayerCommand Create(const Args& args);
} // namespace DailyLeaderboardCollectCommand

/// Forgets the boards of events that are gone.
namespace DailyLeaderboardCleanupCommand {
struct Args {
    std::vector<int64_t> DailyEventIds;
    std::vector<int64_t> WeeklyEventIds;
};
game::PlayerCommand Create(const Args& args);
} // namespace DailyLeaderboardCleanupCommand

/// Counts a match won this week; the first after the weekly board's end starts the count afresh.
namespace IncrementWeeklyWinsCommand {
game::PlayerCommand Create();
} // namespace IncrementWeeklyWinsCommand

/// Marks a seasonal leaderboard's result as shown, or as rewarded with its grants.
namespace SeasonalLeaderboardCommand {
struct Args {
    game::SeasonalLeaderboardCommandType Type = game::SeasonalLeaderboardCommandType_Unset;
    int SeasonalEtid = 0;
    std::vector<game::Grant> Rewards;
};
game::PlayerCommand Create(const Args& args);
} // namespace SeasonalLeaderboardCommand

} // namespace glimmer
