#include "app/DayWatch.h"

#include <gtest/gtest.h>

namespace glimmer::test {
namespace {

// A player in Los Angeles, eight hours behind UTC: their day turns at 08:00 UTC, the services' at midnight.
TEST(DayWatchTest, EitherTheUtcDayOrThePlayersOwnTurnsTheDayAndTheFirstLookOnlyNotesIt) {
    constexpr TimeSpan West = std::chrono::hours(8);
    struct Look {
        DateTime Utc;
        bool Turns;
    };
    const Look looks[] = {
        {DateTime::Utc(2026, 3, 11, 12), false},     // Wednesday noon: the first look
        {DateTime::Utc(2026, 3, 11, 23, 59), false}, // the same days
        {DateTime::Utc(2026, 3, 12, 0, 1), true},    // Thursday in UTC, still Wednesday in Los Angeles
        {DateTime::Utc(2026, 3, 12, 7, 59), false},
        {DateTime::Utc(2026, 3, 12, 8, 0), true}, // Thursday in Los Angeles too
        {DateTime::Utc(2026, 3, 14, 9, 0), true}, // two days on at once
        {DateTime::Utc(2026, 3, 13, 9, 0), true}, // a clock set back a day
    };
    DayWatch watch;
    for (const auto& [utc, turns] : looks) {
        EXPECT_EQ(watch.Turned(utc, (utc - West).WithKind(DateTimeKind::Local)), turns) << utc.ToIsoString();
    }
}

} // namespace
} // namespace glimmer::test
