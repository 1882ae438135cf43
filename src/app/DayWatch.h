#pragma once

#include "common/DateTime.h"

#include <optional>
#include <utility>

namespace glimmer {

/// Tells when the game's day turns while it runs. Two days count: the UTC day, at whose midnight the services' boards,
/// events and seasons change, and the player's local day, by which the daily challenge, Quibbo and the calendar count.
/// Each is read from the game's time, so a clock that the server set or a developer shifted turns it too.
class DayWatch {
public:
    /// Whether either day differs from the one seen at the call before. The first call only notes the days.
    bool Turned(DateTime utcNow, DateTime localNow);

private:
    std::optional<std::pair<DateTime, DateTime>> _days;
};

} // namespace glimmer
