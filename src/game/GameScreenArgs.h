#pragma once

#include "schema/command_results.pb.h"

#include <optional>
#include <string>

namespace glimmer {

/// What the game screen is opened with.
struct GameScreenArgs {
    static constexpr auto ScreenId = "Game";

    std::string MatchId;
    /// What led the player here, for analytics.
    std::string StatsSource;
    bool IsNewMatch = false;
    bool EnergySpent = false;
    /// The rewards of a match that was conceded from the list, and so has been resolved already.
    std::optional<game::ResolvedMatchCommandResult> ConcededMatchResult;
    /// Played instead of a match.
    bool IsDailyChallenge = false;
    bool IsDailyChallengeNewDay = false;
    /// The key of its `DailyChallengeGameState` in the calendar form; -1 in the plain one.
    int DailyChallengeDay = -1;
};

} // namespace glimmer
