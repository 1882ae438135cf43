#pragma once

#include "common/DateTime.h"

namespace glimmer::TimeUtils {

/// The device's UTC time minus seven hours, without a daylight-saving rule.
DateTime GetPacificDate();

/// Whole days from `startDate` to `endDate`, truncated toward zero.
int GetDaysSince(DateTime startDate, DateTime endDate);

DateTime GetStartOfDay(DateTime currentTime);

/// How far the device's time zone is ahead of UTC at present.
int GetUtcOffsetSeconds();

/// The start of the day that the device's calendar shows at `time`.
DateTime GetLocalDay(DateTime time);

/// How many times the device's calendar turns from `from` to `to`: 23:59 to 00:01 is one day.
int GetLocalDaysBetween(DateTime from, DateTime to);

/// The start of the first `day` met in steps of `dayOffset` days. Only a search backwards can find today.
DateTime GetInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day, int dayOffset);

/// On or before the date of `currentTime`.
DateTime GetPreviousInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day);

/// Strictly after the date of `currentTime`.
DateTime GetNextInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day);

} // namespace glimmer::TimeUtils
