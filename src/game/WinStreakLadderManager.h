#pragma once

#include "engine/core/Object.h"
#include "schema/collection_content.pb.h"
#include "schema/duel_state.pb.h"

namespace glimmer {

class Player;

/// Knows the rewards of the win-streak ladder, which has no end: past the last one, that repeats on every fifth win.
class WinStreakLadderManager final : public Object {
public:
    /// Both ends are included.
    std::vector<game::WinStreakLadderReward> GetWinStreakRewards(int fromStreak, int toStreak) const;

    /// The streak up to which the rungs of the streak that the ladder shows have been paid: the streak under way after
    /// a won duel, the one that the loss broke after a lost duel. A streak is told from the one before it by the duels
    /// won before it began, which a streak bought back keeps.
    static int PaidThrough(const Player& player, int streak, bool matchWon);
    /// What the ladder keeps once every rung up to `streak` has been paid.
    static game::WinStreakLadderState PaidUpTo(const Player& player, int streak);
};

} // namespace glimmer
