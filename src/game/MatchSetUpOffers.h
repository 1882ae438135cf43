#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "game/MatchKind.h"
#include "schema/match_state.pb.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <functional>
#include <string>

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

/// How an event's game begins: the one match that the event keeps on the device, laid out afresh for each new try.
struct EventGameStart {
    /// The fixed id of the event's match on the device.
    std::string MatchId;
    game::LocalMatchType::Enum Type = game::LocalMatchType::HighScoreEvent;
    /// What the new match is asked to be, so that the event's board is laid out for it.
    MatchKind Kind;
    /// The command that enters a new game of the event (`isRv`: the try is paid with a video). A game that is resumed
    /// enters nothing.
    std::function<game::PlayerCommand(int64_t eventId, bool isRv)> Enter;
};

/// The events whose games the game manager sets up on the device, each asked for by its place.
inline Offers<EventGameStart> EventGameStarts{"The game manager's event games",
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
