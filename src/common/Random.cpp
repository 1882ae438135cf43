/*
 * Implements the bit-exact generators: three that work by shifts, rotations and multiplication on
 * a small state, and a table-driven subtractive one for general use. In Random the constructor
 * fills and stirs the table, Next() advances it by one entry, and the ranged and fractional draws
 * are all scaled from Next(). Any change to the arithmetic or to the number of draws per call
 * changes every sequence that follows from a seed.
 */
#include "common/Random.h"

#include "common/DateTime.h"
#include "common/ExactMath.h"

#include <bit>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace glimmer {
namespace {

constexpr int32_t Modulus = std::numeric_limits<int32_t>::max();

/// Large seeds make the difference overflow, and the sequence depends on its wrapping.
int32_t SubtractModulo(int32_t left, int32_t right) {
    const int32_t difference = WrappingSubtract(left, right);
    // Brings a negative difference back into range: 3 - 5 = -2 becomes 2147483645.
    return difference < 0 ? difference + Modulus : difference;
}

} // namespace

void Xorshift::Init(uint32_t seed) {
    // A state of 0 would stay 0 for ever under shifts and XOR.
    if (seed == 0) {
        throw std::invalid_argument("RNG seed may not be all zero");
    }
    _y = seed;
}

uint32_t Xorshift::Generate() {
    _y ^= _y << 13;
    _y ^= _y >> 17;
    _y ^= _y << 5;
    return _y;
}

uint64_t SplitMix64::Generate64() {
    uint64_t z = _x += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

void Xoro128::Init(uint32_t seed) {
    SplitMix64 seeds(seed);
    // SplitMix64 maps distinct counters to distinct outputs, so the two halves differ and cannot
    // both be 0, even for a seed of 0.
    _state0 = seeds.Generate64();
    _state1 = seeds.Generate64();
}

void Xoro128::Init(uint64_t seed0, uint64_t seed1) {
    if (seed0 == 0 && seed1 == 0) {
        throw std::invalid_argument("Seed values cannot be both zero");
    }
    _state0 = seed0;
    _state1 = seed1;
}

uint64_t Xoro128::Generate64() {
    const uint64_t result = _state0 + _state1;
    const uint64_t mixed = _state1 ^ _state0;
    _state0 = std::rotl(_state0, 55) ^ mixed ^ (mixed << 14);
    _state1 = std::rotl(mixed, 36);
    return result;
}

void Xoro128::Jump() {
    uint64_t jumped0 = 0;
    uint64_t jumped1 = 0;
    // XORs together the states met at the set bits of the polynomial, stepping once per bit
    // whether it is set or not.
    for (const uint64_t word : JumpPolynomial) {
        for (int bit = 0; bit < 64; ++bit) {
            if (word >> bit & 1) {
                jumped0 ^= _state0;
                jumped1 ^= _state1;
            }
            Generate64();
        }
    }
    _state0 = jumped0;
    _state1 = jumped1;
}

Random::Random(int32_t seed) {
    constexpr int32_t GoldenRatio = 161'803'398;
    constexpr int WarmUpPasses = 4;
    // The absolute value of the smallest int does not fit, so Modulus stands in for it. Seeds 5
    // and -5 give the same sequence.
    int32_t x = GoldenRatio - (seed == std::numeric_limits<int32_t>::min() ? Modulus : std::abs(seed));
    int32_t y = 1;
    _table[TableSize] = x;
    for (int i = 1; i < TableSize; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each of the entries 1
        // to 54 once; entry 55 is set above.
        int32_t& entry = _table[21 * i % TableSize];
        entry = y;
        y = SubtractModulo(x, y);
        x = entry;
    }
    for (int pass = 0; pass < WarmUpPasses; ++pass) {
        for (int i = 1; i <= TableSize; ++i) {
            // Works in place: from i = 25 on, the partner is entry 1 and up, already changed in
            // this pass.
            _table[i] = SubtractModulo(_table[i], _table[1 + (i + 30) % TableSize]);
        }
    }
}

Random& Random::Shared() {
    static Random shared(WrapToInt(DateTime::UtcNow().Ticks()));
    return shared;
}

int32_t Random::Next() {
    // Both indices run from 1 to 55 and wrap to 1, staying 21 apart, so entry 0 is never read.
    _next = _next % TableSize + 1;
    _nextPrime = _nextPrime % TableSize + 1;
    const int32_t value = SubtractModulo(_table[_next], _table[_nextPrime]);
    // Modulus itself is lowered by one, which keeps NextDouble() below 1.
    return _table[_next] = value == Modulus ? Modulus - 1 : value;
}

int32_t Random::Next(int32_t max) {
    return Next(0, max);
}

int32_t Random::Next(int32_t min, int32_t max) {
    if (max < min) {
        throw std::out_of_range("The upper bound of a draw is below the lower one");
    }
    // The width is taken in 64 bits, as it can reach 4294967295. With min 10, max 13 and a draw of
    // 0.5, 1.5 is truncated to 1 and the result is 11. Equal bounds still use up a draw.
    const auto range = static_cast<double>(int64_t{max} - min);
    return WrapToInt(min + TruncateToLong(NextDouble() * range));
}

double Random::NextDouble() {
    return Next() * (1.0 / Modulus);
}

float Random::NextFloat(float min, float max) {
    // Rounding to float can turn a draw just below 1 into 1, which is why max can be returned.
    return min + static_cast<float>(NextDouble()) * (max - min);
}

} // namespace glimmer
