/*
 * Covers the text helpers, number and date formats and locale codes, with expected results written
 * out as UTF-8 literals. Accented letters and emoji recur because a helper may count bytes, UTF-16
 * units or letters, and these inputs tell them apart. Parsers report bad text by an empty result,
 * Base64Decode by an exception, and most other helpers return something usable for odd input.
 * Culture supplies the formats, while LocaleUtils translates between the codes of devices, stores
 * and translations.
 */
#include "common/Culture.h"
#include "common/LocaleUtils.h"
#include "common/Parse.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "schema/values.pb.h"

#include <gmock/gmock.h>

namespace glimmer {
namespace {

using namespace LocaleUtils;
using namespace StringUtils;
using testing::ElementsAre;

TEST(TextTest, CountsAndCutsInUtf16Units) {
    // Three letters of one unit each and an emoji of two.
    EXPECT_EQ(Utf16Length("été😀"), 5);
    EXPECT_EQ(Utf16Substring("été😀", 2), "é😀");
    // The cut falls inside the emoji's surrogate pair, and the lone half becomes a replacement
    // character.
    EXPECT_EQ(Utf16Substring("été😀", 2, 2), "é\uFFFD") << "half a pair is still valid UTF-8";
    // A start beyond the end gives an empty text instead of throwing.
    EXPECT_EQ(Utf16Substring("été", 9), "");
    EXPECT_THAT(SplitLetters("AÑO"), ElementsAre("A", "Ñ", "O"));
    // The byte order mark survives. The invalid byte and the sequence broken off at the end become
    // one replacement character each.
    EXPECT_EQ(ToUtf8(ToUtf16("\uFEFFa\xFF\xC3")), "\uFEFFa\uFFFD\uFFFD");
}

TEST(TextTest, ChangesCaseLetterForLetter) {
    // "ß" stays, because its capital form would be two letters and the mapping is one to one.
    EXPECT_EQ(ToUpper("größe œuf ñ я"), "GRÖßE ŒUF Ñ Я");
    EXPECT_EQ(ToLower("ÉTÉ"), "été");
    EXPECT_EQ(FirstCharToUpper("été"), "Été");
    EXPECT_EQ(FirstCharToUpper(""), "");
}

TEST(TextTest, TrimsSplitsAndReplaces) {
    // The no-break space counts as white space too; the space inside the text is kept.
    EXPECT_EQ(Trim("\u00A0 a b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    // Three separators make four parts, and empty parts are kept.
    EXPECT_THAT(Split(".a..", '.'), ElementsAre("", "a", "", ""));
    // The search goes on behind the inserted text; looking at it again would never end.
    EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa");
    // An empty search text would match everywhere, so the input comes back unchanged.
    EXPECT_EQ(ReplaceAll("aa", "", "b"), "aa");
}

TEST(TextTest, ParsesWholeTextsOnly) {
    // Surrounding spaces and one sign are accepted.
    EXPECT_EQ(TryParseInt(" +7 "), 7);
    EXPECT_EQ(TryParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(TryParseDouble("1.5e2"), 150);
    EXPECT_EQ(TryParseBool(" FALSE"), false);
    // The last one is INT32_MAX + 1, which must be refused and not wrapped.
    for (const char* text : {"", "+", "+-1", "1 2", "1.0", "0x1", "2147483648"}) {
        EXPECT_FALSE(TryParseInt(text)) << text;
    }
}

TEST(StringUtilsTest, TruncatesWithTheMessageWhereItFits) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The limit includes the message: 5 - 3 leaves two letters. It counts letters and not bytes,
    // as the five "é" below fit although they take ten bytes.
    EXPECT_EQ(TruncateString("éééééé", 5, "..."), "éé...");
    EXPECT_EQ(TruncateString("ééééé", 5, "..."), "ééééé");
    // The message would use up the whole limit, so the text is simply cut without it.
    EXPECT_EQ(TruncateString(alphabet, 3, "..."), "ABC");
    EXPECT_EQ(TruncateString(alphabet, -1, "..."), "");
    // A stack trace cut in its middle keeps its last calls after the message.
    EXPECT_EQ(TruncateStringMiddle(alphabet, 10, "..."), "ABC...XYZ");
    // The message of 15 characters exceeds the limit and is left out, and 5 / 2 leaves two letters
    // at each end. In the case above, (10 - 3) / 2 leaves three, so the result is one shorter than
    // allowed.
    EXPECT_EQ(TruncateStringMiddle(alphabet, 5, "...TRUNCATED..."), "ABYZ");
    EXPECT_EQ(TruncateStringMiddle(alphabet, 26, "..."), alphabet);
}

TEST(StringUtilsTest, MeasuresEditDistance) {
    // Two replacements, k to s and e to i, and an added g.
    EXPECT_EQ(LevenshteinDistance("kitten", "sitting"), 3);
    EXPECT_EQ(LevenshteinDistance("", "abc"), 3);
    EXPECT_EQ(LevenshteinDistance("abc", ""), 3);
    // "É" and "e" differ in case and accent but count as one change of a letter.
    EXPECT_EQ(LevenshteinDistance("Été", "eté"), 1);
}

TEST(StringUtilsTest, RewritesQuotesAndAddresses) {
    // Curly double quotes become straight ones, which are JSON syntax, and curly single quotes
    // become apostrophes.
    EXPECT_EQ(ScrubJsonString("{“a”: “‘b’”}"), R"({"a": "'b'"})");
    // Slashes where two parts meet shrink to one. The empty first part adds nothing, but the empty
    // part between "/a/" and "b" still brings its own slash, hence "a//b".
    EXPECT_EQ(UriCombine({"", "https://host//", "/a/", "", "b"}), "https://host/a//b");
}

TEST(StringUtilsTest, DumpsEveryFieldOfARecord) {
    game::ApplicationVersion version;
    version.set_minor_version(4);
    // Fields left at zero are printed as well, and the separator also follows the last field.
    EXPECT_EQ(ObjectToString(version, ";"), "major_version=0;minor_version=4;build_version=0;");
}

TEST(StringUtilsTest, ChatTextLosesTheEmojiSelectorAndNoLetter) {
    // Only U+FE0F is dropped; the heart before it, the accents and the emoji of four bytes stay.
    EXPECT_EQ(PreparePossibleEmojiText("été❤\uFE0F😀!"), "été❤😀!");
}

TEST(StringUtilsTest, ChecksEmailAddresses) {
    // Within quotes, spaces, "@" and escaped quotes are allowed. The domain may hold letters
    // outside ASCII, the part before "@" may not.
    for (const char* email :
         {"ANN@EXAMPLE.COM", "a.b+c@mail-1.example.co.uk", R"("a @\"b"@example.org)", "a@bü_r.example"}) {
        EXPECT_TRUE(IsValidEmail(email)) << email;
    }
    // The less obvious refusals: "x" is too short as a domain name, "c" as an ending, and an
    // ending may not contain a digit.
    for (const char* email :
         {"", "ann", "@example.com", ".a@example.com", "a.@example.com", "a..b@example.com", "a b@example.com",
          "é@example.com", R"("a"b"@example.com)", R"("a\"@example.com)", "a@b@example.com", "a@x.com", "a@example",
          "a@example.c", "a@example.c0m", "a@example-.com", "a@example.com.", "a@"}) {
        EXPECT_FALSE(IsValidEmail(email)) << email;
    }
}

TEST(StringUtilsTest, ConvertsBase64) {
    // The last case produces both "+" and "/" and contains zero bytes. It needs the explicit
    // length, since a plain literal would end at the first zero.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xFB\xFF\0\0", 4), "+/8AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    // Line breaks between groups are skipped.
    EXPECT_EQ(Base64Decode("Zm9v\r\nZg=="), "foof");
    // Refused are missing or excess padding, data after padding, "-" from the URL alphabet and a
    // foreign character.
    for (const char* text : {"Zg", "Z===", "Zg=a", "Zg==Zg==", "Zm9-", "Zm9*"}) {
        EXPECT_THROW(Base64Decode(text), std::invalid_argument) << text;
    }
}

TEST(StringUtilsTest, KeepsMarksWithTheirBaseAndJoinsNothingElse) {
    // Reversing code points alone would move both marks onto the emoji. They must stay behind
    // their "e", in their own order.
    EXPECT_EQ(Reverse("ae\u0301\u0323😀"), "😀e\u0301\u0323a");
    // A mark without a base stands alone. Carriage return and line feed, a skin tone and a joiner
    // are each kept separate, which is coarser than the Unicode rules for clusters.
    EXPECT_THAT(GraphemeClusters("\u0301\u0302\r\n\u0301👍🏽\u200D"),
                ElementsAre("\u0301", "\u0302", "\r", "\n", "\u0301", "👍", "🏽", "\u200D"));
}

TEST(CultureTest, WritesNumbersAndDatesAsItsReadersDo) {
    const Culture english("en-US");
    const Culture german("de");
    const DateTime time(2024, 3, 5, 0, 30, 7);
    EXPECT_EQ(english.Grouped(-123'456), "-123,456");
    // INT64_MIN has no positive counterpart, so it cannot be formatted by negating it first.
    EXPECT_EQ(english.Grouped(INT64_MIN), "-9,223,372,036,854,775,808");
    // A half rounds away from zero; rounding to even would give 2.
    EXPECT_EQ(english.Grouped(2.5, 0), "3");
    // What rounds to zero loses its minus sign.
    EXPECT_EQ(english.Grouped(-0.4, 0), "0");
    EXPECT_EQ(german.Grouped(1234.5, 2), "1.234,50");
    EXPECT_EQ(german.Number(42.5), "42,5");
    EXPECT_EQ(english.Percent(0.25), "25%");
    EXPECT_EQ(english.DateAndTime(time), "3/5/2024 12:30:07 AM");
    EXPECT_EQ(german.DateAndTime(time), "05.03.2024 00:30:07");
    EXPECT_EQ(german.MonthName(3), "März");
    EXPECT_EQ(english.MonthDay(time), "March 5");
    EXPECT_EQ(german.MonthDay(time), "5. März");
    EXPECT_EQ(english.ShortMonthDay(time), "Mar 5");
    // German does not shorten this month, so the short form equals the long one.
    EXPECT_EQ(german.ShortMonthDay(time), "5. März");
    EXPECT_EQ(german.DayName(DayOfWeek::Sunday), "Sonntag");
    // An unknown name falls back to English grouping and does not fail.
    EXPECT_EQ(Culture("nowhere").Grouped(1000), "1,000");
}

TEST(LocaleUtilsTest, ChoosesTheLocaleOfADevice) {
    // Chinese is chosen by region: HK gets zh-TW, and no region gives zh-CN.
    EXPECT_EQ(MapDeviceLocaleToOneSkyLocale("zh", "HK", "zh_HK"), "zh-TW");
    EXPECT_EQ(MapDeviceLocaleToOneSkyLocale("zh", "", ""), "zh-CN");
    EXPECT_EQ(MapDeviceLocaleToOneSkyLocale("en", "GB", "en_GB"), "en-US");
    EXPECT_EQ(MapDeviceLocaleToOneSkyLocale("fr", "CA", "fr_CA"), "fr");
    // The language is compared with regard to case. "EN" matches no rule, so the device's code
    // passes through with a hyphen, while "en" above becomes en-US.
    EXPECT_EQ(MapDeviceLocaleToOneSkyLocale("EN", "GB", "EN_GB"), "EN-GB");
    EXPECT_EQ(GetManifestFileName("zh-TW", "2.5.100"), "Localization-zh-TW-2.5.100-android.bin");
}

TEST(LocaleUtilsTest, NamesLanguagesInThemselves) {
    // The first function leaves out the region where the second names it. A code without an entry,
    // such as "pt" below, is returned as it is.
    EXPECT_EQ(GetLocaleNameInNativeLanguage("pt-BR"), "Português");
    EXPECT_EQ(GetOneSkyLocaleNameInNativeLanguage("pt-BR"), "Português (Brasil)");
    EXPECT_EQ(GetLocaleNameInNativeLanguage("sr-Latn-RS"), "Srpski (Latinica, Srbija)");
    EXPECT_EQ(GetLocaleNameInNativeLanguage("pt"), "pt");
    EXPECT_EQ(GetLocaleNameInNativeLanguage(""), "Europanto");
}

TEST(LocaleUtilsTest, ConvertsTheCodesOfTheStores) {
    EXPECT_EQ(MapStoreLocaleToOneSkyLocale("pt-PT", "ios"), "pt-BR");
    EXPECT_EQ(MapStoreLocaleToOneSkyLocale("iw-IL", "android"), "he");
    // A platform without a table leaves the code alone.
    EXPECT_EQ(MapStoreLocaleToOneSkyLocale("ja-JP", "web"), "ja-JP");
    // The mappings are not inverses: the app store receives es-MX for plain "es".
    EXPECT_EQ(MapOneSkyLocaleToIOSAppStoreLocale("es"), "es-MX");
    EXPECT_EQ(MapOneSkyLocaleToIOSAppStoreLocale("en-US"), "en-US");
    EXPECT_EQ(MapGooglePlayStoreLocaleToIOSAppStoreLocale("hi-IN"), "hi");
    EXPECT_EQ(MapIOSAppStoreLocaleToGooglePlayStoreLocale("ko"), "ko-KR");
}

TEST(LocaleUtilsTest, ListsTheCharactersThatPricesAdd) {
    EXPECT_EQ(GetDefaultChars().size(), 254);
    // Compared as one string, so the order of the characters is fixed too.
    EXPECT_EQ(GetCurrencyCharacterString(),
              "\u060B\u0E3F\u20BF\u20B5\u20A1\u0434\u0435\u043D\u062F\u062C\u0628\u0639\u0623"
              "\u0643\u0438\u062A\u0645\u0625\u20AB\u058F\u0192\u20B2\u20B4\u20AD\u010D\u10DA"
              "\u20BE\u043B\u0432\u20BA\u20BC\u20A5\u20A6\u20B1\uFDFC\u0631\u0642\u0633\u064A"
              "\u17DB\u20BD\u20B9\u20A8\u20AA\u09F3\u20AE\u20A9\uFFE5\u0142");
}

TEST(LocaleUtilsTest, RepairsThePercentSignOfFrenchOnly) {
    // U+066A is the Arabic percent sign. It is replaced for French, region included, and must
    // remain for Arabic, where it belongs.
    for (const auto& [name, expected] : {std::pair("fr-CA", "%"), {"ar", "\u066A"}}) {
        Culture culture(name);
        culture.SetPercentSymbol("\u066A");
        EXPECT_EQ(GetFixedCulture(culture).PercentSymbol(), expected);
    }
}

} // namespace
} // namespace glimmer
