#pragma once

#include <string_view>

namespace glimmer {

/// The token of each event.
namespace AdjustEvent {
#define ADJUST_EVENT(name, token) inline constexpr std::string_view name = token;
#include "monetization/attribution/AdjustEvents.inc"
#undef ADJUST_EVENT
} // namespace AdjustEvent

/// How features send the attribution service its events. Nothing is sent while there is no `AdjustManager`.
namespace Attribution {

void LogEvent(std::string_view token);
/// Once in a player's life. Tells whether this was the time.
bool LogEventOnce(std::string_view token);
/// For a family of events such as "xp_level_{}". A number that has no event sends nothing.
void LogNumberedEvent(std::string_view namePattern, int number);

} // namespace Attribution
} // namespace glimmer
