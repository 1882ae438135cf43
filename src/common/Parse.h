#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Each allows white space around the value and nothing else, and is the same in every culture.

namespace glimmer {

/// Decimal, with an optional sign. Nothing for a value out of range.
std::optional<int32_t> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);

std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// "true" or "false", in any case.
std::optional<bool> TryParseBool(std::string_view text);

// These throw std::invalid_argument where the above give nothing.
int32_t ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);

} // namespace glimmer
