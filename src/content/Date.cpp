/*
 * Converts between DateTime and the game's date message, which holds whole seconds and a type, and
 * compares such dates with the current time. Filling in and comparing pick the clock by that type:
 * GameTime::Now() for Utc, GameTime::NowLocal() for every other.
 */
#include "content/Date.h"

#include "base/GameTime.h"

namespace glimmer {
namespace {

DateTime NowFor(const game::Date& date) {
    return date.type() == game::DateType_Utc ? GameTime::Now() : GameTime::NowLocal();
}

DateTimeKind KindOf(game::DateType type) {
    switch (type) {
    case game::DateType_Utc:
        return DateTimeKind::Utc;
    case game::DateType_Local:
        return DateTimeKind::Local;
    default:
        return DateTimeKind::Unspecified;
    }
}

} // namespace

// Copies the components as they stand and drops fractions of a second. `type` only labels them; no
// time zone is converted.
game::Date FromDateTime(DateTime time, game::DateType type) {
    game::Date date;
    date.set_year(time.Year());
    date.set_month(time.Month());
    date.set_day(time.Day());
    date.set_hour(time.Hour());
    date.set_minute(time.Minute());
    date.set_second(time.Second());
    date.set_type(type);
    return date;
}

DateTime ToDateTime(const game::Date& date) {
    return {date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second(), KindOf(date.type())};
}

void ConvertZerosToNow(game::Date& date, DateComponents components) {
    // Read once, so that all filled components belong to the same moment.
    const DateTime now = NowFor(date);
    // With only Year chosen, 0-12-25 becomes December 25 of this year. A zero counts as unset, so
    // an hour of 0 is replaced too when Hour is chosen.
    const auto filled = [](bool isChosen, int own, int current) { return isChosen && own == 0 ? current : own; };
    date.set_year(filled(components.Year, date.year(), now.Year()));
    date.set_month(filled(components.Month, date.month(), now.Month()));
    date.set_day(filled(components.Day, date.day(), now.Day()));
    date.set_hour(filled(components.Hour, date.hour(), now.Hour()));
    date.set_minute(filled(components.Minute, date.minute(), now.Minute()));
    date.set_second(filled(components.Second, date.second(), now.Second()));
}

bool IsPast(const game::Date& date) {
    // A date equal to the current time is past, so IsFuture needs a strictly later one.
    return ToDateTime(date) <= NowFor(date);
}

bool IsFuture(const game::Date& date) {
    return !IsPast(date);
}

} // namespace glimmer
