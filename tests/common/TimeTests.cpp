/*
 * Checks date arithmetic, time zone conversion, parsing and timestamp storage, then the game clock
 * built on top of them. The date tests compare values computed from fixed inputs, after choosing a
 * time zone where the result depends on one. The clock tests drive a simulated device clock with
 * PassTime and read the result through GameTime, while the TimeManager held by ServiceLocator
 * supplies the synchronized base and the offset. That manager is shared state, so the order of
 * synchronizing, passing time and reading matters within a test.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "engine/core/Preferences.h"
#include "events/ViewEventBus.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

using DateTimeTest = test::GameTest;
using GameClockTest = test::GameTest;

TEST_F(DateTimeTest, CountsTicksFromTheYearOne) {
    const DateTime time = DateTime::Utc(2024, 1, 1);
    // A tick is 100 ns. 738,885 days lie between 0001-01-01 and this date, and 738,885 *
    // 864,000,000,000 ticks per day gives the number.
    EXPECT_EQ(time.Ticks(), 638'396'640'000'000'000);
    EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Monday);
    // 2024 is a leap year, so 365 days after January 1 is December 31. DayOfYear counts from 1,
    // hence 366.
    EXPECT_EQ(time.AddDays(365).DayOfYear(), 366);
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DayIndex(DateTime::Utc(1970, 1, 2)), 1);
    EXPECT_EQ(DayIndex(DateTime::Utc(2024, 1, 2) - TimeSpan::FromTicks(1)), DayIndex(DateTime::Utc(2024, 1, 1)))
        << "the day's last tick is still that day";
    EXPECT_EQ(MonthIndex(DateTime(2024, 3, 5)), "2024_3");
}

TEST_F(DateTimeTest, AddsWholeMillisecondsAndCalendarMonths) {
    const DateTime time = DateTime::Utc(2024, 1, 31, 8);
    // 0.0016 s is 1.6 ms, which is rounded to 2 ms before it is added, so no fraction of a
    // millisecond gets into the result.
    EXPECT_EQ(time.AddSeconds(0.0016) - time, TimeSpan(2ms));
    // A day that the target month lacks is cut to its last day: January 31 becomes February 29,
    // and two months back November 30. The hour is kept.
    EXPECT_EQ(time.AddMonths(1), DateTime::Utc(2024, 2, 29, 8));
    EXPECT_EQ(time.AddMonths(-2), DateTime::Utc(2023, 11, 30, 8));
    // 26 h 3 min 4.5 s is one day and 02:03:04.5. The sign is written once, for the whole span.
    EXPECT_EQ(TimeSpan(-(26h + 3min + 4500ms)).ToString(), "-1.02:03:04.5000000");
}

TEST_F(DateTimeTest, ThrowsOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // A date that leaves the calendar throws out_of_range, while a span that can't be represented,
    // NaN included, throws overflow_error. Callers that catch one don't catch the other.
    EXPECT_THROW(DateTime::UnixEpoch() + TimeSpan::MaxValue(), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() + 1s, std::overflow_error);
}

TEST_F(DateTimeTest, FollowsTheTimeZoneThroughChangesOfTheClocks) {
    UseTimeZone("Europe/Berlin");
    EXPECT_EQ(DateTime::Utc(2024, 1, 1, 23, 30).ToLocalTime().ToIsoString(), "2024-01-02T00:30:00.0000000+01:00");
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0).ToUniversalTime(), DateTime::Utc(2024, 3, 31, 0, 30));
    // Berlin jumps from 02:00 to 03:00 on this day, so 02:30 doesn't exist. It is read with the
    // winter offset of one hour and lands on 01:30 UTC, the same instant as 03:30 summer time.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0).ToUniversalTime(), DateTime::Utc(2024, 3, 31, 1, 30)) << "skipped";
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0).ToUniversalTime(), DateTime::Utc(2024, 3, 31, 1, 30));
    // 02:30 happens twice on this day, at 00:30 UTC in summer time and at 01:30 UTC in winter
    // time. The later one is taken.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0).ToUniversalTime(), DateTime::Utc(2024, 10, 27, 1, 30)) << "repeated";
    // The two instants are two minutes apart, but in Berlin they read 23:59 on July 1 and 00:01 on
    // July 2, so one local midnight lies between them.
    EXPECT_EQ(TimeUtils::GetLocalDaysBetween(DateTime::Utc(2024, 7, 1, 21, 59), DateTime::Utc(2024, 7, 1, 22, 1)), 1);
}

TEST_F(DateTimeTest, ParsesTheFormsThatServicesAndOperatorsWrite) {
    UseTimeZone("Europe/Berlin");
    // Text without a zone keeps its clock reading and prints no offset. With Z or an offset it is
    // converted to local time: 14:30 at -05:00 is 19:30 UTC, thus 21:30 in Berlin's summer.
    // Slashed dates put the month before the day, and fraction digits past the seventh are cut,
    // not rounded.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-05", "2024-03-05T00:00:00.0000000"},
        {" 3/5/2024 12:30 am", "2024-03-05T00:30:00.0000000"},
        {"2024/03/05 2:30:15 PM", "2024-03-05T14:30:15.0000000"},
        {"2024-03-05T14:30:00.123456789Z", "2024-03-05T15:30:00.1234567+01:00"},
        {"2024-07-05T14:30:00-05:00", "2024-07-05T21:30:00.0000000+02:00"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DateTime::TryParse(text).value_or(DateTime()).ToIsoString(), expected) << text;
    }
    // Refused are impossible days and hours, two-digit years and leftover text after a complete
    // date.
    for (const char* text : {"", "soon", "2024-02-30", "3/5/24", "2024-03-05T25:00", "2024-03-05T10:00Z!"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST_F(DateTimeTest, SurvivesBeingStoredAsATimestamp) {
    UseTimeZone("Asia/Tokyo");
    const DateTime beforeEpoch = DateTime::UnixEpoch() - TimeSpan::FromTicks(1);
    // One tick before the epoch is -100 ns. A protobuf Timestamp needs nanos that aren't negative,
    // so it is stored as -1 s plus 999,999,900 ns.
    EXPECT_EQ(ToTimestamp(beforeEpoch).seconds(), -1);
    EXPECT_EQ(ToTimestamp(beforeEpoch).nanos(), 999'999'900);
    for (const DateTime time : {beforeEpoch, DateTime::MinValue(), DateTime::MaxValue()}) {
        EXPECT_EQ(ToDateTime(ToTimestamp(time)), time);
    }
    // The local reading in Tokyo is nine hours ahead, so it has to be turned back to UTC before it
    // is stored, or the instant would shift.
    EXPECT_EQ(ToDateTime(ToTimestamp(beforeEpoch.ToLocalTime())), beforeEpoch);
}

TEST_F(DateTimeTest, FindsTodaysWeekdayOnlyWhenLookingBack) {
    const DateTime monday = DateTime::Utc(2024, 1, 1, 15);
    EXPECT_EQ(TimeUtils::GetNextInstanceOfDayOfWeek(monday, DayOfWeek::Monday), DateTime(2024, 1, 8));
    EXPECT_EQ(TimeUtils::GetPreviousInstanceOfDayOfWeek(monday, DayOfWeek::Monday), DateTime(2024, 1, 1));
    EXPECT_EQ(TimeUtils::GetPreviousInstanceOfDayOfWeek(monday, DayOfWeek::Tuesday), DateTime(2023, 12, 26));
    EXPECT_THROW(TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Friday, 0), std::invalid_argument);
    // The result counts from the first argument to the second and drops the unfinished day: -47 h
    // is -1.96 days, which becomes -1 and not -2.
    EXPECT_EQ(TimeUtils::GetDaysSince(monday, monday - 47h), -1);
}

TEST_F(GameClockTest, FollowsTheDeviceUntilTheServerSetsIt) {
    PassTime(90s);
    EXPECT_EQ(GameTime::Now(), DateTime::Utc(2026, 3, 11, 12, 1, 30));
    // Text that isn't a number throws before the state changes, so the clock goes on following the
    // device.
    EXPECT_THROW(ServiceLocator::Time->Synchronize("noon"), std::invalid_argument);
    EXPECT_FALSE(ServiceLocator::Time->HasBeenSynchronized());

    // The server's time is text holding nanoseconds since the epoch. The last 99 ns are less than
    // a tick and are dropped.
    ServiceLocator::Time->Synchronize("1700000000000000099");
    const DateTime serverTime = DateTime::Utc(2023, 11, 14, 22, 13, 20);
    EXPECT_EQ(GameTime::Now(), serverTime);
    PassTime(2500ms);
    EXPECT_EQ(GameTime::Now(), serverTime + 2500ms);
    // The one reading of the device's own clock, seven hours behind it whatever the season.
    EXPECT_EQ(TimeUtils::GetPacificDate(), DateTime::Utc(2026, 3, 11, 5, 1, 32) + 500ms);
}

TEST_F(GameClockTest, OffsetShiftsTheGameButNotTheServicesAndIsKept) {
    int announcements = 0;
    ServiceLocator::ViewEvents.Emplace().Subscribe<game::TimeOffsetViewEvent>(&_sandbox, [&] { ++announcements; });
    ServiceLocator::Time->SetTimeOffset(-1900ms);
    EXPECT_EQ(announcements, 1);
    // The offset is saved in whole seconds, cut toward zero: -1.9 s becomes -1.
    EXPECT_EQ(Preferences::GetInt("TimeOffsetSeconds"), -1);

    ServiceLocator::Time->SetTimeOffset(1h);
    // A new manager in the same slot plays the part of a restart. It picks up the saved hour,
    // which GameTime::Now adds and GetGameTime leaves out.
    TimeManager& restarted = ServiceLocator::Time.Emplace();
    restarted.Synchronize("0");
    EXPECT_EQ(restarted.GetGameTime(), DateTime::UnixEpoch());
    EXPECT_EQ(GameTime::Now(), DateTime::UnixEpoch() + 1h);
}

// A game may stay open for weeks: the clock still moves by the milliseconds that pass, not in steps of a tenth of a
// second or more.
TEST_F(GameClockTest, KeepsItsMillisecondsInAGameLeftOpenForWeeks) {
    ServiceLocator::Time->Synchronize("1700000000000000000");
    // 21 days are 1,814,400 s, where neighbouring float values lie 0.125 s apart. A clock that
    // kept its seconds in a float would lose the 10 ms below.
    PassTime(std::chrono::hours(24 * 21));
    const DateTime before = GameTime::Now();
    PassTime(10ms);
    EXPECT_EQ(GameTime::Now() - before, TimeSpan(10ms));
    PassTime(990ms);
    EXPECT_EQ(GameTime::Now() - before, TimeSpan(1s));
}

TEST_F(GameClockTest, GivesLocalAndUsStandardReadings) {
    UseTimeZone("America/Los_Angeles");
    ServiceLocator::Time->Synchronize("1719802800000000000"); // 2024-07-01 03:00 UTC
    // In July, Los Angeles is seven hours behind UTC, so 03:00 reads 20:00 the day before. The PST
    // and EST readings ignore summer time and stay eight and five hours behind.
    EXPECT_EQ(GameTime::NowLocal(), DateTime(2024, 6, 30, 20, 0, 0));
    EXPECT_EQ(GameTime::NowPST(), DateTime(2024, 6, 30, 19, 0, 0));
    EXPECT_EQ(GameTime::NowEST(), DateTime(2024, 6, 30, 22, 0, 0));
    EXPECT_EQ(GameTime::NowToday().ToIsoString(), "2024-06-30T00:00:00.0000000");
}

} // namespace
} // namespace glimmer
