/*
 * Switches the home-screen icon when the wanted name differs from both the current and the old
 * one, and builds the names and paths of the icon assets.
 */
#include "base/AppIconManager.h"

#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "platform/AlternateIcon.h"

namespace glimmer::AppIconManager {
namespace {

constexpr Logger Log{"AppIconManager"};
// Must stay relative: joining an absolute path with / would discard the folder in front of it.
constexpr auto IconFolder = "Art/Platform/AlternateIcons";

// The result is plain, case-sensitive inequality; the branches only choose what is logged.
bool AreMeaningfullyDifferent(std::string_view existing, std::string_view wanted) {
    Log.Info("Checking if icons are meaningfully different, existing icon: {} new icon: {}", existing, wanted);
    if (existing != wanted) {
        Log.Info("icons are meaningfully different");
    } else if (wanted.empty()) {
        Log.Info("icons are the same, both empty");
    } else {
        Log.Info("icons are the same");
    }
    return existing != wanted;
}

} // namespace

void UpdateAppIconBasedOnLocale(std::string_view localeCode, std::string_view oldLocaleCode) {
    UpdateAppIconBasedOnIconName(localeCode, oldLocaleCode);
}

void UpdateAppIconBasedOnIconName(std::string_view iconName, std::string_view oldIconName) {
    // With "fr" wanted and "fr" as the old name, nothing changes even if the device shows "en".
    if (AreMeaningfullyDifferent(AlternateIcon::Name(), iconName) && AreMeaningfullyDifferent(oldIconName, iconName)) {
        AlternateIcon::SetName(iconName);
    }
}

std::string GetAssetName(std::string_view iconName) {
    return fmt::format("AlternateIcon_{}.asset", iconName);
}

// For "fr" this gives Assets/Art/Platform/AlternateIcons/AlternateIcon_fr.asset.
std::filesystem::path GetAssetPath(std::string_view iconName) {
    return std::filesystem::path("Assets") / IconFolder / GetAssetName(iconName);
}

std::filesystem::path GetAlternateIconGlobalDirPath() {
    return Paths::ProjectFolder() / "assets" / IconFolder;
}

} // namespace glimmer::AppIconManager
