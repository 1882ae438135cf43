#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Arithmetic that feeds saved state must come out the same on every device, and must stay defined for any input.
// Where a rule is stated in single precision, keep its operands `float`: the build forbids fused operations.

namespace glimmer {

/// Drops the fraction. Values out of range give the nearest limit, and NaN gives 0.
template <std::signed_integral Integer, std::floating_point Real>
constexpr Integer Truncate(Real value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<Real>(Limits::min())) {
        return Limits::min();
    }
    if (value >= static_cast<Real>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Integer>(value);
}

constexpr int32_t TruncateToInt(std::floating_point auto value) {
    return Truncate<int32_t>(value);
}

constexpr int64_t TruncateToLong(std::floating_point auto value) {
    return Truncate<int64_t>(value);
}

/// The nearest whole number; a tie goes to the even one (2.5 gives 2, 3.5 gives 4).
template <std::floating_point Real>
Real RoundHalfEven(Real value) {
    return std::nearbyint(value);
}

/// Rounds half to even.
int32_t RoundToInt(std::floating_point auto value) {
    return TruncateToInt(RoundHalfEven(value));
}

int32_t FloorToInt(std::floating_point auto value) {
    return TruncateToInt(std::floor(value));
}

int32_t CeilToInt(std::floating_point auto value) {
    return TruncateToInt(std::ceil(value));
}

/// The whole quotient rounded toward minus infinity, so that a moment before a schedule's start falls in the period
/// before it, as one after falls in its own. Exact however large the dividend. The divisor is not 0.
constexpr int64_t FloorDivide(int64_t dividend, int64_t divisor) {
    const int64_t quotient = dividend / divisor;
    return dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

/// The whole quotient nearest to the exact one; a tie goes to the even one, as `RoundToInt` rounds. Exact however
/// large the dividend. The divisor is not 0.
constexpr int64_t RoundDivide(int64_t dividend, int64_t divisor) {
    if (divisor < 0) {
        dividend = -dividend;
        divisor = -divisor;
    }
    const int64_t quotient = FloorDivide(dividend, divisor);
    const int64_t twiceRest = (dividend - quotient * divisor) * 2;
    return twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0) ? quotient + 1 : quotient;
}

/// The low 32 bits, without a range check.
constexpr int32_t WrapToInt(int64_t value) {
    return static_cast<int32_t>(value);
}

constexpr int32_t WrappingAdd(int32_t left, int32_t right) {
    return WrapToInt(int64_t{left} + right);
}

constexpr int32_t WrappingSubtract(int32_t left, int32_t right) {
    return WrapToInt(int64_t{left} - right);
}

constexpr int32_t WrappingMultiply(int32_t left, int32_t right) {
    return WrapToInt(int64_t{left} * right);
}

} // namespace glimmer
