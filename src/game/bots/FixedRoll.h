#pragma once

#include "common/ExactMath.h"

#include <cstdint>

namespace glimmer {

/// From 0 to `range` - 1, and always the same for one seed or its negative. A seed is made of player ids, so it is
/// computed without sign, where overflow is defined.
inline int FixedRoll(std::uint64_t seed, int range) {
    return TruncateToInt(std::abs(static_cast<float>(static_cast<std::int64_t>(seed)))) % range;
}

} // namespace glimmer
