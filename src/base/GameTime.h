#pragma once

#include "common/DateTime.h"

/// The "now" of all game rules: set by the server, advanced once a frame, and deaf to the device's clock.
namespace glimmer::GameTime {

/// In UTC.
DateTime Now();

DateTime NowLocal();

/// The local date at 00:00:00, of unspecified kind.
DateTime NowToday();

// US standard times, as fixed offsets from Now(). The kind stays UTC.
DateTime NowPST();
DateTime NowEST();

} // namespace glimmer::GameTime
