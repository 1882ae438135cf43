#pragma once

#include "schema/collection_content.pb.h"

#include <map>
#include <optional>
#include <vector>

namespace glimmer {

class Player;

/// The ladder of rewards that the collection level climbs: a function of the player's experiments and the content.
namespace CollectionLadder {

/// Counts the tile sets that the ladder has unlocked; the sets' own requirements ask for it.
inline constexpr auto SetUnlockCounter = "collection_set_unlocked";

/// The content's tuning; the default one when the content has none.
const game::CollectionLevelTuningComponent& Tuning(const Player& player);

struct Ladder {
    /// By level, lowest first.
    std::vector<game::CollectionLevelReward> Rewards;
    /// For each level that unlocks a set, the value that the unlock counter then reaches.
    std::map<int, int> UnlockCounterByLevel;
};

/// The rungs up to the first that reaches `height`: the tuning's listed levels, then evenly spaced ones. Each opens
/// the next tile set that the ladder unlocks, where the tuning says so, or else pays the next chest of the cycle.
/// Empty without tuning.
Ladder Build(const Player& player, int height);

/// The reward of the rung at exactly that level; null when no rung stands there.
std::optional<game::CollectionLevelReward> RewardAt(const Player& player, int level);

} // namespace CollectionLadder
} // namespace glimmer
