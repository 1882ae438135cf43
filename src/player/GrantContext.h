#pragma once

#include "base/analytics/Stats.h"

#include <string>
#include <utility>

namespace glimmer {

enum class GrantContextType {
#define GLIMMER_GRANT_CONTEXT(name) name,
#include "player/GrantContextTypes.inc"
#undef GLIMMER_GRANT_CONTEXT
};

/// The reason attached to every grant and every spend, for the analytics of resource changes.
class GrantContext {
public:
    /// Not explicit: a bare type serves wherever a context is asked for.
    GrantContext(GrantContextType type, StatsProperties additionalStatsProps = {})
        : _type(type), _additionalStatsProps(std::move(additionalStatsProps)) {}

    GrantContextType Type() const { return _type; }

    /// The name of the type, or its number if it has none: the "source" of the change in reports.
    std::string GetStatString() const;
    const StatsProperties& GetAdditionalStatsProperties() const { return _additionalStatsProps; }

private:
    GrantContextType _type;
    StatsProperties _additionalStatsProps;
};

} // namespace glimmer
