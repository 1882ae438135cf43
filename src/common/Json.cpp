/*
 * Parses JSON, reads values out of it with defaults for what is absent or of another kind, and
 * writes it as text. A text passes a depth scan before nlohmann parses it; the reads then look a
 * key up through FindMember and test the value's kind before converting it. The reads over a
 * TextTable share the names but parse text instead. FormatJson works on raw characters and shares
 * only the bracket and string tracking with the depth scan.
 */
#include "common/Json.h"

#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"

#include <limits>
#include <stdexcept>

namespace glimmer {
namespace {

constexpr Logger Log{"DictionaryExtensions"};

/// Copying and writing a value recurse, so an answer must not be able to choose the depth of the stack.
constexpr int MaxDepth = 128;

/// Follows a JSON text, character by character, into and out of its strings.
class StringTracker {
public:
    bool InString() const { return _inString; }

    void Advance(char character) {
        // The toggle must come before the escape update, as it needs to know whether the previous
        // character was an escaping backslash. In "a\\" the second backslash is itself escaped and
        // clears the flag, so the last quote closes the string.
        _inString ^= character == '"' && !_escaped;
        _escaped = character == '\\' && !_escaped;
    }

private:
    bool _inString = false;
    bool _escaped = false;
};

bool Opens(char character) {
    return character == '{' || character == '[';
}

bool Closes(char character) {
    return character == '}' || character == ']';
}

// The parser's callback could tell too, but it makes long lists of objects take quadratic time.
bool NestsTooDeeply(std::string_view text) {
    StringTracker strings;
    int depth = 0;
    for (const char character : text) {
        strings.Advance(character);
        // The difference is 1, -1 or 0, and short-circuiting leaves brackets inside strings
        // uncounted. 128 open brackets pass and the 129th ends the scan. Unmatched closers can
        // take the depth below zero, but the parser refuses such a text anyway.
        if (!strings.InString() && (depth += Opens(character) - Closes(character)) > MaxDepth) {
            return true;
        }
    }
    return false;
}

bool IsLong(const Json& value) {
    // The parser stores non-negative whole numbers as unsigned, so those need a range check:
    // 9223372036854775807 is a long, and one more is not.
    return value.is_number_integer() && (!value.is_number_unsigned() || std::in_range<int64_t>(value.get<uint64_t>()));
}

struct Kind {
    const char* name;
    bool (*matches)(const Json&);
};

template <class T>
constexpr Kind KindOf{"object", [](const Json& value) { return value.is_object(); }};
template <>
constexpr Kind KindOf<std::string>{"string", [](const Json& value) { return value.is_string(); }};
template <>
constexpr Kind KindOf<int64_t>{"int64", IsLong};
// A whole number such as 3 is no double here, whereas SafeGetFloat accepts it.
template <>
constexpr Kind KindOf<double>{"double", [](const Json& value) { return value.is_number_float(); }};
template <>
constexpr Kind KindOf<bool>{"bool", [](const Json& value) { return value.is_boolean(); }};

template <class T>
std::optional<T> Read(const Json& dictionary, std::string_view key) {
    const Json* value = FindMember(dictionary, key);
    // The kind is tested first because get throws on a string or bool mismatch and would silently
    // convert a float to an integer.
    return value && KindOf<T>.matches(*value) ? std::optional(value->get<T>()) : std::nullopt;
}

const Json* FindContainer(const Json& dictionary, std::string_view key, Json::value_t type, const Json* defaultValue) {
    const Json* value = FindMember(dictionary, key);
    if (!value) {
        return defaultValue;
    }
    // A JSON null under the key counts as present, so it gives a null pointer and not the default.
    return value->type() == type ? value : nullptr;
}

template <class Integer>
std::optional<std::vector<Integer>> ReadIntegers(const Json& dictionary, std::string_view key) {
    const Json* list = SafeGetList(dictionary, key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<Integer> numbers;
    for (const Json& element : *list) {
        if (IsLong(element)) {
            // For int32_t the cast keeps the low 32 bits, so 4294967297 becomes 1.
            numbers.push_back(static_cast<Integer>(element.get<int64_t>()));
        }
    }
    return numbers;
}

bool IsUnixTime(int64_t seconds) {
    return seconds >= ToUnixSeconds(DateTime::MinValue()) && seconds <= ToUnixSeconds(DateTime::MaxValue());
}

} // namespace

std::optional<Json> TryParseJson(std::string_view text) {
    if (NestsTooDeeply(text)) {
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    // Json converts from many types, so std::in_place names the wanted constructor outright, and
    // the move avoids a recursive copy.
    return std::optional<Json>(std::in_place, std::move(value));
}

Json ParseJson(std::string_view text) {
    std::optional<Json> value = TryParseJson(text);
    if (!value) {
        throw std::invalid_argument("The text is not valid JSON");
    }
    return std::move(*value);
}

std::string ToJsonText(const Json& value) {
    // An indent of -1 selects the compact form, and the false leaves non-ASCII characters
    // unescaped. The default error handler would throw on malformed UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& dictionary, std::string_view key) {
    // On a value that is no object, find returns end, so callers need no check of their own. The
    // pointer holds only until the object changes, as an ordered_json keeps its members in a
    // vector.
    const auto member = dictionary.find(std::string(key));
    return member == dictionary.end() ? nullptr : &*member;
}

std::string SafeGetString(const Json& dictionary, std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(dictionary, key).value_or(std::string(defaultValue));
}

int32_t SafeGetInt(const Json& dictionary, std::string_view key, int32_t defaultValue) {
    return WrapToInt(SafeGetLong(dictionary, key, defaultValue));
}

int64_t SafeGetLong(const Json& dictionary, std::string_view key, int64_t defaultValue) {
    return Read<int64_t>(dictionary, key).value_or(defaultValue);
}

float SafeGetFloat(const Json& dictionary, std::string_view key, float defaultValue) {
    const Json* value = FindMember(dictionary, key);
    return value && value->is_number() ? value->get<float>() : defaultValue;
}

bool SafeGetBool(const Json& dictionary, std::string_view key, bool defaultValue) {
    return Read<bool>(dictionary, key).value_or(defaultValue);
}

DateTime SafeGetDateTime(const Json& dictionary, std::string_view key, DateTime defaultValue) {
    // Only a JSON number counts as seconds; digits in quotes go to DateTime::TryParse like any
    // other text.
    if (const auto seconds = Read<int64_t>(dictionary, key); seconds && IsUnixTime(*seconds)) {
        return FromUnixTime(*seconds);
    }
    return DateTime::TryParse(SafeGetString(dictionary, key)).value_or(defaultValue);
}

const Json* SafeGetDict(const Json& dictionary, std::string_view key, const Json* defaultValue) {
    return FindContainer(dictionary, key, Json::value_t::object, defaultValue);
}

const Json* SafeGetList(const Json& dictionary, std::string_view key, const Json* defaultValue) {
    return FindContainer(dictionary, key, Json::value_t::array, defaultValue);
}

std::optional<std::vector<int32_t>> SafeGetIntList(const Json& dictionary, std::string_view key) {
    return ReadIntegers<int32_t>(dictionary, key);
}

std::optional<std::vector<int64_t>> SafeGetPidList(const Json& dictionary, std::string_view key) {
    return ReadIntegers<int64_t>(dictionary, key);
}

template <class T>
std::optional<std::vector<T>> SafeGetList(const Json& dictionary, std::string_view key,
                                          std::optional<std::vector<T>> defaultValue, bool mustParse) {
    const Json* list = SafeGetList(dictionary, key);
    if (!list) {
        return !defaultValue && mustParse ? std::vector<T>() : std::move(defaultValue);
    }
    std::vector<T> elements;
    for (const Json& element : *list) {
        if (KindOf<T>.matches(element)) {
            elements.push_back(element.get<T>());
        } else if (!element.is_null()) {
            // Reading [1, null, "a", 2] as int64_t gives [1, 2] without `mustParse` and nothing
            // with it. Skipped elements leave no gap, so positions can differ from those in the
            // JSON.
            Log.Error("Caught exception parsing list of type {} found {}", KindOf<T>.name, element.type_name());
            if (mustParse) {
                return std::nullopt;
            }
        }
    }
    return elements;
}

template <class T>
using OptionalList = std::optional<std::vector<T>>;
// The template is defined in this source file, so callers elsewhere can link only against the
// types instantiated here.
template OptionalList<std::string> SafeGetList(const Json&, std::string_view, OptionalList<std::string>, bool);
template OptionalList<int64_t> SafeGetList(const Json&, std::string_view, OptionalList<int64_t>, bool);
template OptionalList<double> SafeGetList(const Json&, std::string_view, OptionalList<double>, bool);
template OptionalList<bool> SafeGetList(const Json&, std::string_view, OptionalList<bool>, bool);
template OptionalList<Json> SafeGetList(const Json&, std::string_view, OptionalList<Json>, bool);

std::string SafeGetString(const TextTable& dictionary, std::string_view key, std::string_view defaultValue) {
    return ValueOr(dictionary, key, std::string(defaultValue));
}

int32_t SafeGetInt(const TextTable& dictionary, std::string_view key, int32_t defaultValue) {
    return TryParseInt(ValueOr(dictionary, key)).value_or(defaultValue);
}

int64_t SafeGetLong(const TextTable& dictionary, std::string_view key, int64_t defaultValue) {
    return TryParseLong(ValueOr(dictionary, key)).value_or(defaultValue);
}

bool SafeGetBool(const TextTable& dictionary, std::string_view key, bool defaultValue) {
    return TryParseBool(ValueOr(dictionary, key)).value_or(defaultValue);
}

DateTime SafeGetDateTime(const TextTable& dictionary, std::string_view key, DateTime defaultValue) {
    return DateTime::TryParse(ValueOr(dictionary, key)).value_or(defaultValue);
}

// In {"a":[1,2]} a line break follows each opening bracket and the comma and precedes each closer,
// which puts 1 and 2 behind eight spaces. Whitespace already in the text is copied as it is.
std::string JsonHelper::FormatJson(std::string_view text) {
    constexpr size_t IndentWidth = 4;
    std::string result;
    size_t level = 0;
    StringTracker strings;
    const auto newLine = [&] { result.append("\n").append(level * IndentWidth, ' '); };

    for (const char character : text) {
        if (!strings.InString() && Closes(character)) {
            // The level is compared before it drops, so an unmatched closer throws before the
            // wrapped unsigned value is used. Dropping it ahead of the line break aligns the
            // closer with the line that opened it.
            if (level-- == 0) {
                throw std::out_of_range("A closing bracket has no opening one");
            }
            newLine();
        }
        result += character;
        strings.Advance(character);
        if (strings.InString()) {
            continue;
        }
        if (Opens(character)) {
            ++level;
            newLine();
        } else if (character == ',') {
            newLine();
        } else if (character == ':') {
            result += ' ';
        }
    }
    return result;
}

} // namespace glimmer
