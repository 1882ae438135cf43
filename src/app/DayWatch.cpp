/*
 * Compares both dates as one pair, so a change in either is enough.
 */
#include "app/DayWatch.h"

namespace glimmer {

bool DayWatch::Turned(DateTime utcNow, DateTime localNow) {
    const std::pair days{utcNow.Date(), localNow.Date()};
    const bool turned = _days && *_days != days;
    _days = days;
    return turned;
}

} // namespace glimmer
