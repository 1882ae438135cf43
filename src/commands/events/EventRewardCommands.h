#pragma once

#include "schema/player_command.pb.h"

#include <vector>

namespace glimmer {

/// Pays one claimed event reward, once: a score tier of a running event, or the end reward of an ended one.
namespace LogEventRewardClaimedCommand {
struct Args {
    int64_t EventId = 0;
    std::vector<game::Grant> Grants;
    /// The score tier from 1; 0 or below for the end reward.
    int Threshold = -1;
};
game::PlayerCommand Create(const Args& args);
} // namespace LogEventRewardClaimedCommand

} // namespace glimmer
