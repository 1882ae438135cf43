#include "app/PlayerPreferencesManager.h"

#include "app/localization/LocalizationSheet.h"
#include "engine/core/Preferences.h"

namespace glimmer {
namespace {

constexpr auto LocaleKey = "Locale";

} // namespace

std::string PlayerPreferencesManager::Locale() const {
    return HasLocaleSet() ? Preferences::GetString(LocaleKey) : PrimaryLocale;
}

void PlayerPreferencesManager::SetLocale(std::string_view locale) {
    Preferences::SetString(LocaleKey, locale);
    // TODO(startup): start SetRuntimeLocale, and update the app icon for the change of locale
}

bool PlayerPreferencesManager::HasLocaleSet() const {
    return !Preferences::GetString(LocaleKey).empty();
}

} // namespace glimmer
