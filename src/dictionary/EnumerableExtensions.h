#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>

namespace Lexiweft {

/// Text that is already stored in one piece: a string, a view or a literal.
template <typename T>
concept String = std::convertible_to<const T&, std::u16string_view>;

/// Any range of UTF-16 code units.
template <typename T>
concept CharSequence = std::ranges::input_range<const T> && std::same_as<std::ranges::range_value_t<const T>, char16_t>;

namespace EnumerableExtensions {

std::u16string ToString(const CharSequence auto& sequence) {
    std::u16string text;
    for (const char16_t c : sequence) {
        text += c;
    }
    return text;
}

/// A view of the argument when it is a string already, otherwise a new string of its characters.
template <CharSequence T>
auto AsString(const T& sequence) {
    if constexpr (String<T>) {
        return std::u16string_view(sequence);
    } else {
        return ToString(sequence);
    }
}

} // namespace EnumerableExtensions
} // namespace Lexiweft
