/*
 * Forwards events to the `AdjustManager` in the service locator and drops them while there is
 * none, so that features need not check.
 */
#include "monetization/attribution/Attribution.h"

#include "base/ServiceLocator.h"
#include "monetization/attribution/AdjustManager.h"

namespace glimmer::Attribution {
namespace {

struct NamedEvent {
    std::string_view Name;
    std::string_view Token;
};

constexpr NamedEvent Events[] = {
#define ADJUST_EVENT(name, token) {#name, token},
#include "monetization/attribution/AdjustEvents.inc"
#undef ADJUST_EVENT
};

} // namespace

void LogEvent(std::string_view token) {
    if (ServiceLocator::Adjust) {
        ServiceLocator::Adjust->LogEvent(token);
    }
}

bool LogEventOnce(std::string_view token) {
    return ServiceLocator::Adjust && ServiceLocator::Adjust->LogEventOnce(token);
}

void LogNumberedEvent(std::string_view namePattern, int number) {
    // "xp_level_{}" with 5 gives "xp_level_5", which is then looked up among the names in
    // `Events`. The pattern arrives at run time, hence `fmt::runtime`; a malformed one throws.
    const std::string name = fmt::format(fmt::runtime(namePattern), number);
    if (const auto* event = std::ranges::find(Events, name, &NamedEvent::Name); event != std::end(Events)) {
        LogEvent(event->Token);
    }
}

} // namespace glimmer::Attribution
