#pragma once

#include "common/DateTime.h"
#include "schema/values.pb.h"

namespace glimmer {

/// Copies the reading as it stands, without converting between zones.
game::Date FromDateTime(DateTime time, game::DateType type);

/// Throws `std::out_of_range` unless the components form a real date and time.
DateTime ToDateTime(const game::Date& date);

/// Which components of a date are meant: `{.Year = true, .Month = true}`.
struct DateComponents {
    bool Year = false;
    bool Month = false;
    bool Day = false;
    bool Hour = false;
    bool Minute = false;
    bool Second = false;
};

/// Fills those of the chosen components that are 0 from the game's now, in the date's own zone.
void ConvertZerosToNow(game::Date& date, DateComponents components);

/// By the game's clock. The moment itself is past.
bool IsPast(const game::Date& date);
bool IsFuture(const game::Date& date);

} // namespace glimmer
