#include "base/PreferredLocale.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/LocalizationSheet.h"

namespace glimmer {

std::string PreferredLocale() {
    return ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : PrimaryLocale;
}

} // namespace glimmer
