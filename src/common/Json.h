#pragma once

#include "common/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

using Json = nlohmann::ordered_json;

/// Nothing for a text that is not JSON, or that is nested too deeply to be copied or written safely.
std::optional<Json> TryParseJson(std::string_view text);

/// Throws std::invalid_argument where TryParseJson gives nothing.
Json ParseJson(std::string_view text);

/// Compact, with the keys in their order. Malformed UTF-8 is replaced, never thrown at.
std::string ToJsonText(const Json& value);

// Tolerant reads of a service's answer. A missing key, a null, a value of another kind and a `dictionary` that is no
// object all give the default; nothing throws. Numbers and texts are never converted into each other.

/// The value under `key`, of any kind, or null when the key is absent.
const Json* FindMember(const Json& dictionary, std::string_view key);

std::string SafeGetString(const Json& dictionary, std::string_view key, std::string_view defaultValue = "");

/// The low 32 bits of a whole number. 3.0 is not a whole number.
int32_t SafeGetInt(const Json& dictionary, std::string_view key, int32_t defaultValue = 0);
int64_t SafeGetLong(const Json& dictionary, std::string_view key, int64_t defaultValue = 0);
float SafeGetFloat(const Json& dictionary, std::string_view key, float defaultValue = 0);
bool SafeGetBool(const Json& dictionary, std::string_view key, bool defaultValue = false);

/// A text that DateTime::TryParse reads, or whole Unix seconds.
DateTime SafeGetDateTime(const Json& dictionary, std::string_view key, DateTime defaultValue);

// These point into `dictionary`. The default stands in for an absent key only: a value of another kind gives null.
const Json* SafeGetDict(const Json& dictionary, std::string_view key, const Json* defaultValue = nullptr);
const Json* SafeGetList(const Json& dictionary, std::string_view key, const Json* defaultValue = nullptr);

// The whole numbers of a list, skipping its other elements; nothing when there is no list.
std::optional<std::vector<int32_t>> SafeGetIntList(const Json& dictionary, std::string_view key);
std::optional<std::vector<int64_t>> SafeGetPidList(const Json& dictionary, std::string_view key);

/// The elements of a list as T: std::string, int64_t, double, bool, or Json for objects. Nulls are skipped. An element
/// of another kind is logged, and with `mustParse` the read then gives nothing. Where there is no list the result is
/// `defaultValue`, which with `mustParse` is at least an empty list.
template <class T>
std::optional<std::vector<T>> SafeGetList(const Json& dictionary, std::string_view key,
                                          std::optional<std::vector<T>> defaultValue = std::nullopt,
                                          bool mustParse = true);

// The same reads over a table of texts, which parse what they find.
using TextTable = std::map<std::string, std::string, std::less<>>;

std::string SafeGetString(const TextTable& dictionary, std::string_view key, std::string_view defaultValue = "");
int32_t SafeGetInt(const TextTable& dictionary, std::string_view key, int32_t defaultValue = 0);
int64_t SafeGetLong(const TextTable& dictionary, std::string_view key, int64_t defaultValue = 0);
bool SafeGetBool(const TextTable& dictionary, std::string_view key, bool defaultValue = false);
DateTime SafeGetDateTime(const TextTable& dictionary, std::string_view key, DateTime defaultValue);

namespace JsonHelper {

/// Indents a JSON text for reading, without parsing it. Throws std::out_of_range at a bracket that closes nothing.
std::string FormatJson(std::string_view text);

} // namespace JsonHelper

} // namespace glimmer
