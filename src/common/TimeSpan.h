/*
 * Keeps a length of time as a single signed 64-bit count of ticks and computes everything else
 * from it. Integral std::chrono durations convert implicitly, so literals can stand beside spans
 * in sums and comparisons. Components come from truncating division and remainder, totals from
 * division as a double. Unary minus, += and -= go through the checked binary operators and so
 * throw when those do.
 */
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace glimmer {

/// A signed length of time in ticks of 100 ns. Arithmetic that leaves the range throws std::overflow_error.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    // 864,000,000,000 ticks. The longest span is therefore 10,675,199 days, which is why Days()
    // fits in an int.
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;
    using Duration = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;

    constexpr TimeSpan() = default;

    /// Lets constants be written as `constexpr TimeSpan Cooldown = 8h;`.
    template <std::integral Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration)
        : _ticks(std::chrono::duration_cast<Duration>(duration).count()) {}

    static constexpr TimeSpan Zero() { return {}; }
    // Adding any positive span to this throws.
    static constexpr TimeSpan MaxValue() { return Duration::max(); }
    // Takes the count as it stands. A plain integer does not convert to a span, so the unit has to
    // be named.
    static constexpr TimeSpan FromTicks(int64_t ticks) { return Duration(ticks); }

    // These round to the nearest whole millisecond.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr Duration ToDuration() const { return Duration(_ticks); }

    // The components of "1 day, 2:03:04.005". All have the sign of the span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder leaves out what Days() already counts: 26 hours give 1 day and 2 hours, and
    // -26 hours give -1 and -2.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // The totals express the whole span in one unit, with its fraction: for 90 minutes
    // TotalHours() is 1.5, while Hours() is 1 and Minutes() is 30.
    constexpr double TotalDays() const { return In(TicksPerDay); }
    constexpr double TotalHours() const { return In(TicksPerHour); }
    constexpr double TotalMinutes() const { return In(TicksPerMinute); }
    constexpr double TotalSeconds() const { return In(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return In(TicksPerMillisecond); }

    /// "[-][d.]hh:mm:ss[.fffffff]", for logs and developer screens.
    std::string ToString() const;

    friend TimeSpan operator+(TimeSpan left, TimeSpan right);
    friend TimeSpan operator-(TimeSpan left, TimeSpan right);
    // The lowest tick count has no positive counterpart, so negating it throws.
    TimeSpan operator-() const { return Zero() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Defaulting this also declares operator==, so spans are equal when their ticks are.
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    // A double holds tick counts exactly up to 2^53, about 28 years; longer spans may be rounded.
    constexpr double In(int64_t ticksPerUnit) const {
        return static_cast<double>(_ticks) / static_cast<double>(ticksPerUnit);
    }

    int64_t _ticks = 0;
};

} // namespace glimmer
