#pragma once

#include "schema/values.pb.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

using game::LocalizationSheet;

/// The locale in which texts are written, and the only one that is packaged with the app.
inline constexpr auto PrimaryLocale = "en-US";

/// Replaces "{Name}" in a text.
struct Substitution {
    std::string Name;
    std::string Value;
};
using Substitutions = std::vector<Substitution>;

/// The names by which files and lookups know the sheets, in the order of their values.
std::span<const std::string_view> SheetNames();
std::string_view SheetName(LocalizationSheet::Enum sheet);
/// Ignores case.
std::optional<LocalizationSheet::Enum> ParseSheetName(std::string_view name);

/// A key as the data holds it: "Play Now" is "play_now".
std::string FormatKey(std::string_view key);

/// Null when the set lacks the sheet or the key.
const std::string* FindPhrase(const game::LocalizationSet& set, LocalizationSheet::Enum sheet, std::string_view key);

} // namespace glimmer
