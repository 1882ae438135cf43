#pragma once

#include "engine/core/Object.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

/// Knows the rewards of the win-streak ladder, which has no end: past the last one, that repeats on every fifth win.
class WinStreakLadderManager final : public Object {
public:
    /// Both ends are included.
    std::vector<game::WinStreakLadderReward> GetWinStreakRewards(int fromStreak, int toStreak) const;
};

} // namespace glimmer
