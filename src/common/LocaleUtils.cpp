/*
 * Translates language codes between the device, OneSky, the app stores, fonts and file names, and
 * collects the characters that fonts need. The store conversions are lookups in constant tables of
 * pairs: RightOf reads a table forwards, LeftOf backwards, and both take the first match. OneSky
 * codes are the hub, so going from one store to the other takes two lookups, each passing an
 * unlisted code on unchanged. The currency characters are worked out against the default ones, and
 * the culture repair replaces the current culture.
 */
#include "common/LocaleUtils.h"

#include "common/Containers.h"
#include "common/PlatformNames.h"
#include "common/Text.h"
#include "platform/Device.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <utility>

namespace glimmer {

std::string SystemLocale::GetSystemLocale() {
    // Only the separator is changed, "pt_BR" to "pt-BR". The result is not mapped to a OneSky
    // code; MapDeviceLocaleToOneSkyLocale does that.
    const std::string languageId = Device::Current().LanguageId();
    return languageId.empty() ? LocaleUtils::ONESKY_ENGLISH : ReplaceAll(languageId, "_", "-");
}

namespace LocaleUtils {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// The included file is pasted into the initialiser, so it may hold nothing but rows of a code and
// its name.
constexpr Row NativeNames[] = {
#include "common/NativeLanguageNames.inc"
};

constexpr Row MenuNames[] = {
    {ONESKY_SPANISH, "Español"}, {ONESKY_PORTUGUESE, "Português"}, {ONESKY_ENGLISH, "English"}};

constexpr Row FontFolders[] = {{ONESKY_CHINESE_SIMPLIFIED, "SimplifiedChinese"},
                               {ONESKY_CHINESE_TRADITIONAL, "TraditionalChinese"},
                               {ONESKY_JAPANESE, "Japanese"},
                               {ONESKY_KOREAN, "Korean"},
                               {ONESKY_RUSSIAN, "Russian"}};

// Keyed by language alone, so any region of "pt" gives "pt-BR". Chinese has no row because its
// region decides between two codes.
constexpr Row DeviceLanguages[] = {{"en", ONESKY_ENGLISH}, {"pt", ONESKY_PORTUGUESE}, {"es", ONESKY_SPANISH},
                                   {"it", ONESKY_ITALIAN}, {"ru", ONESKY_RUSSIAN},    {"fr", ONESKY_FRENCH},
                                   {"de", ONESKY_GERMAN},  {"ja", ONESKY_JAPANESE},   {"ko", ONESKY_KOREAN}};

constexpr std::string_view TraditionalChineseRegions[] = {"TW", "HK", "MO"};

/// The stores' codes beside ours. Where several share one of ours, the first serves for the way back.
constexpr Row IOSAppStoreCodes[] = {{IOS_APP_STORE_HINDI, ONESKY_HINDI},
                                    {IOS_APP_STORE_CHINESE_SIMPLIFIED, ONESKY_CHINESE_SIMPLIFIED},
                                    {IOS_APP_STORE_CHINESE_TRADITIONAL, ONESKY_CHINESE_TRADITIONAL},
                                    {IOS_APP_STORE_SPANISH, ONESKY_SPANISH},
                                    {IOS_APP_STORE_SPANISH_SPAIN, ONESKY_SPANISH},
                                    {IOS_APP_STORE_FRENCH, ONESKY_FRENCH},
                                    {IOS_APP_STORE_GERMAN, ONESKY_GERMAN},
                                    {IOS_APP_STORE_ARABIC, ONESKY_ARABIC},
                                    {IOS_APP_STORE_PORTUGUESE, ONESKY_PORTUGUESE},
                                    {IOS_APP_STORE_PORTUGUESE_PORTUGAL, ONESKY_PORTUGUESE},
                                    {IOS_APP_STORE_ENGLISH, ONESKY_ENGLISH},
                                    {IOS_APP_STORE_ENGLISH_UK, ONESKY_ENGLISH},
                                    {IOS_APP_STORE_ENGLISH_CANADA, ONESKY_ENGLISH},
                                    {IOS_APP_STORE_ENGLISH_AUSTRALIA, ONESKY_ENGLISH}};

// Codes that are the same on both sides, such as "en-US" and "pt-BR", need no row, as the lookups
// hand back what they do not find. LeftOf reads these rows too, so a OneSky code used twice would
// give its first store code.
constexpr Row GooglePlayCodes[] = {{GOOGLE_PLAY_STORE_BELARUSIAN, ONESKY_BELARUSIAN},
                                   {GOOGLE_PLAY_STORE_BENGALI, ONESKY_BENGALI},
                                   {GOOGLE_PLAY_STORE_CZECH, ONESKY_CZECH},
                                   {GOOGLE_PLAY_STORE_DANISH, ONESKY_DANISH},
                                   {GOOGLE_PLAY_STORE_GERMAN, ONESKY_GERMAN},
                                   {GOOGLE_PLAY_STORE_GREEK, ONESKY_GREEK},
                                   {GOOGLE_PLAY_STORE_ESTONIAN, ONESKY_ESTONIAN},
                                   {GOOGLE_PLAY_STORE_FINNISH, ONESKY_FINNISH},
                                   {GOOGLE_PLAY_STORE_FRENCH, ONESKY_FRENCH},
                                   {GOOGLE_PLAY_STORE_HEBREW, ONESKY_HEBREW},
                                   {GOOGLE_PLAY_STORE_HINDI, "hi"},
                                   {GOOGLE_PLAY_STORE_HUNGARIAN, ONESKY_HUNGARIAN},
                                   {GOOGLE_PLAY_STORE_ARMENIAN, ONESKY_ARMENIAN},
                                   {GOOGLE_PLAY_STORE_ITALIAN, ONESKY_ITALIAN},
                                   {GOOGLE_PLAY_STORE_JAPANESE, ONESKY_JAPANESE},
                                   {GOOGLE_PLAY_STORE_GEORGIAN, ONESKY_GEORGIAN},
                                   {GOOGLE_PLAY_STORE_KOREAN, ONESKY_KOREAN},
                                   {GOOGLE_PLAY_STORE_KYRGYZ, ONESKY_KYRGYZ},
                                   {GOOGLE_PLAY_STORE_LAO, ONESKY_LAO},
                                   {GOOGLE_PLAY_STORE_LITHUANIAN, ONESKY_LITHUANIAN},
                                   {GOOGLE_PLAY_STORE_LATVIAN, ONESKY_LATVIAN},
                                   {GOOGLE_PLAY_STORE_MARATHI, ONESKY_MARATHI},
                                   {GOOGLE_PLAY_STORE_BURMESE, ONESKY_BURMESE},
                                   {GOOGLE_PLAY_STORE_DUTCH, ONESKY_DUTCH},
                                   {GOOGLE_PLAY_STORE_NORWEGIAN, "no"},
                                   {GOOGLE_PLAY_STORE_POLISH, ONESKY_POLISH},
                                   {GOOGLE_PLAY_STORE_RUSSIAN, ONESKY_RUSSIAN},
                                   {GOOGLE_PLAY_STORE_SINHALA, ONESKY_SINHALA},
                                   {GOOGLE_PLAY_STORE_SLOVENIAN, ONESKY_SLOVENIAN},
                                   {GOOGLE_PLAY_STORE_SERBIAN, ONESKY_SERBIAN},
                                   {GOOGLE_PLAY_STORE_SWEDISH, ONESKY_SWEDISH},
                                   {GOOGLE_PLAY_STORE_SWAHILI, ONESKY_SWAHILI},
                                   {GOOGLE_PLAY_STORE_TURKISH, ONESKY_TURKISH}};

/// Inclusive.
constexpr std::pair<char16_t, char16_t> DefaultCharRanges[] = {
    {0x0020, 0x007E}, {0x00A0, 0x00FF}, {0x0152, 0x0153}, {0x0158, 0x0159}, {0x2000, 0x200F}, {0x2012, 0x2022},
    {0x2026, 0x2026}, {0x202A, 0x2030}, {0x2032, 0x2034}, {0x2039, 0x203A}, {0x203C, 0x203C}, {0x203E, 0x203E},
    {0x2044, 0x2044}, {0x205E, 0x205E}, {0x206A, 0x206F}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x25A1, 0x25A1}};

// clang-format off
constexpr std::string_view CurrencySymbols[] = {
    "؋", "Ar", "฿", "B/.", "Br", "ruble", "₿", "Bs.S.", "₵", "¢",
    "c", "Ch.", "₡", "C$", "D", "ден", "دج", ".د.ب", "د.ع", "د.أ",
    "د.ك", ".د", "дин", "د.ت", "د.م.", "د.إ", "Db", "$", "peso", "₫",
    "֏", "Esc", "€", "ƒ", "Netherlands Antillean guilder (NAƒ)", "Ft", "FBu", "FCFA", "CFA", "F, Fr, fr",
    "FRw", "G", "gr", "₲", "h", "₴", "₭", "Kč", "kr", "kn",
    "Kz", "K", "ლ₾", "L", "Le", "лв.", "E, L (sing.)", "lp", "₺", "M",
    "₼", "KM", "MT", "₥", "Nfk", "₦", "Nu.", "UM", "T$", "MOP$",
    "p", "₱", "pt", "£", "LL", "P", "Q", "q", "R", "R$",
    "﷼", "ر.ع.", "ر.ق", "ر.س", "ر.ي", "៛", "RM", "₽", "Rf.", "₹",
    "₨", "SRe", "Rp", "₪", "Tsh", "Ksh", "Sh.So.", "USh", "S/", "SDR",
    "৳", "WS$", "₮", "VT", "₩", "¥￥", "zł",
};
// clang-format on

std::string RightOf(std::span<const Row> table, std::string_view left, std::string_view fallback) {
    const auto row = std::ranges::find(table, left, &Row::first);
    // The result is copied out, which lets a caller pass a temporary string as the fallback.
    return std::string(row == table.end() ? fallback : row->second);
}

std::string LeftOf(std::span<const Row> table, std::string_view right) {
    // With two Spanish rows in the iOS table, "es" stops at the first and gives "es-MX", not
    // "es-ES". The order of the rows is therefore part of the behaviour.
    const auto row = std::ranges::find(table, right, &Row::second);
    return std::string(row == table.end() ? right : row->first);
}

} // namespace

std::string MapDeviceLocaleToOneSkyLocale(std::string_view language, std::string_view region,
                                          std::string_view languageId) {
    if (language == "zh") {
        // Taiwan, Hong Kong and Macau write Traditional Chinese. Any other region, an empty one
        // included, gives "zh-CN".
        return Contains(TraditionalChineseRegions, region) ? ONESKY_CHINESE_TRADITIONAL : ONESKY_CHINESE_SIMPLIFIED;
    }
    // The fallback is built whether or not it is needed: "sv" with "sv_SE" gives "sv-SE", while
    // "fr" with "fr_CA" gives "fr". Its temporary lives until the full expression ends, and
    // RightOf has copied it by then.
    return RightOf(DeviceLanguages, language, ReplaceAll(languageId, "_", "-"));
}

std::string MapOneSkyLocaleToRuntimeLocale(std::string_view code) {
    // Only English loses its region; "zh-CN" and the rest stay as they are.
    return std::string(code == ONESKY_ENGLISH ? "en" : code);
}

std::string MapOneSkyLocaleToFontFolderName(std::string_view code) {
    // The fallback is empty here, not the code, so that an unlisted locale does not name a folder.
    return RightOf(FontFolders, code, "");
}

std::string GetManifestKey(std::string_view code) {
    // The key has no build number or platform, so it stays the same from build to build:
    // "Localization-fr.bin".
    return fmt::format("Localization-{}.bin", code);
}

std::string GetManifestFileName(std::string_view code, std::string_view buildNumber) {
    return fmt::format("Localization-{}-{}-{}.bin", code, buildNumber, PlatformNames::NonEditor);
}

std::string GetLocaleNameInNativeLanguage(std::string_view code) {
    // The full name serves only as the fallback, yet it is looked up on each call, even when the
    // menu table has a row.
    return RightOf(MenuNames, code, GetOneSkyLocaleNameInNativeLanguage(code));
}

std::string GetOneSkyLocaleNameInNativeLanguage(std::string_view code) {
    // An empty code gets a name of its own; an unlisted code becomes its own label, so a language
    // without a row still shows something.
    return code.empty() ? "Europanto" : RightOf(NativeNames, code, code);
}

std::vector<std::string> GetIOSAppStoreSupportedLocales() {
    // This list is wider than IOSAppStoreCodes. Codes such as "it" or "ja" need no row there, as
    // OneSky spells them the same way.
    return {IOS_APP_STORE_ARABIC,
            IOS_APP_STORE_CATALAN,
            IOS_APP_STORE_CHINESE_SIMPLIFIED,
            IOS_APP_STORE_CHINESE_TRADITIONAL,
            IOS_APP_STORE_CROATIAN,
            IOS_APP_STORE_CZECH,
            IOS_APP_STORE_DANISH,
            IOS_APP_STORE_DUTCH,
            IOS_APP_STORE_ENGLISH_AUSTRALIA,
            IOS_APP_STORE_ENGLISH_CANADA,
            IOS_APP_STORE_ENGLISH_UK,
            IOS_APP_STORE_ENGLISH,
            IOS_APP_STORE_FINNISH,
            IOS_APP_STORE_FRENCH_CANADA,
            IOS_APP_STORE_FRENCH,
            IOS_APP_STORE_GERMAN,
            IOS_APP_STORE_GREEK,
            IOS_APP_STORE_HEBREW,
            IOS_APP_STORE_HINDI,
            IOS_APP_STORE_HUNGARIAN,
            IOS_APP_STORE_INDONESIAN,
            IOS_APP_STORE_ITALIAN,
            IOS_APP_STORE_JAPANESE,
            IOS_APP_STORE_KOREAN,
            IOS_APP_STORE_MALAY,
            IOS_APP_STORE_NORWEGIAN,
            IOS_APP_STORE_POLISH,
            IOS_APP_STORE_PORTUGUESE,
            IOS_APP_STORE_PORTUGUESE_PORTUGAL,
            IOS_APP_STORE_ROMANIAN,
            IOS_APP_STORE_RUSSIAN,
            IOS_APP_STORE_SLOVAK,
            IOS_APP_STORE_SPANISH,
            IOS_APP_STORE_SPANISH_SPAIN,
            IOS_APP_STORE_SWEDISH,
            IOS_APP_STORE_THAI,
            IOS_APP_STORE_TURKISH,
            IOS_APP_STORE_UKRAINIAN,
            IOS_APP_STORE_VIETNAMESE};
}

std::vector<std::string> GetIOSAppStoreActiveMetadataLocales() {
    return GetIOSAppStoreSupportedLocales();
}

std::vector<std::string> GetGooglePlayStoreActiveMetadataLocales() {
    return {GOOGLE_PLAY_STORE_GERMAN,
            GOOGLE_PLAY_STORE_ENGLISH,
            GOOGLE_PLAY_STORE_SPANISH,
            GOOGLE_PLAY_STORE_FRENCH,
            GOOGLE_PLAY_STORE_HEBREW,
            GOOGLE_PLAY_STORE_HINDI,
            GOOGLE_PLAY_STORE_ITALIAN,
            GOOGLE_PLAY_STORE_JAPANESE,
            GOOGLE_PLAY_STORE_KOREAN,
            GOOGLE_PLAY_STORE_BURMESE,
            GOOGLE_PLAY_STORE_DUTCH,
            GOOGLE_PLAY_STORE_PORTUGUESE,
            GOOGLE_PLAY_STORE_PORTUGUESE_PORTUGAL,
            GOOGLE_PLAY_STORE_RUSSIAN,
            GOOGLE_PLAY_STORE_SWEDISH,
            GOOGLE_PLAY_STORE_TURKISH,
            GOOGLE_PLAY_STORE_CHINESE_TRADITIONAL};
}

std::string MapOneSkyLocaleToIOSAppStoreLocale(std::string_view code) {
    return LeftOf(IOSAppStoreCodes, code);
}

std::string MapOneSkyLocaleToJSXLocale(std::string_view code) {
    return MapOneSkyLocaleToIOSAppStoreLocale(code);
}

std::string MapIOSAppStoreLocaleToOneSkyLocale(std::string_view code) {
    return RightOf(IOSAppStoreCodes, code, code);
}

std::string MapGooglePlayStoreLocaleToOneSkyLocale(std::string_view code) {
    return RightOf(GooglePlayCodes, code, code);
}

std::string MapOneSkyLocaleToGooglePlayStoreLocale(std::string_view code) {
    return LeftOf(GooglePlayCodes, code);
}

std::string MapGooglePlayStoreLocaleToIOSAppStoreLocale(std::string_view code) {
    // For example "de-DE" becomes "de" and then the iOS "de-DE", while "ja-JP" becomes "ja", which
    // has no iOS row and is already the iOS code.
    return MapOneSkyLocaleToIOSAppStoreLocale(MapGooglePlayStoreLocaleToOneSkyLocale(code));
}

std::string MapIOSAppStoreLocaleToGooglePlayStoreLocale(std::string_view code) {
    // Here "ja" passes the first step unchanged and becomes "ja-JP" in the second.
    return MapOneSkyLocaleToGooglePlayStoreLocale(MapIOSAppStoreLocaleToOneSkyLocale(code));
}

std::string MapStoreLocaleToOneSkyLocale(std::string_view code, std::string_view platform) {
    if (platform == PlatformNames::IOS) {
        return MapIOSAppStoreLocaleToOneSkyLocale(code);
    }
    // Platform names are compared exactly, and for a platform that is neither of the two the code
    // is returned as it came.
    return platform == PlatformNames::Android ? MapGooglePlayStoreLocaleToOneSkyLocale(code) : std::string(code);
}

std::set<char16_t> GetDefaultChars() {
    std::set<char16_t> characters;
    for (const auto& [first, last] : DefaultCharRanges) {
        // The last unit is included, so no range may end at 0xFFFF: the counter would wrap to 0
        // and the loop would not end.
        for (char16_t unit = first; unit <= last; ++unit) {
            characters.insert(unit);
        }
    }
    return characters;
}

std::string GetCurrencyCharacterString() {
    // Starting from the default characters makes one set answer both questions: whether a
    // character is a default one and whether an earlier symbol has brought it.
    std::set<char16_t> known = GetDefaultChars();
    std::u16string needed;
    for (const std::string_view symbol : CurrencySymbols) {
        // Working by UTF-16 unit is enough because the characters of these symbols fit in one unit
        // each. A surrogate pair could lose a half that an earlier pair had already added.
        for (const char16_t unit : ToUtf16(symbol)) {
            // Insertion succeeds once per character: "ден" adds three letters, and the later "дин"
            // adds just "и". The result keeps the order of first appearance.
            if (known.insert(unit).second) {
                needed += unit;
            }
        }
    }
    return ToUtf8(needed);
}

void FixCultureInfoBugs() {
    Culture::SetCurrent(GetFixedCulture(Culture::Current()));
}

Culture GetFixedCulture(Culture culture) {
    constexpr std::string_view ArabicPercentSign = "\u066A";
    // Both tests matter, since in Arabic this percent sign is right. A repaired culture no longer
    // matches, so a second call changes nothing.
    if (culture.TwoLetterLanguage() == ISO_639_1_FRENCH && culture.PercentSymbol() == ArabicPercentSign) {
        culture.SetPercentSymbol("%");
    }
    return culture;
}

} // namespace LocaleUtils
} // namespace glimmer
