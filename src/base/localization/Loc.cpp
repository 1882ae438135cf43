/*
 * Turns keys, blobs and counts into texts by passing them to the registry's localization manager,
 * which must be set before the first lookup. The overloads reduce richer forms to a sheet, a key
 * and substitutions, and a call without a sheet uses the general one.
 */
#include "base/localization/Loc.h"

#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/localization/ILocalizationManager.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"

namespace glimmer::Loc {

std::string alize(std::string_view key, const Substitutions& subs) {
    return alize(LocalizationSheet::General, key, subs);
}

std::string alize(LocalizationSheet::Enum sheet, std::string_view key, const Substitutions& subs) {
    return ServiceLocator::LocalizationManager->Localize({.Sheet = sheet, .Key = key, .SubParams = subs});
}

std::string alize(const game::LocalizationKey& key, const Substitutions& subs) {
    return alize(key.sheet(), key.key(), subs);
}

std::string alize(const game::LocalizationBlob& blob) {
    Substitutions subs;
    for (const std::string& name : SortedKeys(blob.substitutions())) {
        // Each substitution is turned into text before the outer text takes it in. The sorted
        // names give a fixed order, which a protobuf map does not.
        subs.push_back({name, alize(blob.substitutions().at(name))});
    }
    return alize(blob.key(), subs);
}

std::string alize(const game::LocalizationRealizedString& value) {
    return value.has_blob() ? alize(value.blob()) : value.literal();
}

// In French 0 is singular like 1, elsewhere it is plural. Negative counts are plural everywhere.
bool TakesSingular(int64_t count) {
    const bool zeroIsSingular = PreferredLocale().starts_with("fr");
    return count == 1 || (count == 0 && zeroIsSingular);
}

std::string Days(int count) {
    return alize(TakesSingular(count) ? "num_day_single" : "num_day_plural", {{"num", FormatGrouped(count)}});
}

std::string Count(std::string_view key, int64_t count, const Substitutions& subs) {
    return Count(LocalizationSheet::General, key, count, subs);
}

// The count only chooses the key, so 3 looks up the key with "_plural" added. A number to be shown
// must be among the substitutions.
std::string Count(LocalizationSheet::Enum sheet, std::string_view key, int64_t count, const Substitutions& subs) {
    return alize(sheet, TakesSingular(count) ? std::string(key) : fmt::format("{}_plural", key), subs);
}

bool HasKey(LocalizationSheet::Enum sheet, std::string_view key) {
    return ServiceLocator::LocalizationManager->HasKey(sheet, key);
}

std::optional<std::string> CreateKey(LocalizationSheet::Enum sheet, std::string_view key, std::string_view text,
                                     bool shouldOverwrite) {
    return ServiceLocator::LocalizationManager->CreateKey(sheet, key, text, shouldOverwrite);
}

// The first slash splits sheet from key. Without a slash, or with an unknown sheet name before it,
// the whole text is taken as a key of the general sheet.
std::string LayoutText(std::string_view sheetAndKey) {
    const size_t slash = sheetAndKey.find('/');
    const auto sheet = slash == std::string_view::npos ? std::nullopt : ParseSheetName(sheetAndKey.substr(0, slash));
    return sheet ? alize(*sheet, sheetAndKey.substr(slash + 1)) : alize(sheetAndKey);
}

} // namespace glimmer::Loc
