#pragma once

#include "common/Slot.h"

#include <string>
#include <string_view>

namespace glimmer {

/// The token of each event.
namespace AdjustEvent {
#define ADJUST_EVENT(name, token) inline constexpr std::string_view name = token;
#include "base/analytics/AdjustEvents.inc"
#undef ADJUST_EVENT
} // namespace AdjustEvent

struct AdImpression;

/// How features send the attribution service its events. Nothing is sent while the service's manager has not filled
/// `Sink`, which it does when it is made.
namespace Attribution {

/// What the attribution service takes.
class ISink {
public:
    virtual ~ISink() = default;
    virtual void LogEvent(std::string_view token) const = 0;
    /// Once in a player's life. Tells whether this was the time.
    virtual bool LogEventOnce(std::string_view token) const = 0;
    virtual void LogSubscriptionRevenue(double amount, const std::string& currency) const = 0;
    virtual void LogAdImpression(const AdImpression& impression) const = 0;
};

inline Slot<ISink> Sink{"Attribution::Sink"};

void LogEvent(std::string_view token);
/// Once in a player's life. Tells whether this was the time.
bool LogEventOnce(std::string_view token);
/// For a family of events such as "xp_level_{}". A number that has no event sends nothing.
void LogNumberedEvent(std::string_view namePattern, int number);
void LogSubscriptionRevenue(double amount, const std::string& currency);
void LogAdImpression(const AdImpression& impression);

} // namespace Attribution
} // namespace glimmer
