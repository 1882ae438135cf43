#pragma once

#include "Recipe.h"

namespace glimmer::sounds {

inline constexpr int SampleRate = 44100;

/// One channel of samples between -1 and 1.
std::vector<double> Synthesise(const Recipe& recipe);

} // namespace glimmer::sounds
