#pragma once

#include "common/Culture.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

namespace SystemLocale {

/// The device's locale as a code, "en-US" when it has none.
std::string GetSystemLocale();

} // namespace SystemLocale

/// Inside the game a language goes by its OneSky code. These convert from and to every other notation, and give a code
/// that they do not know back unchanged.
namespace LocaleUtils {

inline constexpr char ONESKY_ENGLISH[] = "en-US";
inline constexpr char ONESKY_CHINESE_SIMPLIFIED[] = "zh-CN";
inline constexpr char ONESKY_CHINESE_TRADITIONAL[] = "zh-TW";
inline constexpr char ONESKY_FRENCH[] = "fr";
inline constexpr char ONESKY_GERMAN[] = "de";
inline constexpr char ONESKY_SPANISH[] = "es";
inline constexpr char ONESKY_ARABIC[] = "ar";
inline constexpr char ONESKY_HINDI[] = "hi-IN";
inline constexpr char ONESKY_ARMENIAN[] = "hy";
inline constexpr char ONESKY_BELARUSIAN[] = "be-BY";
inline constexpr char ONESKY_BENGALI[] = "bn";
inline constexpr char ONESKY_BURMESE[] = "my";
inline constexpr char ONESKY_CZECH[] = "cs";
inline constexpr char ONESKY_DANISH[] = "da";
inline constexpr char ONESKY_DUTCH[] = "nl";
inline constexpr char ONESKY_ESTONIAN[] = "et-EE";
inline constexpr char ONESKY_FINNISH[] = "fi";
inline constexpr char ONESKY_GEORGIAN[] = "ka";
inline constexpr char ONESKY_GREEK[] = "el";
inline constexpr char ONESKY_HEBREW[] = "he";
inline constexpr char ONESKY_HUNGARIAN[] = "hu";
inline constexpr char ONESKY_ITALIAN[] = "it";
inline constexpr char ONESKY_JAPANESE[] = "ja";
inline constexpr char ONESKY_KOREAN[] = "ko";
inline constexpr char ONESKY_KYRGYZ[] = "ky";
inline constexpr char ONESKY_LAO[] = "lo";
inline constexpr char ONESKY_LATVIAN[] = "lv-LV";
inline constexpr char ONESKY_LITHUANIAN[] = "lt-LT";
inline constexpr char ONESKY_MARATHI[] = "mr";
inline constexpr char ONESKY_POLISH[] = "pl";
inline constexpr char ONESKY_RUSSIAN[] = "ru";
inline constexpr char ONESKY_SERBIAN[] = "sr-RS";
inline constexpr char ONESKY_SINHALA[] = "si";
inline constexpr char ONESKY_SLOVENIAN[] = "sl-SI";
inline constexpr char ONESKY_SWAHILI[] = "sw-KE";
inline constexpr char ONESKY_SWEDISH[] = "sv";
inline constexpr char ONESKY_TURKISH[] = "tr";
inline constexpr char ONESKY_PORTUGUESE[] = "pt-BR";
inline constexpr char ISO_639_1_FRENCH[] = "fr";

std::string MapDeviceLocaleToOneSkyLocale(std::string_view language, std::string_view region,
                                          std::string_view languageId);
std::string MapOneSkyLocaleToRuntimeLocale(std::string_view code);

/// Empty for the locales that the default font serves.
std::string MapOneSkyLocaleToFontFolderName(std::string_view code);

// The names of a locale's texts in the content manifest and on the content server.
std::string GetManifestKey(std::string_view code);
std::string GetManifestFileName(std::string_view code, std::string_view buildNumber);

/// The label for language menus: "Deutsch", and plain "English" for "en-US".
std::string GetLocaleNameInNativeLanguage(std::string_view code);

/// Always with the region: "English (United States)".
std::string GetOneSkyLocaleNameInNativeLanguage(std::string_view code);

std::vector<std::string> GetIOSAppStoreSupportedLocales();
std::vector<std::string> GetIOSAppStoreActiveMetadataLocales();
std::vector<std::string> GetGooglePlayStoreActiveMetadataLocales();

std::string MapOneSkyLocaleToIOSAppStoreLocale(std::string_view code);
std::string MapOneSkyLocaleToJSXLocale(std::string_view code);
std::string MapIOSAppStoreLocaleToOneSkyLocale(std::string_view code);
std::string MapGooglePlayStoreLocaleToOneSkyLocale(std::string_view code);
std::string MapOneSkyLocaleToGooglePlayStoreLocale(std::string_view code);
std::string MapGooglePlayStoreLocaleToIOSAppStoreLocale(std::string_view code);
std::string MapIOSAppStoreLocaleToGooglePlayStoreLocale(std::string_view code);

/// `platform` is "ios" or "android".
std::string MapStoreLocaleToOneSkyLocale(std::string_view code, std::string_view platform);

/// The characters that every font of the game must have.
std::set<char16_t> GetDefaultChars();

/// The characters that prices need beyond the default ones, each once.
std::string GetCurrencyCharacterString();

/// Some systems give French the Arabic percent sign. Repairs the current culture.
void FixCultureInfoBugs();
Culture GetFixedCulture(Culture culture);

} // namespace LocaleUtils

} // namespace glimmer
