#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace glimmer {

/// The player's settings, which stay on the device.
class PlayerPreferencesManager final : public Object {
public:
    /// "en-US" until one is set.
    std::string Locale() const;
    /// The empty text counts as not set.
    void SetLocale(std::string_view locale);
    bool HasLocaleSet() const;

    // TODO(startup): MusicVolume, SoundVolume, Haptics and SetRuntimeLocale
};

} // namespace glimmer
