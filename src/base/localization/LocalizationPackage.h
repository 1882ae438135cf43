#pragma once

#include "base/localization/LocalizationSheet.h"

#include <map>

namespace glimmer {

/// Texts by key.
using Phrases = std::map<std::string, std::string, std::less<>>;

/// The texts that are packaged with the app: the "baked" sheets, which are in English.
struct LocalizationPackage {
    std::map<std::string, game::LocalizationSet, std::less<>> Locales;
    std::map<LocalizationSheet::Enum, Phrases> CanonicalStrings;
    Phrases CanonicalStorePresence;
    std::vector<std::string> SupportedLocales;
};

/// The asset that holds a baked sheet, as lines of key=text.
std::string BakedSheetPath(std::string_view sheetName);

/// A sheet without a file is empty. Throws `std::bad_optional_access` for a name that is no sheet's.
LocalizationPackage GetLocPackageFromBakedFiles(std::span<const std::string_view> sheetNames = SheetNames());

} // namespace glimmer
