#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Gives the app the home-screen icon of the player's language. An icon is named by its locale code.
namespace glimmer::AppIconManager {

void UpdateAppIconBasedOnLocale(std::string_view localeCode, std::string_view oldLocaleCode);
void UpdateAppIconBasedOnIconName(std::string_view iconName, std::string_view oldIconName);

// Where a phone build finds the icons.
std::string GetAssetName(std::string_view iconName);
std::filesystem::path GetAssetPath(std::string_view iconName);
std::filesystem::path GetAlternateIconGlobalDirPath();

} // namespace glimmer::AppIconManager
