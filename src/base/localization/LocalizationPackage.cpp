/*
 * Builds a package from the text files shipped with the app. For each locale, the wanted sheets
 * are read line by line into phrases and gathered into a set of the same type as the downloaded
 * ones, so lookups treat both alike. English is kept a second time as the canonical strings.
 */
#include "base/localization/LocalizationPackage.h"

#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalizationManager"};

/// Nothing for a sheet without a file.
std::optional<Phrases> GetStringsFromBakedFile(LocalizationSheet::Enum sheet, std::string_view locale) {
    const std::optional<std::string> file = Paths::ReadAsset(BakedSheetPath(SheetName(sheet), locale));
    if (!file) {
        return std::nullopt;
    }
    Phrases strings;
    // Blank lines are skipped silently and a line without "=" is logged and skipped, so one bad
    // line does not cost the rest of the sheet.
    for (const std::string& untrimmed : Split(*file, '\n')) {
        const std::string line = Trim(untrimmed);
        if (line.empty()) {
            continue;
        }
        // Only the first "=" separates, so a text may contain more of them: "sum=1+1=2" gives the
        // key "sum" and the text "1+1=2".
        const size_t delimiter = line.find('=');
        if (delimiter == std::string::npos) {
            Log.Error("Couldn't find = delim in localization sheet {} line was {}", SheetName(sheet), untrimmed);
            continue;
        }
        // Keys are stored in the form that FindPhrase looks up, so "Best Value" is found as
        // "best_value". The text keeps any space right after the "=", since only the ends of the
        // whole line were trimmed.
        const std::string key = FormatKey(Trim(line.substr(0, delimiter)));
        // The first text of a repeated key wins; later ones are logged and dropped.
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

std::string BakedSheetPath(std::string_view sheetName, std::string_view locale) {
    return locale == PrimaryLocale ? fmt::format("Localization/{}.txt", sheetName)
                                   : fmt::format("Localization/{}/{}.txt", locale, sheetName);
}

LocalizationPackage GetLocPackageFromBakedFiles(std::span<const std::string_view> sheetNames,
                                                std::span<const std::string> locales) {
    LocalizationPackage package;
    // English is placed first and filtered out of the given locales, so it is loaded exactly once
    // whether or not the caller lists it.
    std::vector<std::string> wanted{PrimaryLocale};
    std::ranges::copy_if(locales, std::back_inserter(wanted),
                         [](const std::string& locale) { return locale != PrimaryLocale; });

    int total = 0;
    for (const std::string& locale : wanted) {
        const bool isPrimary = locale == PrimaryLocale;
        game::LocalizationSet set;
        set.set_locale(locale);
        int phrases = 0;
        for (const std::string_view name : sheetNames) {
            const LocalizationSheet::Enum sheet = ParseSheetName(name).value();
            std::optional<Phrases> strings = GetStringsFromBakedFile(sheet, locale);
            // A sheet missing in another language is left out, so that lookups find no phrase and
            // can fall back. For English it is stored empty instead.
            if (!strings && !isPrimary) {
                continue;
            }
            if (isPrimary) {
                package.CanonicalStrings[sheet] = strings.value_or(Phrases{});
            }
            (*set.mutable_sheets())[std::string(SheetName(sheet))] =
                GetSheetSetFromStrings(strings.value_or(Phrases{}));
            phrases += strings ? static_cast<int>(strings->size()) : 0;
        }
        // A locale without a single sheet file gets no entry, which FindSet reports as null rather
        // than as an empty set.
        if (isPrimary || !set.sheets().empty()) {
            // Both totals are this locale's own number of phrases; they do not measure it against
            // the English sheets.
            set.set_total_phrases(phrases);
            set.set_translated_phrases(phrases);
            package.Locales[locale] = std::move(set);
            total += phrases;
        }
    }
    Log.Info("Loaded {} total loc strings from baked files", total);
    return package;
}

} // namespace glimmer
