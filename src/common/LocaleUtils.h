/*
 * Gathers the codes by which OneSky, the iOS App Store and Google Play name languages, and
 * declares the conversions between them. A code goes from a device or a store to its OneSky form,
 * and from there to the runtime, a font folder, a file name or a store. The notations overlap, and
 * nothing in a plain string tells which one it is in, so a caller must keep track of that.
 */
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

// These are character arrays, so one side of a comparison must be a string or a string_view; ==
// between two of them would compare addresses.
inline constexpr char ONESKY_ENGLISH[] = "en-US";
// OneSky tells the two kinds of Chinese apart by region, where iOS does it by script: "zh-CN" here
// is "zh-Hans" there.
inline constexpr char ONESKY_CHINESE_SIMPLIFIED[] = "zh-CN";
inline constexpr char ONESKY_CHINESE_TRADITIONAL[] = "zh-TW";
inline constexpr char ONESKY_FRENCH[] = "fr";
inline constexpr char ONESKY_GERMAN[] = "de";
inline constexpr char ONESKY_SPANISH[] = "es";
inline constexpr char ONESKY_ARABIC[] = "ar";
inline constexpr char ONESKY_HINDI[] = "hi-IN";
inline constexpr char ONESKY_ARMENIAN[] = "hy";
// Whether a code has a region differs from language to language, so one notation cannot be derived
// from another by cutting or adding it: this is "be-BY" and Bengali is "bn", while Google Play has
// "be" and "bn-BD".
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
// The one Portuguese among the OneSky codes here; the iOS "pt-PT" is mapped to it as well.
inline constexpr char ONESKY_PORTUGUESE[] = "pt-BR";
// Compared with the two-letter language of a Culture. It matches ONESKY_FRENCH in text but belongs
// to another notation.
inline constexpr char ISO_639_1_FRENCH[] = "fr";

// The stores' own codes.
inline constexpr char IOS_APP_STORE_ARABIC[] = "ar-SA";
// Without a OneSky constant or a table row, this passes through the conversions unchanged.
inline constexpr char IOS_APP_STORE_CATALAN[] = "ca";
inline constexpr char IOS_APP_STORE_CHINESE_SIMPLIFIED[] = "zh-Hans";
inline constexpr char IOS_APP_STORE_CHINESE_TRADITIONAL[] = "zh-Hant";
inline constexpr char IOS_APP_STORE_CROATIAN[] = "hr";
inline constexpr char IOS_APP_STORE_CZECH[] = "cs";
inline constexpr char IOS_APP_STORE_DANISH[] = "da";
inline constexpr char IOS_APP_STORE_DUTCH[] = "nl-NL";
// The English variants all read as "en-US". On the way back only "en-US" is produced, so the
// variant is lost.
inline constexpr char IOS_APP_STORE_ENGLISH_AUSTRALIA[] = "en-AU";
inline constexpr char IOS_APP_STORE_ENGLISH_CANADA[] = "en-CA";
inline constexpr char IOS_APP_STORE_ENGLISH_UK[] = "en-GB";
inline constexpr char IOS_APP_STORE_ENGLISH[] = "en-US";
inline constexpr char IOS_APP_STORE_FINNISH[] = "fi";
inline constexpr char IOS_APP_STORE_FRENCH_CANADA[] = "fr-CA";
inline constexpr char IOS_APP_STORE_FRENCH[] = "fr-FR";
inline constexpr char IOS_APP_STORE_GERMAN[] = "de-DE";
inline constexpr char IOS_APP_STORE_GREEK[] = "el";
inline constexpr char IOS_APP_STORE_HEBREW[] = "he";
inline constexpr char IOS_APP_STORE_HINDI[] = "hi";
inline constexpr char IOS_APP_STORE_HUNGARIAN[] = "hu";
inline constexpr char IOS_APP_STORE_INDONESIAN[] = "id";
inline constexpr char IOS_APP_STORE_ITALIAN[] = "it";
inline constexpr char IOS_APP_STORE_JAPANESE[] = "ja";
inline constexpr char IOS_APP_STORE_KOREAN[] = "ko";
inline constexpr char IOS_APP_STORE_MALAY[] = "ms";
inline constexpr char IOS_APP_STORE_NORWEGIAN[] = "no";
inline constexpr char IOS_APP_STORE_POLISH[] = "pl";
// Same text as the OneSky code, and listed in the table before "pt-PT" so that "pt-BR" comes back
// as itself.
inline constexpr char IOS_APP_STORE_PORTUGUESE[] = "pt-BR";
inline constexpr char IOS_APP_STORE_PORTUGUESE_PORTUGAL[] = "pt-PT";
inline constexpr char IOS_APP_STORE_ROMANIAN[] = "ro";
inline constexpr char IOS_APP_STORE_RUSSIAN[] = "ru";
inline constexpr char IOS_APP_STORE_SLOVAK[] = "sk";
inline constexpr char IOS_APP_STORE_SPANISH[] = "es-MX";
inline constexpr char IOS_APP_STORE_SPANISH_SPAIN[] = "es-ES";
inline constexpr char IOS_APP_STORE_SWEDISH[] = "sv";
inline constexpr char IOS_APP_STORE_THAI[] = "th";
inline constexpr char IOS_APP_STORE_TURKISH[] = "tr";
inline constexpr char IOS_APP_STORE_UKRAINIAN[] = "uk";
inline constexpr char IOS_APP_STORE_VIETNAMESE[] = "vi";
inline constexpr char GOOGLE_PLAY_STORE_BELARUSIAN[] = "be";
inline constexpr char GOOGLE_PLAY_STORE_BENGALI[] = "bn-BD";
inline constexpr char GOOGLE_PLAY_STORE_CZECH[] = "cs-CZ";
inline constexpr char GOOGLE_PLAY_STORE_DANISH[] = "da-DK";
inline constexpr char GOOGLE_PLAY_STORE_GERMAN[] = "de-DE";
inline constexpr char GOOGLE_PLAY_STORE_GREEK[] = "el-GR";
inline constexpr char GOOGLE_PLAY_STORE_ESTONIAN[] = "et";
inline constexpr char GOOGLE_PLAY_STORE_FINNISH[] = "fi-FL";
inline constexpr char GOOGLE_PLAY_STORE_FRENCH[] = "fr-FR";
// Google Play uses the older language code "iw" for Hebrew, so this cannot be matched with "he" by
// its first letters; the table joins them.
inline constexpr char GOOGLE_PLAY_STORE_HEBREW[] = "iw-IL";
inline constexpr char GOOGLE_PLAY_STORE_HINDI[] = "hi-IN";
inline constexpr char GOOGLE_PLAY_STORE_HUNGARIAN[] = "hu-HU";
inline constexpr char GOOGLE_PLAY_STORE_ARMENIAN[] = "hy-AM";
inline constexpr char GOOGLE_PLAY_STORE_ITALIAN[] = "it-IT";
inline constexpr char GOOGLE_PLAY_STORE_JAPANESE[] = "ja-JP";
inline constexpr char GOOGLE_PLAY_STORE_GEORGIAN[] = "ka-GE";
inline constexpr char GOOGLE_PLAY_STORE_KOREAN[] = "ko-KR";
inline constexpr char GOOGLE_PLAY_STORE_KYRGYZ[] = "ky-KG";
inline constexpr char GOOGLE_PLAY_STORE_LAO[] = "lo-LA";
inline constexpr char GOOGLE_PLAY_STORE_LITHUANIAN[] = "lt";
inline constexpr char GOOGLE_PLAY_STORE_LATVIAN[] = "lv";
inline constexpr char GOOGLE_PLAY_STORE_MARATHI[] = "mr-IN";
inline constexpr char GOOGLE_PLAY_STORE_BURMESE[] = "my-MM";
inline constexpr char GOOGLE_PLAY_STORE_DUTCH[] = "nl-NL";
inline constexpr char GOOGLE_PLAY_STORE_NORWEGIAN[] = "no-NO";
inline constexpr char GOOGLE_PLAY_STORE_POLISH[] = "pl-PL";
inline constexpr char GOOGLE_PLAY_STORE_RUSSIAN[] = "ru-RU";
inline constexpr char GOOGLE_PLAY_STORE_SINHALA[] = "si-LK";
inline constexpr char GOOGLE_PLAY_STORE_SLOVENIAN[] = "sl";
inline constexpr char GOOGLE_PLAY_STORE_SERBIAN[] = "sr";
inline constexpr char GOOGLE_PLAY_STORE_SWEDISH[] = "sv-SE";
inline constexpr char GOOGLE_PLAY_STORE_SWAHILI[] = "sw";
inline constexpr char GOOGLE_PLAY_STORE_TURKISH[] = "tr-TR";
inline constexpr char GOOGLE_PLAY_STORE_ENGLISH[] = "en-US";
inline constexpr char GOOGLE_PLAY_STORE_SPANISH[] = "es-ES";
inline constexpr char GOOGLE_PLAY_STORE_PORTUGUESE[] = "pt-BR";
inline constexpr char GOOGLE_PLAY_STORE_PORTUGUESE_PORTUGAL[] = "pt-PT";
inline constexpr char GOOGLE_PLAY_STORE_CHINESE_TRADITIONAL[] = "zh-HK";

// `language` and `region` are the separate parts, such as "zh" and "HK", and `languageId` is the
// whole, such as "sv_SE". The whole is used only for a language that has no mapping, with "_"
// turned into "-".
std::string MapDeviceLocaleToOneSkyLocale(std::string_view language, std::string_view region,
                                          std::string_view languageId);
std::string MapOneSkyLocaleToRuntimeLocale(std::string_view code);

/// Empty for the locales that the default font serves.
std::string MapOneSkyLocaleToFontFolderName(std::string_view code);

// The names of a locale's texts in the content manifest and on the content server.
std::string GetManifestKey(std::string_view code);
// `buildNumber` goes into the name as given, so the files of different builds have different
// names.
std::string GetManifestFileName(std::string_view code, std::string_view buildNumber);

/// The label for language menus: "Deutsch", and plain "English" for "en-US".
std::string GetLocaleNameInNativeLanguage(std::string_view code);

/// Always with the region: "English (United States)".
std::string GetOneSkyLocaleNameInNativeLanguage(std::string_view code);

// App Store codes, not OneSky ones; convert each before using it inside the game.
std::vector<std::string> GetIOSAppStoreSupportedLocales();
// Gives the same list as GetIOSAppStoreSupportedLocales, so a change to that one reaches both.
std::vector<std::string> GetIOSAppStoreActiveMetadataLocales();
// Google Play codes in the store's own spelling, such as "iw-IL", kept apart from the mapping
// table.
std::vector<std::string> GetGooglePlayStoreActiveMetadataLocales();

// Expects a OneSky code. Where several store codes share it, the order of the table fixes the
// choice and the caller cannot steer it.
std::string MapOneSkyLocaleToIOSAppStoreLocale(std::string_view code);
std::string MapOneSkyLocaleToJSXLocale(std::string_view code);
std::string MapIOSAppStoreLocaleToOneSkyLocale(std::string_view code);
// An iOS code passed by mistake may still match: "de-DE" gives "de" with either store's table,
// while "ar-SA" comes back unchanged from this one.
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
// Changes its own copy and returns it, leaving the current culture alone; FixCultureInfoBugs is
// what puts the result in place.
Culture GetFixedCulture(Culture culture);

} // namespace LocaleUtils

} // namespace glimmer
