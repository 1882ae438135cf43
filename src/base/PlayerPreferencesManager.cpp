/*
 * Keeps the player's settings in the engine's preferences and reads them afresh at each call, so
 * no copy can go stale. The volume setters store the value before they raise their event, so a
 * listener that reads the setting back gets the new one. Setting the locale also selects it in the
 * engine and updates the app icon.
 */
#include "base/PlayerPreferencesManager.h"

#include "base/AppIconManager.h"
#include "base/localization/LocalizationSheet.h"
#include "common/LocaleUtils.h"
#include "engine/core/Logger.h"
#include "engine/core/Preferences.h"
#include "engine/text/RuntimeLocale.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PlayerPreferencesManager"};

// Stored settings are found by these names, so a renamed key would make players fall back to the
// default.
constexpr auto MusicVolumeKey = "MusicVolume";
constexpr auto SoundVolumeKey = "SoundVolume";
constexpr auto HapticsKey = "Haptics";
constexpr auto LocaleKey = "Locale";

} // namespace

float PlayerPreferencesManager::MusicVolume() const {
    return Preferences::GetFloat(MusicVolumeKey, DefaultMusicVolume);
}

void PlayerPreferencesManager::SetMusicVolume(float volume) {
    Preferences::SetFloat(MusicVolumeKey, volume);
    OnMusicVolumeChanged.Raise(volume);
}

float PlayerPreferencesManager::SoundVolume() const {
    return Preferences::GetFloat(SoundVolumeKey, DefaultSFXVolume);
}

void PlayerPreferencesManager::SetSoundVolume(float volume) {
    Preferences::SetFloat(SoundVolumeKey, volume);
    OnSFXVolumeChanged.Raise(volume);
}

bool PlayerPreferencesManager::HapticsEnabled() const {
    // Kept as a number, 1 for on and 0 for off; with nothing stored the default of 1 applies, so
    // haptics start enabled.
    return Preferences::GetInt(HapticsKey, DefaultHapticsState) > 0;
}

void PlayerPreferencesManager::SetHapticsEnabled(bool enabled) {
    Preferences::SetInt(HapticsKey, enabled ? 1 : 0);
}

std::string PlayerPreferencesManager::Locale() const {
    return HasLocaleSet() ? Preferences::GetString(LocaleKey) : PrimaryLocale;
}

void PlayerPreferencesManager::SetLocale(std::string_view locale) {
    // Must be read before the write below, because `Locale()` answers from the store and the icon
    // update needs the previous choice.
    const std::string old = Locale();
    Preferences::SetString(LocaleKey, locale);
    // Read back, so that clearing the choice selects the default and is no error.
    SetRuntimeLocale(Locale());
    AppIconManager::UpdateAppIconBasedOnLocale(locale, old);
}

bool PlayerPreferencesManager::HasLocaleSet() const {
    return !Preferences::GetString(LocaleKey).empty();
}

bool PlayerPreferencesManager::SetRuntimeLocale(std::string_view localeCode) {
    const std::string engineCode = LocaleUtils::MapOneSkyLocaleToRuntimeLocale(localeCode);
    // A locale that the engine lacks is logged and answered with false. `SetLocale` ignores that
    // answer, so the stored choice stays as the player made it.
    const bool isSelected = RuntimeLocale::Select(engineCode);
    if (!isSelected) {
        Log.Error("Failed to find Runtime Locale to set, setting Runtime Selected Locale to null, requested locale "
                  "was: {} with mapped runtime locale {}",
                  localeCode, engineCode);
    }
    return isSelected;
}

void PlayerPreferencesManager::Save() {
    Preferences::Save();
}

} // namespace glimmer
