#pragma once

namespace glimmer {

struct Match;

/// Where a match belongs in the lists of the player's matches.
namespace MatchListing {
/// Not a first-time match, an event's game or one that ended before both sides had moved.
bool ShouldShow(const Match& match);
/// Resolved, or over for more than a day.
bool IsComplete(const Match& match);
/// A finished match waits for the player too, until it is complete.
bool IsPlayerTurn(const Match& match);
} // namespace MatchListing

} // namespace glimmer
