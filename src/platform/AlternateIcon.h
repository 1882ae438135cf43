#pragma once

#include "engine/core/Preferences.h"

/// The app's icon on the home screen. The desktop's stand-in only remembers which one was chosen.
namespace glimmer::AlternateIcon {

inline constexpr std::string_view PreferenceKey = "AlternateIcon";

/// Empty for the default icon.
inline std::string Name() {
    return Preferences::GetString(PreferenceKey);
}

inline void SetName(std::string_view name) {
    Preferences::SetString(PreferenceKey, name);
}

} // namespace glimmer::AlternateIcon
