/*
 * Answers with the player's locale, or the primary one while the preferences slot is still empty,
 * so callers need no check of their own.
 */
#include "base/PreferredLocale.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/LocalizationSheet.h"
#include "common/Culture.h"

namespace glimmer {

std::string PreferredLocale() {
    return ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : PrimaryLocale;
}

Culture PreferredCulture() {
    return Culture(PreferredLocale());
}

} // namespace glimmer
