#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace glimmer::test {

/// The choices of one soak run, which follow from its seed on any machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : _bits(seed) {}

    int Below(std::size_t count) { return static_cast<int>(_bits() % count); }
    bool OneIn(std::size_t count) { return Below(count) == 0; }

    template <class List>
    auto Pick(const List& list) {
        return *std::next(std::begin(list), Below(std::size(list)));
    }

private:
    std::mt19937 _bits;
};

} // namespace glimmer::test
