/*
 * Finds the text for a request and always returns something that can be shown. Localize chooses
 * the locale and perhaps a fallback, LocalizeInLocale finds the set that serves it, and
 * LocalizeInSet looks up the phrase and fills in its values. A downloaded set takes precedence
 * over the baked package of the same locale. When nothing is found, the error is logged and the
 * request's own fallback text or "Sheet:key" is returned.
 */
#include "base/localization/LocalizationManager.h"

#include "base/GameConstants.h"
#include "base/PlayerPreferencesManager.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/localization/WildCards.h"
#include "common/ProtoContainers.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalizationManager"};

std::string SheetAndKey(const TextRequest& request) {
    return fmt::format("{}:{}", SheetName(request.Sheet), request.Key);
}

/// What stands in for a text that could not be found, once `failure` is logged.
std::string StandIn(const TextRequest& request, std::string_view failure, std::string_view withoutFallback) {
    if (request.Fallback) {
        Log.Error("{}, using hardcoded string fallback: {}", failure, *request.Fallback);
        return std::string(*request.Fallback);
    }
    Log.Error("{}{}", failure, withoutFallback);
    return SheetAndKey(request);
}

// With name = "Ana", "Hi {name}" becomes "Hi Ana". Wildcards are applied last, to the text with
// its values already in place.
std::string Substitute(std::string text, std::span<const Substitution> subParams) {
    for (const auto& [name, value] : subParams) {
        text = ReplaceAll(text, "{" + name + "}", value);
    }
    return WildCards::Apply(text);
}

// Counts UTF-16 units rather than bytes, so "Reçu" gives four asterisks although it takes five
// bytes in UTF-8.
std::string MaskIfDebugging(std::string text) {
    return Loc::DEBUG_LOC && !GameConstants::IsReleaseBuild() ? std::string(Utf16Length(text), '*') : text;
}

std::string LocalizeInSet(const game::LocalizationSet& set, const TextRequest& request) {
    if (const std::string* phrase = FindPhrase(set, request.Sheet, request.Key)) {
        return MaskIfDebugging(Substitute(*phrase, request.SubParams));
    }
    const std::string name = SheetAndKey(request);
    const std::string failure = fmt::format("Failed to localize in locSet {} in locale: {}", name, set.locale());
    // Tells a sheet that is absent from the set apart from a key that is absent from its sheet;
    // the second case logs two errors, the inner failure and then the one that names the locale.
    if (!set.sheets().contains(std::string(SheetName(request.Sheet)))) {
        return StandIn(request, failure, ", returning sheet:key");
    }
    std::string text = StandIn(request, fmt::format("Failed to localize {} in strings", name), "");
    Log.Error("{}, see LocalizeFromStrings failure also", failure);
    return MaskIfDebugging(std::move(text));
}

} // namespace

std::string LocalizationManager::Localize(const TextRequest& request) const {
    // The request is const, so the default fallback goes into a copy. A fallback locale that the
    // caller has named is left as it is.
    TextRequest completed = request;
    if (!request.FallbackLocale && (request.Sheet == LocalizationSheet::System || !_isFullyLoaded)) {
        // These texts are needed before any language has been downloaded, and so is whatever shows before then.
        completed.FallbackLocale = PrimaryLocale;
    }
    // While a newly chosen language is being fetched, the screen keeps speaking the one that it has, rather than mix
    // it with the few packaged sheets of the new one.
    std::string locale = SpokenLocale();
    if (_loadedLocSet && _loadedLocSet->locale() != locale) {
        locale = _loadedLocSet->locale();
    }
    return LocalizeInLocale(locale, completed);
}

std::string LocalizationManager::SpokenLocale() const {
    const bool isSettled = !ServiceLocator::Preferences || ServiceLocator::Preferences->HasLocaleSet();
    // Without a preferences service the choice counts as settled. The device's language is spoken
    // only while the player has chosen nothing and EarlyInit has found that language on offer;
    // Init clears it.
    return isSettled || _firstStartLocale.empty() ? GetLocale() : _firstStartLocale;
}

std::map<std::string, std::string> LocalizationManager::LocalizeForAllLanguages(const TextRequest& request) const {
    std::map<std::string, std::string> texts;
    // Requests pass through unchanged, without the English fallback that Localize may add. A
    // locale without a set still gets an entry, holding whatever stands in for the text.
    for (const std::string& locale : GetSupportedLocales()) {
        texts[locale] = LocalizeInLocale(locale, request);
    }
    return texts;
}

bool LocalizationManager::HasKey(LocalizationSheet::Enum sheet, std::string_view key) const {
    // Looks at one locale and no fallback, so this can be false for a key that Localize still
    // answers in English.
    const game::LocalizationSet* set = FindSet(SpokenLocale());
    return set && FindPhrase(*set, sheet, key);
}

std::optional<std::string> LocalizationManager::CreateKey(LocalizationSheet::Enum, std::string_view, std::string_view,
                                                          bool) {
    return std::nullopt;
}

const game::LocalizationSet* LocalizationManager::GetActiveLocSet() const {
    // The pointer leads into this manager's own data, so callers must not keep it across a load or
    // a call to UsePackage.
    return _loadedLocSet ? &*_loadedLocSet : FindSet(GetLocale());
}

std::string LocalizationManager::GetLocale() const {
    return PreferredLocale();
}

const game::LocalizationSet* LocalizationManager::FindSet(std::string_view locale) const {
    // The loaded set is checked first, so it hides the baked set of the same locale; other locales
    // come from the package, or give null.
    if (_loadedLocSet && _loadedLocSet->locale() == locale) {
        return &*_loadedLocSet;
    }
    return FindOrNull(_fullPackage.Locales, std::string(locale));
}

std::string LocalizationManager::LocalizeInLocale(std::string_view locale, const TextRequest& request) const {
    const game::LocalizationSet* set = FindSet(locale);
    // A fallback equal to the locale itself does not count. This also ends the recursion below:
    // the second call runs with the fallback as its locale, finds nothing further to fall back to,
    // and returns.
    const bool canFallBack = request.FallbackLocale && *request.FallbackLocale != locale;
    // With a fallback available, the set is used only if it has the phrase. A System text missing
    // in French is therefore looked up in English, whereas without a fallback LocalizeInSet
    // reports the missing phrase itself.
    if (set && (!canFallBack || FindPhrase(*set, request.Sheet, request.Key))) {
        return LocalizeInSet(*set, request);
    }
    const std::string failure = fmt::format("Failed to localize {} in locale: {}", SheetAndKey(request), locale);
    if (canFallBack) {
        Log.Error("{}, trying fallback locale: {}", failure, *request.FallbackLocale);
        return LocalizeInLocale(*request.FallbackLocale, request);
    }
    return StandIn(request, failure, ", returning sheet:key");
}

} // namespace glimmer
