/*
 * Answers calendar questions by cutting moments down to the start of their day and counting or
 * stepping in days from there. Questions about the local day convert to the device's time zone
 * first. Both weekday searches run the same loop, in opposite directions.
 */
#include "common/TimeUtils.h"

#include <stdexcept>

namespace glimmer::TimeUtils {

DateTime GetPacificDate() {
    return DateTime::UtcNow() - std::chrono::hours(7);
}

int GetDaysSince(DateTime startDate, DateTime endDate) {
    return (endDate - startDate).Days();
}

DateTime GetStartOfDay(DateTime currentTime) {
    return currentTime.Date();
}

int GetUtcOffsetSeconds() {
    const DateTime now = DateTime::UtcNow();
    // The clock is read once and both operands come from that reading, so no elapsed time slips
    // into the offset.
    return static_cast<int>((now.ToLocalTime() - now).TotalSeconds());
}

DateTime GetLocalDay(DateTime time) {
    return time.ToLocalTime().Date();
}

int GetLocalDaysBetween(DateTime from, DateTime to) {
    return GetDaysSince(GetLocalDay(from), GetLocalDay(to));
}

DateTime GetInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day, int dayOffset) {
    DateTime date = GetStartOfDay(currentTime);
    if (dayOffset <= 0 && date.DayOfWeek() == day) {
        return date;
    }
    if (dayOffset == 0) {
        throw std::invalid_argument("Zero is an invalid dayOffset");
    }
    // Steps before it tests, so a forward search from a Wednesday for a Wednesday gives the one
    // seven days later.
    do {
        date = date.AddDays(dayOffset);
    } while (date.DayOfWeek() != day);
    return date;
}

DateTime GetPreviousInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day) {
    return GetInstanceOfDayOfWeek(currentTime, day, -1);
}

DateTime GetNextInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day) {
    return GetInstanceOfDayOfWeek(currentTime, day, +1);
}

} // namespace glimmer::TimeUtils
