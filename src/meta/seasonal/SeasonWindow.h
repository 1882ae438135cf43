#pragma once

#include "common/DateTime.h"
#include "schema/achievement_content.pb.h"

#include <optional>

namespace glimmer {

/// One occurrence of a season, in UTC. The end is the planned one, before any bought extension.
struct SeasonWindow {
    DateTime StartUtc;
    DateTime EndUtc;

    bool Holds(DateTime now) const { return StartUtc <= now && now < EndUtc; }
};

/// The occurrence whose start date is read in `calendarYear` (a season that does not repeat has only the year of its
/// own start date). A local start date is read in the device's time zone. Nothing when the date does not exist that
/// year.
std::optional<SeasonWindow> SeasonWindowInCalendarYear(const game::SeasonalAchievementComponent& season,
                                                       int calendarYear);

/// The occurrence whose start falls in `startYear` in UTC: the year that names an occurrence in the player's record.
/// A local start shortly after New Year east of UTC lies in the year before, and one shortly before it west of UTC in
/// the year after, so the calendar years on either side are tried as well.
std::optional<SeasonWindow> SeasonWindowStartingIn(const game::SeasonalAchievementComponent& season, int startYear);

} // namespace glimmer
