/*
 * Turns durations, past moments and ranks into short texts for the player. The digital clocks
 * raise negative time to zero before they split it. FormatTimeShort, FormatTimeShortLong and
 * FormatAgo test the duration against limits from the largest down, so a branch may rely on those
 * above it having failed. CountdownMemo alone keeps state; the functions depend on their
 * arguments, the player's locale and, for time stamps, the game clock.
 */
#include "base/TimeFormat.h"

#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/LocaleUtils.h"
#include "common/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace glimmer::StringUtils {
namespace {

using namespace std::chrono_literals;

constexpr TimeSpan OneDay = 24h;

TimeSpan NotNegative(TimeSpan duration) {
    return std::max(duration, TimeSpan::Zero());
}

// Counts on past a day, where Hours() starts again at zero: a day and a half gives 36, not 12.
int WholeHours(TimeSpan duration) {
    return TruncateToInt(duration.TotalHours());
}

std::string TwoFigures(int first, int second) {
    return fmt::format("{:02}:{:02}", first, second);
}

std::string MinutesAndSeconds(TimeSpan duration) {
    return fmt::format("{}:{:02}", duration.Minutes(), duration.Seconds());
}

std::string SecondsUnit(int seconds) {
    return Loc::alize("timer_unit_seconds_short", {{"numSeconds", fmt::format("{:02}", seconds)}});
}

// Cuts the fraction off, so 3.9 days ago reads as 3.
Substitutions Amount(double amount) {
    return {{"amount", FormatGrouped(TruncateToInt(amount))}};
}

/// A comma parts two units in English only; the other languages write "9 h 51 min".
const char* ShortGap(bool includeComma) {
    return includeComma && PreferredLocale().starts_with("en") ? ", " : " ";
}

const char* OrdinalSuffix(int num) {
    // The tens figure decides first, since 11, 12 and 13 take "th" whatever their last figure: 112
    // has 11 tens, which end in 1, while 21 has 2 and goes on to "st". A negative number ends at
    // "th", as its remainder is never positive.
    const bool isTeen = FloorToInt(static_cast<float>(num) / 10) % 10 == 1;
    switch (isTeen ? 0 : num % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace

std::string FormatTime(TimeSpan duration, int maxParts) {
    const std::array<int, 4> amounts{duration.Days(), duration.Hours(), duration.Minutes(), duration.Seconds()};
    const auto unit = [](size_t index, int amount) {
        switch (index) {
        case 0:
            return Loc::alize("timer_unit_days_short", {{"numDays", FormatGrouped(amount)}});
        case 1:
            return Loc::alize("timer_unit_hours_short", {{"numHours", FormatGrouped(amount)}});
        case 2:
            return Loc::alize("timer_unit_minutes_short", {{"numMinutes", FormatGrouped(amount)}});
        default:
            return SecondsUnit(amount);
        }
    };
    // With no unit of at least one, as for zero, negative or sub-second durations, this is the
    // size of the array and the text is that of zero seconds.
    const size_t first = std::ranges::find_if(amounts, [](int amount) { return amount >= 1; }) - amounts.begin();
    // Whole days are always shown.
    const int shown = first == 0 ? std::max(maxParts, 1) : maxParts;
    if (first == amounts.size() || shown < 1) {
        return SecondsUnit(0);
    }
    // From the largest unit on, none skipped, so that "1h 48s" never stands for an hour and 48 seconds: a unit of zero
    // before a later one is shown, and one at the end is left off.
    size_t end = first + std::min<size_t>(shown, amounts.size() - first);
    // Stops at the first unit at the latest, because its amount is at least one. For 1h 0m 48s,
    // two parts shrink to the hour alone, while three keep the zero minutes before the seconds.
    while (amounts[end - 1] == 0) {
        --end;
    }
    std::vector<std::string> parts;
    for (size_t index = first; index < end; ++index) {
        parts.push_back(unit(index, amounts[index]));
    }
    return Join(parts, " ");
}

std::string FormatTimeDigital(TimeSpan duration) {
    const TimeSpan left = NotNegative(duration);
    return fmt::format("{:02}:{}", WholeHours(left), TwoFigures(left.Minutes(), left.Seconds()));
}

std::string FormatTimeDigitalExcludeZeroHours(TimeSpan duration) {
    return duration < 1h ? FormatTimeDigitalShort(duration) : FormatTimeDigital(duration);
}

std::string FormatTimeDigitalShort(TimeSpan duration) {
    const TimeSpan left = NotNegative(duration);
    return TwoFigures(TruncateToInt(left.TotalMinutes()), left.Seconds());
}

std::string FormatTimeDigitalTwoParts(TimeSpan duration) {
    // Time below zero goes to the short clock, which raises it to zero, so the hours need no such
    // guard here. An hour and five minutes give 01:05, the same look as a minute and five seconds.
    return duration < 1h ? FormatTimeDigitalShort(duration) : TwoFigures(WholeHours(duration), duration.Minutes());
}

std::string FormatTimeWithDays(TimeSpan duration) {
    if (duration < OneDay) {
        return FormatTimeDigital(duration);
    }
    const std::string days = std::to_string(duration.Days());
    const std::string hours = std::to_string(duration.Hours());
    const Substitutions subs{{"days", days}, {"hours", hours}, {"day", days}, {"hour", hours}};
    return Loc::Count("format_time_day", duration.Days(), subs);
}

std::string FormatTimeShort(TimeSpan duration, bool includeComma) {
    if (duration >= OneDay) {
        const int days = duration.Days();
        if (duration.Hours() == 0) {
            return Loc::Count("time_short_days", days, {{"days", FormatGrouped(days)}});
        }
        return Loc::Count("time_short_days_hours", days,
                          {{"days", FormatGrouped(days)},
                           {"gap", ShortGap(includeComma)},
                           {"hours", FormatGrouped(duration.Hours())}});
    }
    if (duration >= 1h) {
        return Loc::alize("time_short_hours_minutes", {{"hours", FormatGrouped(duration.Hours())},
                                                       {"gap", ShortGap(includeComma)},
                                                       {"minutes", FormatGrouped(duration.Minutes())}});
    }
    // Strict, so exactly one minute goes on to the seconds text as 60, and the clock starts just
    // above it.
    if (duration > 1min) {
        return MinutesAndSeconds(duration);
    }
    return Loc::alize("time_short_seconds", {{"seconds", Culture::Current().Grouped(duration.TotalSeconds(), 0)}});
}

std::string FormatTimeShortLong(TimeSpan duration) {
    const int hours = duration.Hours();
    const Substitutions subs{{"days", FormatGrouped(duration.Days())},
                             {"hours", FormatGrouped(hours)},
                             {"minutes", FormatGrouped(duration.Minutes())},
                             {"seconds", FormatGrouped(duration.Seconds())}};
    if (duration >= OneDay) {
        // Languages differ on whether no hours take the singular, so that case has a text of its own.
        const std::string hoursPart =
            hours == 0 ? Loc::alize("time_long_hours_zero", subs) : Loc::Count("time_long_hours", hours, subs);
        return Loc::Count("time_long_days", duration.Days(), subs) + ", " + hoursPart;
    }
    if (duration >= 1h) {
        return Loc::Count("time_long_hours_minutes_seconds", hours, subs);
    }
    if (duration > 1min) {
        return MinutesAndSeconds(duration);
    }
    return Loc::alize("time_short_seconds", {{"seconds", Culture::Current().Number(duration.TotalSeconds())}});
}

// The limits settle the wording at the edges: exactly 48 hours is still yesterday, exactly 24
// hours is 24 hours ago, and exactly two hours is an hour ago. Under two minutes, and for negative
// time, the text is the recent one.
std::string FormatAgo(TimeSpan duration) {
    constexpr std::chrono::weeks LongAgo{2};
    if (duration > LongAgo) {
        return Loc::alize("ago_weeks", Amount(LongAgo.count()));
    }
    if (duration > 48h) {
        return Loc::alize("ago_days", Amount(duration.TotalDays()));
    }
    if (duration > OneDay) {
        return Loc::alize("ago_yesterday");
    }
    if (duration > 2h) {
        return Loc::alize("ago_hours", Amount(duration.TotalHours()));
    }
    if (duration >= 1h) {
        return Loc::alize("ago_hour");
    }
    if (duration >= 2min) {
        return Loc::alize("ago_minutes", Amount(duration.TotalMinutes()));
    }
    return Loc::alize("ago_recent");
}

std::string FormatAgo(int64_t timeStamp) {
    // Time stamps come from other players' devices, so any value must do.
    constexpr double SecondsInAYear = 365.0 * 24 * 60 * 60;
    // Subtracting as doubles cannot overflow, even at the extremes of int64_t. The clamp then
    // turns a future moment into zero and caps a remote one at a year, far beyond the two weeks
    // after which the text stays the same.
    const double seconds = ToUnixTime(GameTime::Now()) - static_cast<double>(timeStamp);
    return FormatAgo(TimeSpan::FromSeconds(std::clamp(seconds, 0.0, SecondsInAYear)));
}

std::string GetOrdinal(int num) {
    const bool english = ServiceLocator::Preferences->Locale() == LocaleUtils::ONESKY_ENGLISH;
    return FormatGrouped(num) + (english ? OrdinalSuffix(num) : "");
}

bool CountdownMemo::IsDue(TimeSpan left) {
    constexpr int64_t TicksPerHalfSecond = TimeSpan::TicksPerSecond / 2;
    // Rounded down, also below zero, so that each slot holds one half second.
    const int64_t ticks = left.Ticks();
    // Division rounds towards zero, so a negative remainder lowers the slot by one: 0.2 seconds
    // left is slot 0, and 0.2 seconds overdue is slot -1. Otherwise both would share slot 0, which
    // would last a full second.
    const int64_t halfSecond = ticks / TicksPerHalfSecond - (ticks % TicksPerHalfSecond < 0 ? 1 : 0);
    // An empty memo equals no slot, so the first call, and the first after Forget, is due. A true
    // answer also stores the slot, so the caller has to format then and is not told again within
    // that half second.
    if (_halfSecond == halfSecond) {
        return false;
    }
    _halfSecond = halfSecond;
    return true;
}

} // namespace glimmer::StringUtils
