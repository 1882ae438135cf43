#pragma once

#include <google/protobuf/generated_enum_reflection.h>

#include <optional>
#include <string>
#include <string_view>

/// Service configurations and the template index spell the schema's enum values in Pascal case and without the enum's
/// own name in front: "Iap" for `IAP`, "Cpirequirement" for `CPIRequirement`, "Utc" for `DateType_Utc`.
namespace glimmer {

/// A number that names no value is given as its digits.
std::string EnumCodeName(const google::protobuf::EnumDescriptor& type, int number);
/// Takes such a name, in exactly that case, or any decimal number.
std::optional<int> ParseEnumCodeName(const google::protobuf::EnumDescriptor& type, std::string_view text);

template <class Enum>
std::string EnumCodeName(Enum value) {
    return EnumCodeName(*google::protobuf::GetEnumDescriptor<Enum>(), value);
}

template <class Enum>
std::optional<Enum> ParseEnumCodeName(std::string_view text) {
    const std::optional<int> number = ParseEnumCodeName(*google::protobuf::GetEnumDescriptor<Enum>(), text);
    return number ? std::optional(static_cast<Enum>(*number)) : std::nullopt;
}

} // namespace glimmer
