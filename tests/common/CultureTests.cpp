/*
 * Checks how a Culture writes numbers, percentages, dates and times, and how it orders names,
 * against tables of literal text. Each test builds a Culture from a row's locale and compares its
 * output with that row. SCOPED_TRACE adds the locale to a failure, which would otherwise not tell
 * which row it came from.
 */
#include "common/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glimmer {
namespace {

// The languages in which the game is played, each a row of every table.

constexpr char NarrowNoBreakSpace[] = "\u202F";
// Looks like an ordinary space in a failure message but differs in its bytes, as does the narrow
// one above, so the tables name both and do not type them.
constexpr char NoBreakSpace[] = "\u00A0";

// Lets the tables show French numbers with plain spaces: "1 234 567" gets both of its spaces
// replaced. The search may resume at the same place because the replacement holds no plain space,
// so the loop ends.
std::string InFrench(std::string text) {
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at)) {
        text.replace(at, 1, NarrowNoBreakSpace);
    }
    return text;
}

TEST(CultureTest, GroupsDigitsAsEachLanguageDoes) {
    struct Row {
        const char* Locale;
        std::string Small, Thousands, Negative, Millions, WithDecimals;
    };
    const Row rows[] = {
        {"en-US", "999", "1,234", "-12,345", "1,234,567", "1,234.50"},
        {"fr", "999", InFrench("1 234"), InFrench("-12 345"), InFrench("1 234 567"), InFrench("1 234,50")},
        {"de", "999", "1.234", "-12.345", "1.234.567", "1.234,50"},
        // Spanish sets a fourth digit apart only when a fifth follows.
        {"es", "999", "1234", "-12.345", "1.234.567", "1234,50"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        const Culture culture(row.Locale);
        EXPECT_EQ(culture.Grouped(999), row.Small);
        EXPECT_EQ(culture.Grouped(1234), row.Thousands);
        EXPECT_EQ(culture.Grouped(-12'345), row.Negative);
        EXPECT_EQ(culture.Grouped(1'234'567), row.Millions);
        // The second argument sets the number of decimals, and missing ones are filled with zeros:
        // 1234.5 gives "1,234.50".
        EXPECT_EQ(culture.Grouped(1234.5, 2), row.WithDecimals);
    }
}

TEST(CultureTest, SetsThePercentSignAsEachLanguageDoes) {
    struct Row {
        const char* Locale;
        std::string Quarter, Whole, Large;
    };
    // French puts a narrow no-break space before the sign, while German and Spanish put a
    // full-width one.
    const std::string french = std::string(NarrowNoBreakSpace) + "%";
    const std::string spaced = std::string(NoBreakSpace) + "%";
    const Row rows[] = {
        {"en-US", "25%", "100%", "1,235%"},
        {"fr", "25" + french, "100" + french, InFrench("1 235") + french},
        {"de", "25" + spaced, "100" + spaced, "1.235" + spaced},
        {"es", "25" + spaced, "100" + spaced, "1235" + spaced},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        const Culture culture(row.Locale);
        // Percent takes a share, so 0.25 is 25%, while WholePercent below takes the percentage
        // itself.
        EXPECT_EQ(culture.Percent(0.25), row.Quarter);
        EXPECT_EQ(culture.WholePercent(100), row.Whole);
        // 12.345 is 1234.5 percent. It loses its decimals, rounds up to 1235 and is grouped by the
        // same rules as a plain number, so Spanish leaves its four digits together.
        EXPECT_EQ(culture.Percent(12.345), row.Large);
    }
}

TEST(CultureTest, NamesDaysAndMonthsInTheOrderOfEachLanguage) {
    struct Row {
        const char* Locale;
        const char *MonthDay, *ShortMonthDay, *MonthYear, *Sunday;
        DayOfWeek FirstDayOfWeek;
    };
    // A month of a year heads a calendar, with a capital in every language.
    const Row rows[] = {
        {"en-US", "March 5", "Mar 5", "March 2024", "Sun", DayOfWeek::Sunday},
        {"fr", "5 mars", "5 mars", "Mars 2024", "dim.", DayOfWeek::Monday},
        {"de", "5. März", "5. März", "März 2024", "So", DayOfWeek::Monday},
        {"es", "5 de marzo", "5 mar", "Marzo de 2024", "dom", DayOfWeek::Monday},
    };
    const DateTime fifthOfMarch(2024, 3, 5, 14, 30, 7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        const Culture culture(row.Locale);
        EXPECT_EQ(culture.MonthDay(fifthOfMarch), row.MonthDay);
        EXPECT_EQ(culture.ShortMonthDay(fifthOfMarch), row.ShortMonthDay);
        // Takes the year and month as numbers, since no day is involved.
        EXPECT_EQ(culture.MonthYear(2024, 3), row.MonthYear);
        EXPECT_EQ(culture.ShortDayName(DayOfWeek::Sunday), row.Sunday);
        EXPECT_EQ(culture.FirstDayOfWeek(), row.FirstDayOfWeek);
    }
}

TEST(CultureTest, WritesDatesAndTimesInDigitsAsEachLanguageDoes) {
    struct Row {
        const char* Locale;
        const char *ShortDate, *LongTime;
    };
    const Row rows[] = {
        {"en-US", "3/5/2024", "2:30:07 PM"},
        {"fr", "05/03/2024", "14:30:07"},
        {"de", "05.03.2024", "14:30:07"},
        {"es", "5/3/2024", "14:30:07"},
    };
    // Day and month differ and have one digit each, so the row shows both their order and whether
    // a zero is put before them. The hour 14 tells a 12-hour clock from a 24-hour one.
    const DateTime fifthOfMarch(2024, 3, 5, 14, 30, 7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        const Culture culture(row.Locale);
        EXPECT_EQ(culture.ShortDate(fifthOfMarch), row.ShortDate);
        EXPECT_EQ(culture.LongTime(fifthOfMarch), row.LongTime);
    }
}

// Accents and case give way to the letters, but not where a language has letters of its own: Spanish puts Ñ after N,
// and Swedish Ä after Z. A locale that nothing knows orders as US English does.
TEST(CultureTest, OrdersNamesAsEachLanguageDoes) {
    struct Row {
        const char* Locale;
        std::vector<std::string> Names;
    };
    // "Ñandú" stands before "Nuria" because Ñ counts as N here and the next letters, a and u,
    // decide. Likewise "Ängel" stays beside "Angel", and the small letter of "anna" does not move
    // it to the end.
    const std::vector<std::string> English{"Angel", "Ängel", "anna", "Bruno", "Émile", "Ñandú", "Nuria", "Zoë"};
    const Row rows[] = {
        {"en-US", English},
        {"fr", English},
        {"de", English},
        {"es", {"Angel", "Ängel", "anna", "Bruno", "Émile", "Nuria", "Ñandú", "Zoë"}},
        {"sv", {"Angel", "anna", "Bruno", "Émile", "Ñandú", "Nuria", "Zoë", "Ängel"}},
        {"qq", English},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        const Culture culture(row.Locale);
        std::vector<std::string> names{"Zoë", "Ñandú", "Émile", "anna", "Nuria", "Ängel", "Bruno", "Angel"};
        // Compare is negative when the first name comes earlier. Testing for less than zero makes
        // equal names count as not less, which a sort requires.
        std::ranges::sort(names, [&](const std::string& a, const std::string& b) { return culture.Compare(a, b) < 0; });
        EXPECT_EQ(names, row.Names);
        EXPECT_EQ(culture.Compare("Zoë", "Zoë"), 0);
    }
}

} // namespace
} // namespace glimmer
