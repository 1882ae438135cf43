#pragma once

#include "base/analytics/Stats.h"

#include <vector>

namespace glimmer::test {

/// Keeps what the game counts for as long as it lives, whichever analytics manager comes and goes.
class StatsRecorder final : public Object {
public:
    StatsRecorder() {
        Stats::Counted.Subscribe(this, [this](StatsAction action, const StatsProperties& properties) {
            _counted[action].push_back(properties);
        });
    }

    /// The properties of each time that the action was counted, oldest first.
    const std::vector<StatsProperties>& Of(StatsAction action) { return _counted[action]; }

private:
    std::map<StatsAction, std::vector<StatsProperties>> _counted;
};

} // namespace glimmer::test
