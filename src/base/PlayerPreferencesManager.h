#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace glimmer {

/// The player's settings, which stay on the device.
class PlayerPreferencesManager final : public Object {
public:
    static constexpr float DefaultMusicVolume = 1;
    static constexpr float DefaultSFXVolume = 1;
    static constexpr int DefaultHapticsState = 1;

    Event<float> OnMusicVolumeChanged;
    Event<float> OnSFXVolumeChanged;

    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);
    bool HapticsEnabled() const;
    void SetHapticsEnabled(bool enabled);

    /// "en-US" until one is set.
    std::string Locale() const;
    /// The empty text counts as not set.
    void SetLocale(std::string_view locale);
    bool HasLocaleSet() const;

    /// Selects the engine's matching locale, and tells whether it has one.
    static bool SetRuntimeLocale(std::string_view localeCode);

    /// Writes them to disk now.
    void Save();
};

} // namespace glimmer
