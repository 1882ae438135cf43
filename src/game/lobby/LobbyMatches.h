#pragma once

#include "services/matches/Match.h"

/// How the lobby sorts the active player's matches into its groups.
namespace glimmer::LobbyMatches {

/// Not for first-time matches, games of events, or matches that ended before both sides had moved.
bool ShouldShow(const Match& match);
/// A finished match counts as the player's turn until they have seen its result, or for a day.
bool IsPlayerTurn(const Match& match);
bool IsOpponentTurn(const Match& match);
bool IsComplete(const Match& match);
bool HasAcceptedMatch(const Match& match);
/// Ordinary matches before first-time ones, accepted ones before challenges, and then the latest move first.
std::strong_ordering CompareMatches(const Match& x, const Match& y);

struct MatchLists {
    std::vector<MatchPtr> PlayerTurn;
    std::vector<MatchPtr> OpponentTurn;
    std::vector<MatchPtr> Completed;
    /// The opponents whose profiles are not cached.
    std::vector<std::int64_t> ProfilesToLoad;
};

MatchLists GetMatchLists();

} // namespace glimmer::LobbyMatches
