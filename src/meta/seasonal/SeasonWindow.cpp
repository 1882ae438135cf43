/*
 * Turns a season's start date and length into UTC windows, by calendar year or by the UTC year of
 * the start.
 */
#include "meta/seasonal/SeasonWindow.h"

#include "content/Date.h"

#include <stdexcept>

namespace glimmer {

std::optional<SeasonWindow> SeasonWindowInCalendarYear(const game::SeasonalAchievementComponent& season,
                                                       int calendarYear) {
    game::Date date = season.start_date();
    if (season.repeat_yearly()) {
        date.set_year(calendarYear);
    } else if (date.year() != calendarYear) {
        return std::nullopt;
    }
    try {
        const DateTime start = ToDateTime(date).ToUniversalTime();
        return SeasonWindow{start, start.AddSeconds(season.duration_seconds())};
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<SeasonWindow> SeasonWindowStartingIn(const game::SeasonalAchievementComponent& season, int startYear) {
    // A yearly start at midnight on 1 January in UTC+2, asked for 2023: calendar year 2023 starts
    // on 31 December 2022 in UTC and 2022 a year earlier, so 2024 is the match.
    for (const int calendarYear : {startYear, startYear - 1, startYear + 1}) {
        if (auto window = SeasonWindowInCalendarYear(season, calendarYear);
            window && window->StartUtc.Year() == startYear) {
            return window;
        }
    }
    return std::nullopt;
}

} // namespace glimmer
