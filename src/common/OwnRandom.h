#pragma once

#include "common/Random.h"

#include <cstdint>
#include <string_view>

namespace glimmer {

/// The generator of one flow's draws that only need to be unpredictable (a new match's letters and board, the bots'
/// choices), kept apart from `Random::Shared()`: what a screen draws meanwhile does not move it. One per purpose,
/// seeded at its first use from the clock and the purpose's name; tests may assign to it.
Random& OwnRandom(std::string_view purpose);

/// For tests alone: the shared generator and every own generator, from now on, follow from the seed.
void MakeRandomPredictable(int32_t seed);

} // namespace glimmer
