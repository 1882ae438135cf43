/*
 * Passes attribution calls on to `Sink` and drops them while it is empty; a numbered event first
 * has its token looked up by name.
 */
#include "base/analytics/Attribution.h"

#include <fmt/format.h>

#include <algorithm>

namespace glimmer::Attribution {
namespace {

struct NamedEvent {
    std::string_view Name;
    std::string_view Token;
};

// Expands the list that also makes the header's constants, here keeping the names for lookup at
// run time.
constexpr NamedEvent Events[] = {
#define ADJUST_EVENT(name, token) {#name, token},
#include "base/analytics/AdjustEvents.inc"
#undef ADJUST_EVENT
};

} // namespace

void LogEvent(std::string_view token) {
    if (Sink) {
        Sink->LogEvent(token);
    }
}

bool LogEventOnce(std::string_view token) {
    // False can also mean that there is no sink yet.
    return Sink && Sink->LogEventOnce(token);
}

void LogSubscriptionRevenue(double amount, const std::string& currency) {
    if (Sink) {
        Sink->LogSubscriptionRevenue(amount, currency);
    }
}

void LogAdImpression(const AdImpression& impression) {
    if (Sink) {
        Sink->LogAdImpression(impression);
    }
}

void LogNumberedEvent(std::string_view namePattern, int number) {
    // "xp_level_{}" with 5 becomes "xp_level_5", which must match a listed name exactly.
    const std::string name = fmt::format(fmt::runtime(namePattern), number);
    if (const auto* event = std::ranges::find(Events, name, &NamedEvent::Name); event != std::end(Events)) {
        LogEvent(event->Token);
    }
}

} // namespace glimmer::Attribution
