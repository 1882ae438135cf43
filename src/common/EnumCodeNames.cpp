/*
 * Converts protobuf enum values to configuration names and back by reflection. EnumCodeName strips
 * the type's name from the value's and recases the rest; ParseEnumCodeName builds those same names
 * and compares, so both directions share one rule.
 */
#include "common/EnumCodeNames.h"

#include "common/Parse.h"

#include <google/protobuf/descriptor.h>

#include <cctype>

namespace glimmer {
namespace {

using google::protobuf::EnumDescriptor;

/// An enum that is nested in a holder message goes by the holder's name.
const std::string& TypeName(const EnumDescriptor& type) {
    return type.containing_type() && type.name() == "Enum" ? type.containing_type()->name() : type.name();
}

// Ignores case and underscores on both sides: the prefix "DateType" leaves "UTC" of
// "DATE_TYPE_UTC". A name that departs from the prefix, or holds nothing beyond it, comes back
// whole.
std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
    std::size_t at = 0;
    for (const char expected : prefix) {
        if (expected == '_') {
            continue;
        }
        at = name.find_first_not_of('_', at);
        if (at == std::string_view::npos || std::tolower(name[at]) != std::tolower(expected)) {
            return name;
        }
        ++at;
    }
    at = name.find_first_not_of('_', at);
    return at == std::string_view::npos ? name : name.substr(at);
}

std::string ToPascalCase(std::string_view name) {
    std::string result;
    char previous = '_';
    for (const char current : name) {
        if (std::isalnum(current)) {
            const bool startsWord = !std::isalpha(previous);
            // A letter after a lower-case one keeps its case, so "dailyBonus" gives "DailyBonus".
            // A digit is followed by a new word: "LEVEL2UP" gives "Level2Up".
            const int cased = startsWord               ? std::toupper(current)
                              : std::islower(previous) ? current
                                                       : std::tolower(current);
            result += static_cast<char>(cased);
        }
        previous = current;
    }
    return result;
}

} // namespace

std::string EnumCodeName(const EnumDescriptor& type, int number) {
    const auto* value = type.FindValueByNumber(number);
    return value ? ToPascalCase(WithoutPrefix(value->name(), TypeName(type))) : std::to_string(number);
}

std::optional<int> ParseEnumCodeName(const EnumDescriptor& type, std::string_view text) {
    for (int i = 0; i < type.value_count(); ++i) {
        // Where several values share a number, only the name of the first one declared is matched.
        if (const int number = type.value(i)->number(); EnumCodeName(type, number) == text) {
            return number;
        }
    }
    return TryParseInt(text);
}

} // namespace glimmer
