#pragma once

#include "common/DateTime.h"
#include "schema/duel_state.pb.h"

#include <string_view>

// Commands reach the record through `Player::HighStakes`, which creates it.
namespace glimmer {

/// Starts the trail with a line stamped `at`.
void Init(game::HighStakesState& state, DateTime at);

/// Adds a line stamped `at`, the time of the command that writes it, and forgets the oldest of a full trail.
void RecordAuditTrail(game::HighStakesState& state, std::string_view message, DateTime at);

/// Null for a match that was not played for stakes.
const game::HighStakesMatchState* GetMatchState(const game::HighStakesState& state, std::string_view matchId);
game::HighStakesMatchState* GetMatchState(game::HighStakesState& state, std::string_view matchId);

} // namespace glimmer
