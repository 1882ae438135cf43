#pragma once

#include "common/Random.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>

namespace glimmer {

/// Fisher-Yates from the end. `drawBelow(n)` gives an index in [0, n); it is called once less than there are elements.
template <class List>
void ShuffleWith(List& list, std::invocable<int32_t> auto drawBelow) {
    const auto first = std::begin(list);
    for (auto count = static_cast<int32_t>(std::size(list)); count > 1; --count) {
        std::iter_swap(first + drawBelow(count), first + (count - 1));
    }
}

template <class List>
void Shuffle(List& list, Random& random = Random::Shared()) {
    ShuffleWith(list, [&random](int32_t count) { return random.Next(count); });
}

/// The same order for the same seed, on every device.
template <class List>
void ShuffleSeeded(List& list, int32_t seed) {
    Random random(seed);
    Shuffle(list, random);
}

} // namespace glimmer
