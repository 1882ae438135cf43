#include "base/localization/LocalizationPackage.h"

#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalizationManager"};

Phrases GetStringsFromBakedFile(LocalizationSheet::Enum sheet) {
    Phrases strings;
    for (const std::string& untrimmed : Split(Paths::ReadAsset(BakedSheetPath(SheetName(sheet))).value_or(""), '\n')) {
        const std::string line = Trim(untrimmed);
        if (line.empty()) {
            continue;
        }
        const size_t delimiter = line.find('=');
        if (delimiter == std::string::npos) {
            Log.Error("Couldn't find = delim in localization sheet {} line was {}", SheetName(sheet), untrimmed);
            continue;
        }
        const std::string key = FormatKey(Trim(line.substr(0, delimiter)));
        if (!strings.emplace(key, line.substr(delimiter + 1)).second) {
            Log.Error("Duplicate localization key detected {}", key);
        }
    }
    return strings;
}

game::LocalizationSheetSet GetSheetSetFromStrings(const Phrases& strings) {
    game::LocalizationSheetSet sheetSet;
    sheetSet.mutable_phrases()->insert(strings.begin(), strings.end());
    return sheetSet;
}

} // namespace

std::string BakedSheetPath(std::string_view sheetName) {
    return fmt::format("Localization/{}.txt", sheetName);
}

LocalizationPackage GetLocPackageFromBakedFiles(std::span<const std::string_view> sheetNames) {
    LocalizationPackage package;
    game::LocalizationSet& set = package.Locales[PrimaryLocale];
    set.set_locale(PrimaryLocale);

    int total = 0;
    for (const std::string_view name : sheetNames) {
        const LocalizationSheet::Enum sheet = ParseSheetName(name).value();
        const Phrases& strings = package.CanonicalStrings[sheet] = GetStringsFromBakedFile(sheet);
        (*set.mutable_sheets())[std::string(SheetName(sheet))] = GetSheetSetFromStrings(strings);
        total += static_cast<int>(strings.size());
    }
    set.set_total_phrases(total);
    set.set_translated_phrases(total);
    Log.Info("Loaded {} total loc strings from baked files", total);
    return package;
}

} // namespace glimmer
