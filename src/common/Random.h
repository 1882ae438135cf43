#pragma once

#include <array>
#include <cstdint>

// Seeded draws are saved with the player or must agree between devices, so each algorithm is fixed to the bit.

namespace glimmer {

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Init(uint32_t seed) = 0;
    virtual uint32_t Generate() = 0;
};

class IRandom64 : public IRandom {
public:
    virtual uint64_t Generate64() = 0;

    /// The low half of Generate64().
    uint32_t Generate() final { return static_cast<uint32_t>(Generate64()); }
};

/// Marsaglia's xorshift32, the generator behind the player's named random streams.
class Xorshift final : public IRandom {
public:
    static constexpr uint32_t DefaultSeed = 2'463'534'242;

    Xorshift() = default;
    explicit Xorshift(uint32_t seed) { Init(seed); }

    /// Throws std::invalid_argument for 0.
    void Init(uint32_t seed) override;
    uint32_t Generate() override;

    /// The seed with which another generator continues this one's sequence.
    uint32_t State() const { return _y; }

private:
    uint32_t _y = DefaultSeed;
};

class SplitMix64 final : public IRandom64 {
public:
    explicit SplitMix64(uint64_t seed = 0) : _x(seed) {}

    void Init(uint32_t seed) override { _x = seed; }
    uint64_t Generate64() override;

private:
    uint64_t _x;
};

/// xoroshiro128+, with the rotations 55 and 36.
class Xoro128 final : public IRandom64 {
public:
    void Init(uint32_t seed) override;

    /// Throws std::invalid_argument when both are 0.
    void Init(uint64_t seed0, uint64_t seed1);
    uint64_t Generate64() override;

    /// Advances by 2^64 draws.
    void Jump();

private:
    static constexpr std::array<uint64_t, 2> JumpPolynomial{0xBEAC0467EBA5FACB, 0xD86B048B86AA9922};

    uint64_t _state0 = JumpPolynomial[0];
    uint64_t _state1 = JumpPolynomial[1];
};

/// Knuth's subtractive generator: the general-purpose one, for layouts that follow from a seed and for plain chance.
class Random {
public:
    explicit Random(int32_t seed);

    /// The generator for draws that only need to be unpredictable. Seeded from the clock; tests may assign to it.
    static Random& Shared();

    /// In [0, 2^31 - 1).
    int32_t Next();

    /// In [0, max), and 0 for a `max` of 0. Throws std::out_of_range for a negative one.
    int32_t Next(int32_t max);

    /// In [min, max), and `min` when the two are equal. Throws std::out_of_range when `max` is the smaller.
    int32_t Next(int32_t min, int32_t max);

    /// In [0, 1).
    double NextDouble();

    /// In [min, max].
    float NextFloat(float min, float max);

private:
    static constexpr int TableSize = 55;

    /// Entry 0 is unused.
    std::array<int32_t, TableSize + 1> _table{};
    int _next = 0;
    int _nextPrime = 21;
};

} // namespace glimmer
