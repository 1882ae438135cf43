#pragma once

#include "common/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of a calendar and a clock: ticks of 100 ns since 0001-01-01 00:00:00, and the kind of clock read.
/// Comparisons and differences look at the ticks alone. A result outside the years 1 to 9999 throws std::out_of_range.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();

    // The device's clock, which the player can set. Game rules read GameTime::Now() instead.
    static DateTime UtcNow();
    static DateTime Now();

    /// Reads "2024-03-05", "2024/03/05" or "3/5/2024", optionally followed by a time ("T14:30:00.25", " 2:30 PM") and a
    /// zone ("Z", "+01:00"). A text with a zone gives the corresponding local time, one without an unspecified kind.
    static std::optional<DateTime> TryParse(std::string_view text);

    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    glimmer::DayOfWeek DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TicksPerDay); }

    /// The same day at 00:00:00, of the same kind.
    DateTime Date() const { return *this - TimeOfDay(); }

    /// The same reading under another kind; nothing is converted.
    DateTime WithKind(DateTimeKind kind) const { return FromTicks(_ticks, kind); }

    /// Converts by the device's time zone. An unspecified kind is taken to be UTC.
    DateTime ToLocalTime() const;

    /// Converts by the device's time zone. An unspecified kind is taken to be local.
    DateTime ToUniversalTime() const;

    // Fractions are rounded to the nearest whole millisecond.
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// A day that the new month lacks becomes its last day.
    DateTime AddMonths(int months) const;

    /// "2024-03-05 14:30:00", for logs. Texts for players come from Culture.
    std::string ToString() const;

    /// "2024-03-05T14:30:00.0000000", followed by "Z" for UTC or by the zone's offset for a local time.
    std::string ToIsoString() const;

    friend DateTime operator+(DateTime time, TimeSpan span);
    friend DateTime operator-(DateTime time, TimeSpan span) { return time + -span; }
    friend TimeSpan operator-(DateTime left, DateTime right) { return TimeSpan::FromTicks(left._ticks - right._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    friend constexpr bool operator==(DateTime left, DateTime right) { return left._ticks == right._ticks; }
    friend constexpr auto operator<=>(DateTime left, DateTime right) { return left._ticks <=> right._ticks; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// Seconds since 1970, with fractions. The kind is ignored: a local time is counted as if it were UTC.
double ToUnixTime(DateTime time);

/// ToUnixTime without the fraction.
int64_t ToUnixSeconds(DateTime time);

DateTime FromUnixTime(int64_t unixTime);

/// Compares the calendar dates as they stand; kinds are ignored.
bool AreSameDay(DateTime left, DateTime right);

/// Whole days since 1970.
int32_t DayIndex(DateTime time);

/// A key for the month, such as "2024_3".
std::string MonthIndex(DateTime time);

} // namespace glimmer
