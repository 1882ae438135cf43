#pragma once

#include "app/PlayerPreferencesManager.h"
#include "app/ServiceLocator.h"
#include "game/rules/MatchState.h"

namespace glimmer {

inline std::string PreferredLocale() {
    return ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : DefaultMatchLocale;
}

/// The entry for the player's locale, else the English one, else an empty one.
template <class T>
T InPlayersLanguage(const google::protobuf::Map<std::string, T>& byLocale) {
    const auto own = byLocale.find(PreferredLocale());
    const auto found = own == byLocale.end() ? byLocale.find(DefaultMatchLocale) : own;
    return found == byLocale.end() ? T() : found->second;
}

} // namespace glimmer
