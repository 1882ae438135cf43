/*
 * Turns text into numbers and booleans without regard to locale. The numeric functions share
 * TryParseNumber, which trims, parses and insists that the whole text was used. ParseInteger wraps
 * it for callers that want an exception in place of an empty result.
 */
#include "common/Parse.h"

#include "common/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace glimmer {
namespace {

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // std::from_chars takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus
    // and is refused, where stripping it would give -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) {
        digits.remove_prefix(1);
    }
    Number value{};
    const char* const end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12x" yields 12 with the pointer
    // short of the end, and is refused.
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

template <class Number>
Number ParseInteger(std::string_view text) {
    if (const auto value = TryParseNumber<Number>(text)) {
        return *value;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a {}-bit integer", text, sizeof(Number) * 8));
}

} // namespace

std::optional<int32_t> TryParseInt(std::string_view text) {
    return TryParseNumber<int32_t>(text);
}

std::optional<int64_t> TryParseLong(std::string_view text) {
    return TryParseNumber<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return TryParseNumber<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseNumber<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

int32_t ParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

int64_t ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

} // namespace glimmer
