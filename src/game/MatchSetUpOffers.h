#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "game/MatchKind.h"
#include "schema/match_state.pb.h"

#include <functional>

namespace glimmer {

/// An event's board for the matches of its kind: a feature's part in laying out a new match.
struct EventBoard {
    /// Given a match of the event's kind, while the event runs: marks the match as its game and lays out the event's
    /// board. False when the event does not run, or the match is not of its kind.
    std::function<bool(game::MatchGameState& state, const MatchKind& kind)> LayOut;
};

/// A new match that is no first-time match takes the board of the first event here that lays one out, and else a
/// drawn one.
inline Offers<EventBoard> EventBoards{"The game manager's event boards",
                                      {
                                          "HighScoreEvent",
                                          "TotalScoreEvent",
                                          "TeamHighScoreEvent",
                                      }};

/// What a feature adds to a new match that is no first-time match, before its board is laid out, in this order.
inline Offers<std::function<void(game::MatchGameState& state, const MatchKind& kind)>> MatchSetUpSteps{
    "The game manager's match set-up steps", {"HardBot"}};

/// A feature's part in the start of a classic match, once the player has accepted it.
inline Offers<std::function<Task<>()>> ClassicMatchStartReporters{"The game manager's match-start reporters",
                                                                  {"Achievements"}};

} // namespace glimmer
