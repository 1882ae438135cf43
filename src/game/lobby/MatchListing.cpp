/*
 * Sorts a match for the lobby by its own state, the player's record and the clock, and changes
 * nothing; the turn test builds on this namespace's idea of complete, which differs from the
 * match's own.
 */
#include "game/lobby/MatchListing.h"

#include "app/GameState.h"
#include "common/Containers.h"
#include "common/GameTime.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/matches/Match.h"

namespace glimmer {

bool MatchListing::ShouldShow(const Match& match) {
    const game::MatchGameState* const state = match.CurrentGameState();
    if (state && (state->is_ftue_match() || IsEventMatch(*state))) {
        return false;
    }
    return !match.IsComplete() || match.HaveBothMoved();
}

bool MatchListing::IsComplete(const Match& match) {
    constexpr std::int64_t SecondsPerDay = 86'400;
    // With a last move at 1,000,000 the match is complete from 1,086,401 on, or at once when the
    // record lists it as resolved.
    return Contains(GameState::Player->Record().resolved_matches(), match.UniqueId) ||
           (match.IsComplete() && match.HaveBothMoved() &&
            ToUnixSeconds(GameTime::Now()) - match.LastMoveOn > SecondsPerDay);
}

bool MatchListing::IsPlayerTurn(const Match& match) {
    if (match.IsComplete()) {
        return !IsComplete(match);
    }
    // Until the match is in progress, its creator counts as the one to move.
    return (match.IsInProgress() ? match.ActivePlayer : match.CreatedBy) == GameState::Player->Id();
}

} // namespace glimmer
