/*
 * Checks how durations, times past and ranks are worded, mostly through tables of a duration and
 * its text that ExpectTexts runs through one formatter. The formatters take no language argument:
 * they depend on the player's preferences, the loaded texts and the current Culture, which
 * UseLanguage switches together. The fixture starts with English texts, and tests of other
 * languages switch inside their loops. The last part tests CountdownMemo, which decides when a
 * running countdown has to be formatted again.
 */
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Culture.h"
#include "support/game/GameTest.h"
#include "support/game/Texts.h"

#include <limits>

namespace glimmer {
namespace {

using namespace StringUtils;
using Cases = std::initializer_list<std::pair<TimeSpan, const char*>>;

// Keeps the language setup and the table check in one place, so that a test states just its
// formatter and cases.
class TimeFormatTest : public test::GameTest {
protected:
    TimeFormatTest() { test::UseEnglishTexts(); }

    /// The player's locale, its texts and its way with numbers.
    static void UseLanguage(const std::string& locale) {
        // Created on the first call and then reused, since the tests switch language several times
        // in a loop.
        if (!ServiceLocator::Preferences) {
            ServiceLocator::Preferences.Emplace();
        }
        ServiceLocator::Preferences->SetLocale(locale);
        test::UseTextsOf(locale);
        // Needed besides the locale and the texts: it supplies the number format. Without it,
        // German units would stand beside numbers grouped as before.
        Culture::SetCurrent(Culture(locale));
    }

    // Takes a std::function, so formatters with further arguments are wrapped in a lambda that
    // fixes them.
    static void ExpectTexts(const std::function<std::string(TimeSpan)>& format, Cases cases) {
        for (const auto& [duration, text] : cases) {
            // The duration is added to the message because many cases share this one line.
            EXPECT_EQ(format(duration), text) << duration.ToString();
        }
    }
};

// A unit of zero between two others is shown, so that "1h 48s" never stands for an hour and 48 seconds, nor "16d 44m"
// for sixteen days and 44 minutes; one at the end is left off.
TEST_F(TimeFormatTest, ShowsTheLargestUnitsOneAfterAnother) {
    // The limit of two counts units from the largest: 51h + 4min is 2d 3h 4m and loses its
    // minutes. For 24h + 5min + 3s the second unit is zero hours, so "1d" remains and the minutes
    // do not move up. Seconds have two digits, fractions are cut, and negative spans read as zero.
    ExpectTexts([](TimeSpan span) { return FormatTime(span, 2); }, {{51h + 4min, "2d 3h"},
                                                                    {24h + 5min + 3s, "1d"},
                                                                    {1h + 48s, "1h"},
                                                                    {16 * 24h + 44min, "16d"},
                                                                    {67s, "1m 07s"},
                                                                    {120s, "2m"},
                                                                    {500ms, "00s"},
                                                                    {-2h, "00s"}});
    // With no limit on units, inner zeros are printed, while the zeros after "3h" are still left
    // off.
    ExpectTexts([](TimeSpan span) { return FormatTime(span, std::numeric_limits<int>::max()); },
                {{1h + 48s, "1h 0m 48s"}, {24h + 5min, "1d 0h 5m"}, {3h, "3h"}});
    // A limit of zero still shows whole days, but three hours, having none, read as zero seconds.
    EXPECT_EQ(FormatTime(51h, 0), "2d");
    EXPECT_EQ(FormatTime(3h, 0), "00s");
}

TEST_F(TimeFormatTest, DigitalClocksGrowAndStopAtZero) {
    // Hours are not turned into days; the field just widens from two digits to three.
    ExpectTexts(FormatTimeDigital, {{9h + 5min, "09:05:00"}, {100h, "100:00:00"}, {-90min, "00:00:00"}});
    ExpectTexts(FormatTimeDigitalExcludeZeroHours, {{1h - 1s, "59:59"}, {1h, "01:00:00"}});
    // Has no hour field, so minutes run on past 59.
    ExpectTexts(FormatTimeDigitalShort, {{125s, "02:05"}, {65min, "65:00"}, {-5s, "00:00"}});
    // The same two fields change meaning at one hour, from minutes and seconds to hours and
    // minutes. Thus 30h + 90s is 30:01, with the last 30 seconds cut.
    ExpectTexts(FormatTimeDigitalTwoParts, {{1h - 1s, "59:59"}, {1h, "01:00"}, {30h + 90s, "30:01"}});
    // One second short of a day is still a clock; from 24 hours on it is days and hours, and zero
    // hours are shown.
    ExpectTexts(FormatTimeWithDays, {{24h - 1s, "23:59:59"}, {24h, "1 day 0h"}, {53h, "2 days 5h"}});
}

TEST_F(TimeFormatTest, EnglishDurationsChangeUnitAtAWholeHourAndDay) {
    ExpectTexts([](TimeSpan span) { return FormatTimeShort(span, true); },
                {{50s, "50s"}, {61s, "1:01"}, {1h, "1h, 0m"}, {24h, "1 day"}, {25h, "1d, 1h"}, {72h, "3 days"}});
    // 77 hours are 3 days and 5 hours. Without the comma the hour unit is also spelled differently
    // from the "1d, 1h" above.
    EXPECT_EQ(FormatTimeShort(77h, false), "3d 5 hr");
    // Below a minute, one decimal is kept. From one hour on, zero units are printed, and from a
    // day on only days and hours remain.
    ExpectTexts(FormatTimeShortLong, {{42500ms, "42.5s"},
                                      {1h, "1 hr, 0min, 0s"},
                                      {3h + 30min + 5s, "3hr, 30min, 5s"},
                                      {25h, "1 day, 1 hour"},
                                      {53h, "2 days, 5 hours"}});
}

/// The same shapes in other languages, with their numbers grouped as the language groups them, and the comma of
/// English's short durations left out.
TEST_F(TimeFormatTest, ShortDurationsReadInThePlayersLanguage) {
    const auto shortWithComma = [](TimeSpan span) { return FormatTimeShort(span, true); };
    // One row per language. WithoutComma is the text expected for 77 hours, and the 1000 days in
    // the German row are there to show the grouping of thousands.
    const struct {
        const char* Locale;
        Cases Short;
        const char* WithoutComma;
        Cases Long;
    } languages[] = {
        {"de",
         {{50s, "50 s"},
          {61s, "1:01"},
          {1h, "1 h 0 min"},
          {24h, "1 Tag"},
          {25h, "1 T 1 h"},
          {72h, "3 Tage"},
          {83h, "3 T 11 h"},
          {1000 * 24h + 2h, "1.000 T 2 h"}},
         "3 T 5 h",
         {{42500ms, "42,5 s"},
          {3h + 30min + 5s, "3 Std., 30 Min., 5 s"},
          {24h, "1 Tag, 0 Stunden"},
          {25h, "1 Tag, 1 Stunde"},
          {53h, "2 Tage, 5 Stunden"}}},
        // French keeps each figure on the line of its unit.
        {"fr",
         {{50s, "50\u00A0s"},
          {9h + 51min, "9\u00A0h 51\u00A0min"},
          {24h, "1\u00A0jour"},
          {72h, "3\u00A0jours"},
          {57h, "2\u00A0j 9\u00A0h"}},
         "3\u00A0j 5\u00A0h",
         {{42500ms, "42,5\u00A0s"},
          {1h, "1\u00A0h, 0\u00A0min, 0\u00A0s"},
          {24h, "1\u00A0jour, 0\u00A0heure"},
          {53h, "2\u00A0jours, 5\u00A0heures"}}},
        {"es",
         {{50s, "50 s"}, {9h + 51min, "9 h 51 min"}, {24h, "1 día"}, {72h, "3 días"}, {57h, "2 d 9 h"}},
         "3 d 5 h",
         {{42500ms, "42,5 s"}, {25h, "1 día, 1 hora"}, {53h, "2 días, 5 horas"}}},
    };
    for (const auto& language : languages) {
        // Names the locale in each failure, as the checks below are the same lines for all
        // languages.
        SCOPED_TRACE(language.Locale);
        // Must come before the checks, because the formatters read the language when they are
        // called.
        UseLanguage(language.Locale);
        ExpectTexts(shortWithComma, language.Short);
        EXPECT_EQ(FormatTimeShort(77h, false), language.WithoutComma);
        ExpectTexts(FormatTimeShortLong, language.Long);
    }
}

/// The timers' units, the day clock, the times past and the ranks in each language, for none, one and many.
TEST_F(TimeFormatTest, TimersTimesPastAndRanksReadInThePlayersLanguage) {
    const auto twoParts = [](TimeSpan span) { return FormatTime(span, 2); };
    // A lambda is needed because FormatAgo also accepts Unix seconds, and the bare name of an
    // overloaded function cannot be turned into a std::function.
    const auto ago = [](TimeSpan span) { return FormatAgo(span); };
    // Ordinal is the text for rank 1001, which needs grouping in some languages: French uses a
    // narrow no-break space, German a point, and Spanish leaves four digits together.
    const struct {
        const char* Locale;
        Cases Timer;
        Cases WithDays;
        Cases Ago;
        const char* Ordinal;
    } languages[] = {
        {"en-US",
         {{0s, "00s"}, {1s, "01s"}, {24h + 1h, "1d 1h"}, {1000 * 24h + 5h, "1,000d 5h"}},
         {{24h + 1h, "1 day 1h"}, {48h, "2 days 0h"}},
         {{119s, "Just now"},
          {59min, "59 minutes ago"},
          {90min, "An hour ago"},
          {30h, "Yesterday"},
          {3 * 24h, "3 days ago"},
          {15 * 24h, "Over 2 weeks ago"}},
         "1,001st"},
        {"fr",
         {{0s, "00\u00A0s"},
          {1s, "01\u00A0s"},
          {24h + 1h, "1\u00A0j 1\u00A0h"},
          {1000 * 24h + 5h, "1\u202F000\u00A0j 5\u00A0h"},
          {2min + 5s, "2\u00A0min 05\u00A0s"}},
         {{24h + 1h, "1\u00A0jour 1\u00A0h"}, {48h, "2\u00A0jours 0\u00A0h"}},
         {{119s, "à l'instant"},
          {59min, "il y a 59\u00A0minutes"},
          {90min, "il y a une heure"},
          {30h, "hier"},
          {3 * 24h, "il y a 3\u00A0jours"},
          {15 * 24h, "il y a plus de 2\u00A0semaines"}},
         "1\u202F001"},
        {"de",
         {{0s, "00 s"},
          {1s, "01 s"},
          {24h + 1h, "1 T 1 h"},
          {1000 * 24h + 5h, "1.000 T 5 h"},
          {2min + 5s, "2 min 05 s"}},
         {{24h + 1h, "1 Tag 1 Std."}, {48h, "2 Tage 0 Std."}},
         {{119s, "gerade eben"},
          {59min, "vor 59 Minuten"},
          {90min, "vor einer Stunde"},
          {30h, "gestern"},
          {3 * 24h, "vor 3 Tagen"},
          {15 * 24h, "vor über 2 Wochen"}},
         "1.001"},
        {"es",
         {{0s, "00\u00A0s"},
          {1s, "01\u00A0s"},
          {24h + 1h, "1\u00A0d 1\u00A0h"},
          {1000 * 24h + 5h, "1000\u00A0d 5\u00A0h"},
          {2min + 5s, "2\u00A0min 05\u00A0s"}},
         {{24h + 1h, "1 día 1\u00A0h"}, {48h, "2 días 0\u00A0h"}},
         {{119s, "Ahora mismo"},
          {59min, "Hace 59 minutos"},
          {90min, "Hace una hora"},
          {30h, "Ayer"},
          {3 * 24h, "Hace 3 días"},
          {15 * 24h, "Hace más de 2 semanas"}},
         "1001"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Locale);
        UseLanguage(language.Locale);
        ExpectTexts(twoParts, language.Timer);
        ExpectTexts(FormatTimeWithDays, language.WithDays);
        // Digital clocks contain no words or grouped numbers, so one list serves all languages.
        ExpectTexts(FormatTimeDigital, {{0s, "00:00:00"}, {1s, "00:00:01"}, {36h, "36:00:00"}});
        ExpectTexts(ago, language.Ago);
        EXPECT_EQ(GetOrdinal(1001), language.Ordinal);
    }
}

TEST_F(TimeFormatTest, TellsHowLongAgo) {
    // The limits are not alike. Exactly 2 minutes already counts minutes, but exactly 2 hours is
    // still "An hour ago", 24 hours are still counted in hours, 48 hours are still "Yesterday" and
    // 14 days are still counted.
    ExpectTexts([](TimeSpan span) { return FormatAgo(span); }, {{119s, "Just now"},
                                                                {2min, "2 minutes ago"},
                                                                {2h, "An hour ago"},
                                                                {24h, "24 hours ago"},
                                                                {48h, "Yesterday"},
                                                                {14 * 24h, "14 days ago"},
                                                                {100 * 24h, "Over 2 weeks ago"}});
    // This overload takes a moment in Unix seconds, here 300 seconds before the game's present.
    EXPECT_EQ(FormatAgo(ToUnixSeconds(GameTime::Now()) - 300), "5 minutes ago");
    // A moment in the future reads as the present. The two extremes also require that the distance
    // to now does not overflow.
    EXPECT_EQ(FormatAgo(INT64_MAX), "Just now");
    EXPECT_EQ(FormatAgo(INT64_MIN), "Over 2 weeks ago");
}

/// A countdown that formats its text only when the memo says so shows, frame by frame, what one that formats it
/// every frame shows: for formats that cut seconds off and for one that rounds them, through the change of units.
TEST_F(TimeFormatTest, ACountdownFormattedOnlyWhenDueShowsWhatFormattingEveryFrameShows) {
    const std::function<std::string(TimeSpan)> formats[] = {
        [](TimeSpan left) { return FormatTime(left, 2); },
        [](TimeSpan left) { return FormatTimeShort(left, true); },
    };
    // Sixty frames a second, in a whole number of ticks.
    constexpr TimeSpan Frame = TimeSpan::FromTicks(TimeSpan::TicksPerSecond / 60);
    for (const auto& format : formats) {
        // The memo and the shown text belong to one countdown. A memo carried over from the first
        // format could skip the first frame and leave the text empty.
        CountdownMemo memo;
        std::string shown;
        int formatted = 0;
        // Starts a little above one hour, so that the change of units is crossed, and runs two
        // seconds past the deadline to cover negative spans.
        for (TimeSpan left = 61min + 3s + 300ms; left > -2s; left -= Frame) {
            if (memo.IsDue(left)) {
                shown = format(left);
                ++formatted;
            }
            // Compared in every frame, including those in which nothing was formatted. ASSERT
            // stops at the first difference; otherwise one mistake could be reported for many of
            // some 220,000 frames.
            ASSERT_EQ(shown, format(left)) << left.ToString();
        }
        // The span is a little over 3,665 seconds, so the limit is 7,332 formats. Without it, a
        // memo that is due in each frame would pass too.
        EXPECT_LE(formatted, 2 * (61 * 60 + 6)); // at most twice a second
    }
}

TEST_F(TimeFormatTest, ACountdownMemoIsDueInEachHalfSecondAndAfterItForgets) {
    CountdownMemo memo;
    // A new memo has shown nothing yet, so its first call is due.
    EXPECT_TRUE(memo.IsDue(10s));
    EXPECT_FALSE(memo.IsDue(10s + 499ms));
    // Slots are cut at fixed half seconds, not measured from the last call: 10s and 10.499s share
    // one, while 9.999s begins the slot that reaches down to 9.5s.
    EXPECT_TRUE(memo.IsDue(9s + 999ms));
    EXPECT_FALSE(memo.IsDue(9s + 500ms));
    memo.Forget();
    // The same time as in the last call, which is due only because the memo has forgotten it.
    EXPECT_TRUE(memo.IsDue(9s + 500ms));
    // Past the deadline, each half second is one slot too, and the one below zero is not the one above it.
    EXPECT_TRUE(memo.IsDue(100ms));
    // Dividing by half a second and cutting towards zero would put 100ms and -100ms into one slot,
    // and the change at the deadline would be missed.
    EXPECT_TRUE(memo.IsDue(-100ms));
    EXPECT_FALSE(memo.IsDue(-499ms));
    // Just past half a second below zero, so the next slot begins.
    EXPECT_TRUE(memo.IsDue(-501ms));
}

TEST_F(TimeFormatTest, OrdinalsHaveSuffixesInEnglishOnly) {
    // The reference refers to the object held by the locator, so the SetLocale below is seen by
    // GetOrdinal.
    PlayerPreferencesManager& preferences = ServiceLocator::Preferences.Emplace();
    // 13 and 111 take "th" although they end in 3 and 1, because the last two digits decide for
    // the teens; 23 and 1001 follow their last digit.
    const std::pair<int, const char*> cases[] = {{0, "0th"},   {1, "1st"},     {2, "2nd"},       {13, "13th"},
                                                 {23, "23rd"}, {111, "111th"}, {1001, "1,001st"}};
    for (const auto& [rank, text] : cases) {
        EXPECT_EQ(GetOrdinal(rank), text);
    }
    // The locale decides about the suffix and the Culture about the grouping, so both are set
    // before the German rank is read.
    preferences.SetLocale("de");
    Culture::SetCurrent(Culture("de"));
    EXPECT_EQ(GetOrdinal(1001), "1.001");
}

} // namespace
} // namespace glimmer
