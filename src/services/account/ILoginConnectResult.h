#pragma once

#include "base/analytics/Stats.h"

namespace glimmer {

/// The outcome of a sign-in through a provider, as the sign-in bindings report it.
class ILoginConnectResult {
public:
    virtual ~ILoginConnectResult() = default;
    virtual StatsProperties GetStatsProps() const = 0;

    bool Successful = false;
};

} // namespace glimmer
