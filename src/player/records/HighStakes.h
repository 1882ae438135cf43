#pragma once

#include "schema/duel_state.pb.h"

#include <string_view>

// Commands reach the record through `Player::HighStakes`, which creates it.
namespace glimmer {

/// Starts the trail.
void Init(game::HighStakesState& state);

/// Adds a line stamped with the device's own clock, not the game's, as the device's logs are, and forgets the oldest
/// of a full trail.
void RecordAuditTrail(game::HighStakesState& state, std::string_view message);

/// Null for a match that was not played for stakes.
const game::HighStakesMatchState* GetMatchState(const game::HighStakesState& state, std::string_view matchId);
game::HighStakesMatchState* GetMatchState(game::HighStakesState& state, std::string_view matchId);

} // namespace glimmer
