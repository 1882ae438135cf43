#pragma once

/// The keys to pass to `Player::GetExperimentVariant`.
namespace glimmer::ExperimentNames {

#define GLIMMER_EXPERIMENT(name, key) inline constexpr auto name = key;
#include "player/experiments/ExperimentNames.inc"
#undef GLIMMER_EXPERIMENT

} // namespace glimmer::ExperimentNames
