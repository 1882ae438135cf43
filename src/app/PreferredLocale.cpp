/*
 * Asks the preferences for the locale, and falls back to the primary one while their slot is
 * empty.
 */
#include "app/PreferredLocale.h"

#include "app/PlayerPreferencesManager.h"
#include "app/ServiceLocator.h"
#include "app/localization/LocalizationSheet.h"

namespace glimmer {

std::string PreferredLocale() {
    return ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : PrimaryLocale;
}

} // namespace glimmer
