#pragma once

#include <string>

namespace glimmer {

/// The look of a win streak's badge: that of the last band of the keep-streak tuning that holds it, or "empty".
std::string WinStreakState(int streak);

} // namespace glimmer
