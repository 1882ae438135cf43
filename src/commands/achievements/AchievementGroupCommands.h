#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <vector>

namespace glimmer {

/// Hands out a group's new set: its achievements start afresh, the reward may be claimed again, and every other
/// achievement that the group ever handed out counts one more activation away.
namespace ActivateAchievementGroupCommand {
struct Args {
    int AchievementGroupEtid = 0;
    /// In the order the views list them.
    std::vector<int> AchievementEtids;
    /// Unix seconds of the group's next refresh.
    int64_t RefreshTimestamp = 0;
    /// With a `PickCount`, the command draws that many of them in place of `AchievementEtids`.
    std::vector<game::GroupAchievementCandidate> Candidates;
    int PickCount = 0;
};
/// Answers the achievements that it handed out as a `GroupAchievementPicksResult`.
game::PlayerCommand Create(const Args& args);
} // namespace ActivateAchievementGroupCommand

/// Empties a group for its cooldown. The achievements keep their states, and the reward its claim.
namespace ClearAchievementGroupCommand {
struct Args {
    int AchievementGroupEtid = 0;
    /// Unix seconds of the group's next refresh: the next cycle's start.
    int64_t RefreshTimestamp = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClearAchievementGroupCommand

/// Pays the group's reward, once for each set, when every achievement of the set is complete. An empty set has
/// earned nothing. Answers the grants as a `GenericGrantsCommandResult`.
namespace ClaimAchievementGroupRewardCommand {
struct Args {
    int EntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimAchievementGroupRewardCommand

} // namespace glimmer
