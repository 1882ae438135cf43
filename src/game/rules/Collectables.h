#pragma once

#include "game/ZorbickWordSlotData.h"

namespace glimmer {

/// How many of each kind a board gets, at most.
struct CollectableCounts {
    int Seasonal = 0;
    int Temple = 0;
};

/// What lies on each square, by slot and position; the same every time for one match. A seasonal collectable lies on a
/// slot's last square and a temple one beyond its third, and a slot has no more than one of each.
std::vector<std::vector<CollectableType>> PlaceCollectables(const game::MatchGameState& state,
                                                            CollectableCounts counts);

/// What the boards get now: seasonal squares while a season runs, pickaxes while the temple's elements show.
CollectableCounts BoardCollectableCounts();

/// The pickaxes under the letters of the turn's word, on its board as it is laid out now; none for a skipped turn.
int PickaxesWonBy(const game::MatchGameState& state, const game::MatchGameStateTurn& turn);

} // namespace glimmer
