/*
 * Filters, orders and groups the active player's matches for the lobby. GetMatchLists drops what
 * ShouldShow rejects, sorts the rest with CompareMatches and puts each match in the first group
 * that fits, so every group keeps the sorted order. IsComplete here means that the result is dealt
 * with, which is narrower than the match's own IsComplete(): a finished match can still be the
 * player's turn.
 */
#include "game/lobby/LobbyMatches.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer::LobbyMatches {
namespace {

constexpr double SecondsToCollectResult = 86400;

} // namespace

bool ShouldShow(const Match& match) {
    // A match without a game state can't be tested for these kinds and goes on to the check below.
    const game::MatchGameState* state = match.CurrentGameState();
    if (state && (state->is_ftue_match() || state->high_score_event_id() > 0 || state->total_score_event_id() > 0)) {
        return false;
    }
    return !match.IsComplete() || match.HaveBothMoved();
}

bool IsComplete(const Match& match) {
    const auto& resolved = GameState::Player->Record().resolved_matches();
    if (std::find(resolved.begin(), resolved.end(), match.UniqueId) != resolved.end()) {
        return true;
    }
    // The limit is strict: with a last move at 1,000,000, the match is still open at 1,086,400 and
    // complete after that. A resolved match is complete at once.
    return match.IsComplete() && match.HaveBothMoved() &&
           ToUnixTime(GameTime::Now()) - static_cast<double>(match.LastMoveOn) > SecondsToCollectResult;
}

bool IsPlayerTurn(const Match& match) {
    const std::int64_t me = GameState::Player->Id();
    if (match.Status == Match::MatchStatus_Init) {
        return match.CreatedBy == me;
    }
    // A match that ended before both sides moved never times out here, but ShouldShow keeps it out
    // of the lists.
    return match.IsInProgress() ? match.ActivePlayer == me : match.IsComplete() && !IsComplete(match);
}

bool IsOpponentTurn(const Match& match) {
    return !IsPlayerTurn(match) && !IsComplete(match);
}

bool HasAcceptedMatch(const Match& match) {
    return GameState::Player->Record().player_turn_states().contains(match.UniqueId);
}

std::strong_ordering CompareMatches(const Match& x, const Match& y) {
    const auto key = [](const Match& match) {
        // Smaller keys come first and false sorts before true, hence the negations: moves at 200
        // and 100 become -200 and -100, so the later one leads.
        return std::tuple(match.IsFirstTimeMatch(), !HasAcceptedMatch(match), -match.LastMoveOn);
    };
    return key(x) <=> key(y);
}

MatchLists GetMatchLists() {
    std::vector<MatchPtr> matches;
    std::ranges::copy_if(ServiceLocator::Matches->AllMatches() | std::views::values, std::back_inserter(matches),
                         [](const MatchPtr& match) { return ShouldShow(*match); });
    std::ranges::stable_sort(matches, [](const auto& x, const auto& y) { return CompareMatches(*x, *y) < 0; });

    MatchLists lists;
    for (const MatchPtr& match : matches) {
        const std::int64_t opponent = match->OpponentId();
        // This comes before the unlock check, so profiles are still gathered when level matches
        // leave the three groups empty. An opponent in several matches is listed once for each.
        if (opponent != Match::NoOpponent && !ServiceLocator::Social->Profiles()->HasPlayerProfileCached(opponent)) {
            lists.ProfilesToLoad.push_back(opponent);
        }
        if (LevelMatchManager::IsUnlocked()) {
            continue;
        }
        if (IsPlayerTurn(*match)) {
            lists.PlayerTurn.push_back(match);
        } else if (IsComplete(*match)) {
            lists.Completed.push_back(match);
        } else if (match->TurnCount() >= 1) {
            // A match with no turns yet that isn't the player's to move goes into no group.
            lists.OpponentTurn.push_back(match);
        }
    }
    return lists;
}

} // namespace glimmer::LobbyMatches
