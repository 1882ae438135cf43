#pragma once

#include "engine/core/Task.h"

#include <string>

/// The marks of a player's first days that user acquisition is told of, each at most once.
namespace glimmer::Milestones {

// Call each after the turn, the swap, the chest or the ad.
void FireTurnsUAStat();
void FireSwapsUAStat();
void FireTurnChestUAStat(const std::string& chestType);
Task<> FireInterstitialUAStat();

} // namespace glimmer::Milestones
