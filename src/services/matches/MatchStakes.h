#pragma once

#include "common/Json.h"

#include <map>
#include <optional>

namespace glimmer {

struct MatchOutcomePerPlayer {
    int64_t Player = 0;
    int32_t BaseScore = 0;
    int32_t Delta = 0;
};

/// What becomes of each player's matchmaking score if `WinningPlayer` wins.
struct MatchOutcome {
    int64_t WinningPlayer = 0;
    std::map<int64_t, MatchOutcomePerPlayer> Results;
};

struct MatchStakes {
    /// Logs the first bad entry and gives nothing then.
    static std::optional<MatchStakes> Parse(const Json& raw);

    /// By possible winner.
    std::map<int64_t, MatchOutcome> Outcomes;
};

} // namespace glimmer
