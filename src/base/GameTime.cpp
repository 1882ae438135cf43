/*
 * Takes each time from ServiceLocator::Time, which must be set first.
 */
#include "base/GameTime.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"

namespace glimmer::GameTime {

DateTime Now() {
    return ServiceLocator::Time->GameTime();
}

DateTime NowLocal() {
    return ServiceLocator::Time->LocalTime();
}

DateTime NowToday() {
    return NowLocal().Date().WithKind(DateTimeKind::Unspecified);
}

// 03:00 UTC gives 19:00 of the day before, in summer too.
DateTime NowPST() {
    return Now() - std::chrono::hours(8);
}

DateTime NowEST() {
    return Now() - std::chrono::hours(5);
}

} // namespace glimmer::GameTime
