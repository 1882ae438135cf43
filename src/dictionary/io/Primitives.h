#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Lexiweft {

/// A 96-bit magnitude with a decimal scale and a sign. Dictionaries only carry it, so it has no arithmetic.
struct Decimal {
    std::uint32_t Low = 0;
    std::uint32_t Middle = 0;
    std::uint32_t High = 0;
    /// The scale in bits 16 to 23, the sign in bit 31.
    std::uint32_t Flags = 0;

    bool operator==(const Decimal&) const = default;
};

template <typename T, typename... Options>
concept OneOf = (std::same_as<T, Options> || ...);

/// The integers that are stored as their little-endian bytes.
template <typename T>
concept Integer = OneOf<T, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                        std::int64_t, std::uint64_t>;

/// The integer that carries the bits of a `float` or a `double`.
template <OneOf<float, double> T>
using BitsOf = std::conditional_t<sizeof(T) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;

/// A count or index with no more than this many possible values is stored in one byte, any other in two.
inline constexpr std::size_t ValuesInOneByte = 256;

/// A string's length is stored seven bits to a byte, low bits first; the eighth bit says that a byte follows.
inline constexpr int LengthBitsPerByte = 7;
inline constexpr std::uint8_t LengthContinues = 1 << LengthBitsPerByte;

} // namespace Lexiweft

template <>
struct std::hash<Lexiweft::Decimal> {
    std::size_t operator()(const Lexiweft::Decimal& value) const noexcept {
        return value.Low ^ value.Middle ^ value.High ^ value.Flags;
    }
};
