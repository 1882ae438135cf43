#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

namespace glimmer {

class Player;

/// The rewarded-play bar, which fills with played turns. A bar is cut into segments; a full bar completes a
/// rewarded-play offer worth some US pennies, and the next bar's length is either fixed or worked out from the ad
/// revenue that the player earns per turn. Its completions and segments queue model events on the player, which
/// wait there until they have been shown and this command clears them.
namespace RewardedIncrementProgressiveLtvCommand {
struct Args {
    /// Empties the queue of the bar's events; false changes nothing.
    bool ClearStoredEvents = false;
    /// Clears only this many of the oldest, those that were shown; 0 clears them all. What turns queued while they
    /// were shown waits for the next showing.
    int ClearCount = 0;
};
game::PlayerCommand Create(const Args& args);

/// Counts one played turn on the bar, while the rewarded-play feature and the bar's requirements allow it.
void IncrementProgressiveLtv(Player& player, DateTime now);
/// Fills the current bar to one turn short of complete, for developers. It queues nothing.
void DEBUG_IncrementProgressiveLtvBarNearlyFull(Player& player, DateTime now);
} // namespace RewardedIncrementProgressiveLtvCommand

/// Takes the first snapshot of the player's lifetime ad revenue, once.
namespace RewardedInitProgressiveLtvCommand {
game::PlayerCommand Create();
}

/// Carries its fields and changes nothing.
namespace TrackAccumulatedLtvCommand {
struct Args {
    bool Reset = false;
    float Ltv = 0;
};
game::PlayerCommand Create(const Args& args);

/// Closes one period of the ad revenue's bookkeeping, which sizes the dynamic bars.
void TrackAccumulatedLtvPeriod(Player& player);
} // namespace TrackAccumulatedLtvCommand

} // namespace glimmer
