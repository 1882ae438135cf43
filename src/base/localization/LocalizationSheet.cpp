/*
 * Maps sheets to their names and back, and looks up phrases under normalised keys.
 */
#include "base/localization/LocalizationSheet.h"

#include "common/ProtoContainers.h"
#include "common/Text.h"

namespace glimmer {
namespace {

// Indexed by the enum's number, so the order must match the enum exactly. ParseSheetName turns a
// position back into a sheet, and a name out of place would send lookups to the wrong one.
constexpr std::array<std::string_view, LocalizationSheet::Enum_ARRAYSIZE> Names{
    "General", "Resources",     "Shop",     "IaplocalizationSheet", "Ftue",         "Levels",     "Events",
    "System",  "Notifications", "Embedded", "Screenshots",          "Achievements", "ScreenNames"};

} // namespace

std::span<const std::string_view> SheetNames() {
    return Names;
}

std::string_view SheetName(LocalizationSheet::Enum sheet) {
    // A chat message from another device may carry any number.
    return LocalizationSheet::Enum_IsValid(sheet) ? Names[sheet] : "Unknown";
}

// Case is ignored, so "shop" and "Shop" give the same sheet; an unknown name gives nothing.
std::optional<LocalizationSheet::Enum> ParseSheetName(std::string_view name) {
    const auto found = std::ranges::find_if(Names, [name](auto known) { return EqualsIgnoreCase(known, name); });
    if (found == Names.end()) {
        return std::nullopt;
    }
    return static_cast<LocalizationSheet::Enum>(found - Names.begin());
}

std::string FormatKey(std::string_view key) {
    return ToLower(ReplaceAll(key, " ", "_"));
}

// Only the requested key is normalised here, so the set's own keys must already be in lower case
// with underscores. The result is null when either the sheet or the key is missing, and otherwise
// points into `set`, which must outlive it.
const std::string* FindPhrase(const game::LocalizationSet& set, LocalizationSheet::Enum sheet, std::string_view key) {
    const auto* sheetSet = FindOrNull(set.sheets(), std::string(SheetName(sheet)));
    return sheetSet ? FindOrNull(sheetSet->phrases(), FormatKey(key)) : nullptr;
}

} // namespace glimmer
