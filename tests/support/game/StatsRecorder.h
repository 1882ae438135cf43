#pragma once

#include "app/analytics/Stats.h"

#include <vector>

namespace glimmer::test {

/// Keeps what the game counts: `auto& stats = Stats::Sink.Emplace<test::StatsRecorder>();`.
class StatsRecorder final : public IStatsSink {
public:
    void Count(StatsAction action, StatsProperties properties) override {
        _counted[action].push_back(std::move(properties));
    }

    /// The properties of each time that the action was counted, oldest first.
    const std::vector<StatsProperties>& Of(StatsAction action) { return _counted[action]; }

private:
    std::map<StatsAction, std::vector<StatsProperties>> _counted;
};

} // namespace glimmer::test
