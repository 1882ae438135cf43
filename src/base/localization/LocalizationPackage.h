#pragma once

#include "base/localization/LocalizationSheet.h"

#include <map>

namespace glimmer {

/// Texts by key.
using Phrases = std::map<std::string, std::string, std::less<>>;

/// The texts that are packaged with the app: the "baked" sheets, in English and in each language offered, so that a
/// start that cannot download its texts still speaks the player's language.
struct LocalizationPackage {
    std::map<std::string, game::LocalizationSet, std::less<>> Locales;
    std::map<LocalizationSheet::Enum, Phrases> CanonicalStrings;
    Phrases CanonicalStorePresence;
    std::vector<std::string> SupportedLocales;
};

/// The asset that holds a baked sheet, as lines of key=text: "Localization/System.txt" in English, and
/// "Localization/fr/System.txt" in French.
std::string BakedSheetPath(std::string_view sheetName, std::string_view locale = PrimaryLocale);

/// The English sheets, and those of each other locale that has any. An English sheet without a file is empty; the
/// canonical strings are the English ones. Throws `std::bad_optional_access` for a name that is no sheet's.
LocalizationPackage GetLocPackageFromBakedFiles(std::span<const std::string_view> sheetNames = SheetNames(),
                                                std::span<const std::string> locales = {});

} // namespace glimmer
