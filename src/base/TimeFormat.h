#pragma once

#include "common/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

/// Durations, clocks and ranks as the player reads them.
namespace glimmer::StringUtils {

/// The largest `maxParts` units that are not zero, in the player's language: "2d 3h". Whole days are always shown.
std::string FormatTime(TimeSpan duration, int maxParts);

// Digital clocks. One that has run out stays at zero.

/// "36:02:05"
std::string FormatTimeDigital(TimeSpan duration);

/// "59:59", and from one hour on "01:00:00".
std::string FormatTimeDigitalExcludeZeroHours(TimeSpan duration);

/// Minutes and seconds, however many: "65:00".
std::string FormatTimeDigitalShort(TimeSpan duration);

/// Minutes and seconds, and from one hour on hours and minutes.
std::string FormatTimeDigitalTwoParts(TimeSpan duration);

/// A digital clock, and from one day on days and hours in the player's language.
std::string FormatTimeWithDays(TimeSpan duration);

/// Days and hours, hours and minutes, a clock of minutes and seconds, or seconds, briefly in the player's language:
/// "3d, 5 hr", "2h, 10m", "1:01" or "50s" in English, "3 T 5 h" in German. The comma is English's: without it, and in
/// the other languages, a space parts the two units.
std::string FormatTimeShort(TimeSpan duration, bool includeComma);

/// Days and hours, hours, minutes and seconds, a clock of minutes and seconds, or seconds in tenths, in the player's
/// language: "3 days, 5 hours", "3hr, 30min, 5s", "1:01" or "42.5s" in English.
std::string FormatTimeShortLong(TimeSpan duration);

/// How long ago, roughly, in the player's language. Everything beyond two weeks reads the same.
std::string FormatAgo(TimeSpan duration);

/// How long ago, by the game clock, a moment in Unix seconds was.
std::string FormatAgo(int64_t timeStamp);

/// "21st" in English, the plain number in other languages.
std::string GetOrdinal(int num);

/// Tells a countdown that is shown every frame when its text is due to be formatted again: once the time left enters
/// another half second. No format of whole seconds changes within one, whether it cuts its seconds off or rounds them.
class CountdownMemo {
public:
    bool IsDue(TimeSpan left);
    /// The next time is due, as after the countdown moved to another label.
    void Forget() { _halfSecond.reset(); }

private:
    std::optional<int64_t> _halfSecond;
};

} // namespace glimmer::StringUtils
