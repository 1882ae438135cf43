#pragma once

#include "common/DateTime.h"

#include <string>
#include <string_view>

namespace game {
class Player;
} // namespace game

/// Experiments that have been decided: whoever installed since one went live gets its variant, whatever the remote
/// configuration says.
namespace glimmer::StableExperiments {

/// Whether the experiment is decided for the player, by the player's own install date.
bool HasExperiment(std::string_view experimentName, const game::Player& player);

/// 0 for a player who installed before it went live.
int GetExperimentVariant(std::string_view experimentName, const game::Player& player);

void AddStableExperiment(std::string experimentName, int variant, DateTime minTime = DateTime::MinValue());

} // namespace glimmer::StableExperiments
