#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "schema/commands_match.pb.h"
#include "schema/match_state.pb.h"

#include <functional>
#include <memory>

namespace glimmer {

struct Match;

/// What the game manager tells the features of a match that has ended, once its result is booked.
struct MatchEndReport {
    std::shared_ptr<Match> EndedMatch;
    game::MatchGameState State;
    game::MatchCompletionPerformance Performance;
    /// The local player's final score.
    int Score = 0;
};

/// A feature's part in the end of a match, offered from its Install function.
struct MatchEndReporter {
    /// Given, the reporter takes the matches for which this holds, and the first that takes a match reports it alone.
    /// Without it, the reporter reports every match that none took.
    std::function<bool(const MatchEndReport&)> Takes = {};
    std::function<Task<>(MatchEndReport report)> Report;
};

/// Each match counts for one thing only: the first reporter in this order that takes it, or else all those that take
/// none, in this order.
inline Offers<MatchEndReporter> MatchEndReporters{"The game manager's match-end reporters",
                                                  {
                                                      "HighScoreEvent",
                                                      "TeamHighScoreEvent",
                                                      "TotalScoreEvent",
                                                      "DuelJourney",
                                                      "Achievements",
                                                      "DailyLeaderboards",
                                                      "TeamTreasure",
                                                      "Pet",
                                                  }};

} // namespace glimmer
