#pragma once

#include "base/PreferredLocale.h"
#include "game/rules/MatchState.h"

namespace glimmer {

/// The entry for the player's locale, else the English one, else an empty one.
template <class T>
T InPlayersLanguage(const google::protobuf::Map<std::string, T>& byLocale) {
    const auto own = byLocale.find(PreferredLocale());
    const auto found = own == byLocale.end() ? byLocale.find(DefaultMatchLocale) : own;
    return found == byLocale.end() ? T() : found->second;
}

} // namespace glimmer
