/*
 * Fixes how JSON is parsed, read and printed when the data is not what the reader expects. The
 * SafeGet functions look up a key and fall back to a default if the value is absent or of another
 * kind, so a test reads many unfit values through the same call. Pointers, optionals and logged
 * errors are compared as well, because they tell an absent value from an unfit one.
 */
#include "common/Json.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

using JsonTest = test::GameTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST_F(JsonTest, ParsingKeepsOrderAndKindsAndRefusesDeepNesting) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so passing through one would print
    // ...992. Likewise 2.0 and 2 must stay distinct.
    const std::string text = R"({"z":9007199254740993,"a":2.0,"m":2})";
    EXPECT_EQ(ToJsonText(ParseJson(text)), text);
    EXPECT_FALSE(TryParseJson("{\"a\":"));
    // Nesting this deep must give an empty result, not exhaust the stack.
    EXPECT_FALSE(TryParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
    EXPECT_TRUE(TryParseJson(ToJsonText(std::string(1000, '[')))) << "brackets in a string do not nest";
    // A byte that is not UTF-8 is printed as the replacement character and does not throw.
    EXPECT_EQ(ToJsonText(Json("\xFF")), "\"\uFFFD\"");
}

TEST_F(JsonTest, ReadsTakeOnlyTheirOwnKind) {
    const Json answer = ParseJson(
        R"({"wide": 4294967297, "huge": 18446744073709551615, "real": 3.0, "text": "true", "null": null, "list": []})");
    // 4294967297 is 2^32 + 1. The int read keeps the low 32 bits, which leaves 1; the float below
    // rounds to the nearest it can hold, 2^32.
    EXPECT_EQ(SafeGetInt(answer, "wide"), 1);
    EXPECT_EQ(SafeGetLong(answer, "wide"), 4'294'967'297);
    EXPECT_EQ(SafeGetFloat(answer, "wide"), 4'294'967'296.0f);
    EXPECT_EQ(SafeGetString(answer, "text"), "true");
    // "huge" is 2^64 - 1, too large even for a signed 64-bit integer. "real" is refused although
    // 3.0 is whole, and the text "true" is not a bool.
    for (const char* key : {"huge", "real", "text", "null", "list", "absent"}) {
        EXPECT_EQ(SafeGetInt(answer, key, -1), -1) << key;
        EXPECT_FALSE(SafeGetBool(answer, key)) << key;
    }
    EXPECT_EQ(SafeGetString(answer, "null", "default"), "default");
    EXPECT_EQ(SafeGetString(answer["list"], "text", "default"), "default");

    const Json fallback = Json::object();
    // An absent key gives back the very fallback passed in, but a present value of the wrong kind
    // gives null and not the fallback.
    EXPECT_EQ(SafeGetDict(answer, "absent", &fallback), &fallback);
    EXPECT_EQ(SafeGetDict(answer, "list", &fallback), nullptr);
    // The result points into the document, which must therefore outlive it.
    EXPECT_EQ(SafeGetList(answer, "list"), &answer["list"]);
}

TEST_F(JsonTest, ReadsDatesFromSecondsAndTexts) {
    // 86400 seconds are one day, and 01:00 at an offset of +01:00 is midnight UTC, so both good
    // values mean 2 January 1970.
    const Json answer = ParseJson(R"({"seconds": 86400, "text": "1970-01-02T01:00:00+01:00", "bad": "soon",
                                      "real": 86400.0, "nanoseconds": 1700000000000000000})");
    for (const char* key : {"seconds", "text"}) {
        EXPECT_EQ(SafeGetDateTime(answer, key, {}), DateTime::Utc(1970, 1, 2)) << key;
    }
    for (const char* key : {"bad", "real", "nanoseconds"}) {
        EXPECT_EQ(SafeGetDateTime(answer, key, DateTime::MaxValue()), DateTime::MaxValue()) << key;
    }
}

TEST_F(JsonTest, ListsSkipOrRefuseForeignElements) {
    const Json answer = ParseJson(R"({"numbers": [1, "2", null, 3.5, 4294967300], "texts": ["a", null, 1, "b"]})");
    // Only whole numbers are taken: "2", null and 3.5 are skipped. The 4 is 4294967300 cut to 32
    // bits (2^32 + 4), which the 64-bit list keeps in full.
    EXPECT_THAT(SafeGetIntList(answer, "numbers"), Optional(ElementsAre(1, 4)));
    EXPECT_THAT(SafeGetPidList(answer, "numbers"), Optional(ElementsAre(1, 4'294'967'300)));

    // By default one foreign element refuses the whole list; with false as the last argument the
    // others are kept.
    EXPECT_FALSE(SafeGetList<std::string>(answer, "texts"));
    EXPECT_THAT(SafeGetList<std::string>(answer, "texts", std::nullopt, false), Optional(ElementsAre("a", "b")));
    // The count covers both reads above.
    EXPECT_EQ(_sandbox.TakeErrors("Caught exception parsing list of type string"), 2);
    // The same argument decides about an absent key: an empty list by default, no list with false.
    EXPECT_THAT(SafeGetList<std::string>(answer, "absent"), Optional(IsEmpty()));
    EXPECT_FALSE(SafeGetList<std::string>(answer, "absent", std::nullopt, false));
}

TEST_F(JsonTest, ReadsOfATextTableParse) {
    const TextTable table{{"number", "4294967297"}, {"flag", "True"}};
    EXPECT_EQ(SafeGetLong(table, "number"), 4'294'967'297);
    // Text is parsed, not cut: a number too large for an int gives the default here, where the
    // JSON read gave 1.
    EXPECT_EQ(SafeGetInt(table, "number", -1), -1);
    EXPECT_TRUE(SafeGetBool(table, "flag"));
    EXPECT_EQ(SafeGetString(table, "absent", "default"), "default");
}

TEST_F(JsonTest, FormatsOutsideStringsOnly) {
    // The key holds an escaped quote, then punctuation, then an escaped backslash right before its
    // closing quote. The scanner must consume escapes in pairs, or it would miss where the string
    // ends.
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a\"{,:\\":[1,2]})"), R"({
    "a\"{,:\\": [
        1,
        2
    ]
})");
    // The second bracket closes more than was opened.
    EXPECT_THROW(JsonHelper::FormatJson("[]]"), std::out_of_range);
}

} // namespace
} // namespace glimmer
