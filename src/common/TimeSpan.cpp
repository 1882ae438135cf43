/*
 * Builds time spans from fractional counts of units, prints them, and adds and subtracts them. The
 * five factories share one conversion, which goes through whole milliseconds on its way to ticks.
 * That conversion and both operators raise the same exception when a result does not fit.
 */
#include "common/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace glimmer {
namespace {

[[noreturn]] void ThrowTooLong() {
    throw std::overflow_error("The time span is too long");
}

TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    constexpr int64_t MaxMilliseconds = std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond;
    const int64_t millisecondsPerUnit = ticksPerUnit / TimeSpan::TicksPerMillisecond;
    // Halves round away from zero: 2.5 ms becomes 3 ms and -2.5 ms becomes -3 ms.
    const double milliseconds = std::round(count * static_cast<double>(millisecondsPerUnit));
    // Written as a negated comparison so that NaN, which fails every comparison, throws as well.
    // The limit is small enough for a double to hold exactly, so neither the cast nor the
    // multiplication below can overflow.
    if (!(std::abs(milliseconds) <= MaxMilliseconds)) {
        ThrowTooLong();
    }
    return TimeSpan::FromTicks(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

std::string TimeSpan::ToString() const {
    // The sign is written once, here, and each component is printed without its own: -1.5 seconds
    // gives "-00:00:01.5000000".
    std::string text = _ticks < 0 ? "-" : "";
    if (Days() != 0) {
        text += fmt::format("{}.", std::abs(Days()));
    }
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const int64_t fraction = _ticks % TicksPerSecond; fraction != 0) {
        text += fmt::format(".{:07}", std::abs(fraction));
    }
    return text;
}

TimeSpan operator+(TimeSpan left, TimeSpan right) {
    int64_t sum = 0;
    if (__builtin_add_overflow(left._ticks, right._ticks, &sum)) {
        ThrowTooLong();
    }
    return TimeSpan::FromTicks(sum);
}

TimeSpan operator-(TimeSpan left, TimeSpan right) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(left._ticks, right._ticks, &difference)) {
        ThrowTooLong();
    }
    return TimeSpan::FromTicks(difference);
}

} // namespace glimmer
