/*
 * Does calendar arithmetic on a single count of ticks, leaving calendar rules to std::chrono and
 * the device's time zone to localtime_r. Year, month and day are worked out from the ticks at each
 * call. The field constructor checks its fields, and FromTicks guards the count, so sums with a
 * span pass through it as well. Zone conversions stop at the ends of the range instead of
 * throwing. The day and month keys at the end use the reading as it stands, without converting its
 * kind.
 */
#include "common/DateTime.h"

#include "common/ExactMath.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace glimmer {
namespace {

namespace chrono = std::chrono;

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
constexpr int MonthsPerYear = 12;
constexpr int DaysPerWeek = 7;
constexpr chrono::sys_days FirstDay = chrono::year(MinYear) / 1 / 1;

constexpr int64_t TicksAt(chrono::sys_days day) {
    return (day - FirstDay).count() * TimeSpan::TicksPerDay;
}

constexpr int64_t UnixEpochTicks = TicksAt(chrono::year(1970) / 1 / 1);
// The last tick of 9999-12-31, one before the year 10000 would begin.
constexpr int64_t MaxTicks = TicksAt(chrono::year(MaxYear + 1) / 1 / 1) - 1;

[[noreturn]] void ThrowOutOfRange() {
    throw std::out_of_range("The date or time is out of range");
}

void RequireWithin(int value, int min, int max) {
    if (value < min || value > max) {
        ThrowOutOfRange();
    }
}

chrono::year_month_day CalendarDate(int64_t ticks) {
    // The division drops the time of day. Ticks are not negative, so truncating always lands on
    // the day that contains them.
    return FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

/// How far the device's time zone is ahead of UTC at a moment given in UTC.
int64_t ZoneOffsetTicks(int64_t utcTicks) {
    const std::time_t moment = utcTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    std::tm local{};
    // If the C library cannot convert the moment, the zone counts as UTC.
    return localtime_r(&moment, &local) ? local.tm_gmtoff * TimeSpan::TicksPerSecond : 0;
}

/// A reading that a change of the clocks skips or repeats is taken as standard time, which has the smaller offset.
int64_t ZoneOffsetTicksAtLocal(int64_t localTicks) {
    // Looking a day to either side finds both offsets when the clocks change near this reading;
    // otherwise the two are equal. They need to be named variables, because minmax returns
    // references to them.
    const int64_t before = ZoneOffsetTicks(localTicks - TimeSpan::TicksPerDay);
    const int64_t after = ZoneOffsetTicks(localTicks + TimeSpan::TicksPerDay);
    const auto [standard, summer] = std::minmax(before, after);
    // An offset fits if the moment it leads to really has that offset. Take a zone that goes from
    // +1 to +2 at 02:00: noon that day fails with +1, as 11:00 UTC already has +2, and fits with
    // +2. The skipped 02:30 fits neither, so standard time is used.
    const auto fits = [localTicks](int64_t offset) { return ZoneOffsetTicks(localTicks - offset) == offset; };
    return !fits(standard) && fits(summer) ? summer : standard;
}

// For zone conversions, whose shift could carry a reading near MinValue or MaxValue out of range:
// it stops at the limit.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime::FromTicks(std::clamp<int64_t>(ticks, 0, MaxTicks), kind);
}

} // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    // DaysInMonth checks year and month first, so the day is compared with the length of a real
    // month: 2023-02-29 throws.
    RequireWithin(day, 1, DaysInMonth(year, month));
    RequireWithin(hour, 0, 23);
    RequireWithin(minute, 0, 59);
    RequireWithin(second, 0, 59);
    const TimeSpan timeOfDay = chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
    _ticks = TicksAt(chrono::year(year) / month / day) + timeOfDay.Ticks();
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    // Later code relies on this range: the calendar fields assume a count that is not negative,
    // and operator+ that adding a negative span cannot overflow.
    if (ticks < 0 || ticks > MaxTicks) {
        ThrowOutOfRange();
    }
    DateTime time;
    time._ticks = ticks;
    time._kind = kind;
    return time;
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
    return {year, month, day, hour, minute, second, DateTimeKind::Utc};
}

DateTime DateTime::MaxValue() {
    return FromTicks(MaxTicks);
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    // The sum keeps the kind of its left side, so the result is marked as UTC.
    return UnixEpoch() + Clock::DeviceUtc().time_since_epoch();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::DaysInMonth(int year, int month) {
    RequireWithin(year, MinYear, MaxYear);
    RequireWithin(month, 1, MonthsPerYear);
    // chrono::last knows the leap years: February has 29 days in 2024 and 28 in 1900.
    return static_cast<int>(unsigned{(chrono::year(year) / month / chrono::last).day()});
}

int DateTime::Year() const {
    return int{CalendarDate(_ticks).year()};
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{CalendarDate(_ticks).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{CalendarDate(_ticks).day()});
}

int DateTime::DayOfYear() const {
    // The difference ignores kinds, so an unspecified 1 January serves for all of them. 2024-03-05
    // is 64 days after it, and so day 65.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

// Sunday is 0 in the enumeration, hence the added 1: day 0 gives 1, Monday, and day 6 gives 7 % 7
// = 0, Sunday.
DayOfWeek DateTime::DayOfWeek() const {
    // The calendar's first day was a Monday.
    return static_cast<glimmer::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % DaysPerWeek);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : Clamped(_ticks + ZoneOffsetTicks(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // A UTC moment has one offset, but a local reading may have two or none, so this direction
    // needs the search in ZoneOffsetTicksAtLocal.
    return _kind == DateTimeKind::Utc ? *this : Clamped(_ticks - ZoneOffsetTicksAtLocal(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::AddMonths(int months) const {
    // Bounds the sum below, which could otherwise overflow an int.
    RequireWithin(months, -MaxYear * MonthsPerYear, MaxYear * MonthsPerYear);
    // Counts months from year 0: November 2024 plus 3 is 24298 + 3 = 24301, which divides into
    // year 2025 and remainder 1, February. A result before year 1 is refused by DaysInMonth.
    const int monthNumber = Year() * MonthsPerYear + Month() - 1 + months;
    const int year = monthNumber / MonthsPerYear;
    const int month = monthNumber % MonthsPerYear + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), _kind) + TimeOfDay();
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

std::string DateTime::ToIsoString() const {
    // A second has ten million ticks, so the remainder fills exactly seven digits.
    std::string text = fmt::format("{}.{:07}", ToString(), _ticks % TimeSpan::TicksPerSecond);
    std::ranges::replace(text, ' ', 'T');
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const int64_t offset = ZoneOffsetTicksAtLocal(_ticks);
        // Split without its sign, which is written once in front: an offset of minus three and a
        // half hours gives "-03:30".
        const TimeSpan size = TimeSpan::FromTicks(std::abs(offset));
        text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', size.Hours(), size.Minutes());
    }
    return text;
}

DateTime operator+(DateTime time, TimeSpan span) {
    // Checked before adding, since a huge span would overflow the sum before FromTicks could
    // refuse it.
    if (span.Ticks() > MaxTicks) {
        ThrowOutOfRange();
    }
    return DateTime::FromTicks(time._ticks + span.Ticks(), time._kind);
}

double ToUnixTime(DateTime time) {
    return (time - DateTime::UnixEpoch()).TotalSeconds();
}

int64_t ToUnixSeconds(DateTime time) {
    // Truncates toward zero: half a second before 1970 gives 0, not -1.
    return (time - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
}

DateTime FromUnixTime(int64_t unixTime) {
    // Whole seconds within the calendar's range are exact in a double, so the cast loses nothing.
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(unixTime));
}

bool AreSameDay(DateTime left, DateTime right) {
    return left.Date() == right.Date();
}

// The quotient is floored, so the last tick of 1969 belongs to day -1 and not to day 0.
int32_t DayIndex(DateTime time) {
    // In whole ticks: seconds since 1970 as a double are rounded to about 200 ns, which put the last moment of a day
    // on the next one.
    return WrapToInt(FloorDivide((time - DateTime::UnixEpoch()).Ticks(), TimeSpan::TicksPerDay));
}

std::string MonthIndex(DateTime time) {
    // The month is not padded, so keys do not sort by time as text: "2024_10" comes before
    // "2024_3".
    return fmt::format("{}_{}", time.Year(), time.Month());
}

} // namespace glimmer
