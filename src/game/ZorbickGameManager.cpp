/*
 * Finds the player's matches and their states, and picks the match that can be played on. A match
 * comes from the player's record or the match service; its state comes from the match itself or,
 * if it is not local, from the service's cache. The searches walk the service's matches and return
 * the first that fits, in the order of that collection. They need both GameState::Player and
 * ServiceLocator::Matches to be set.
 */
#include "game/ZorbickGameManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/LocalMatches.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ZorbickGameManager"};

} // namespace

game::MatchGameState ZorbickGameManager::CreateMatchGameState(const MatchPtr& match, const std::string& locale,
                                                              MatchKind kind) const {
    // The match must have its state before its players are seated, and the copy is taken last so
    // that it includes them.
    match->DeserializedGameState = CreateMatchGameState(match->UniqueId, locale, kind);
    for (const int64_t playerId : match->Players) {
        GameMatchManager::AddPlayerToMatch(*match, playerId);
    }
    return *match->DeserializedGameState;
}

MatchPtr ZorbickGameManager::GetMatch(const std::string& matchId) const {
    // The device's own matches come first, so a local id is found without asking the service and
    // logs no error.
    if (const auto* local = FindOrNull(GameState::Player->Record().local_matches(), matchId)) {
        return ToMatch(*local);
    }
    MatchPtr match = ServiceLocator::Matches->GetMatch(matchId);
    if (!match) {
        Log.Error("Could not find match with id {}", matchId);
    }
    return match;
}

std::optional<game::MatchGameState> ZorbickGameManager::GetGameState(const MatchPtr& match) const {
    if (!match) {
        return std::nullopt;
    }
    if (const game::MatchGameState* state = match->CurrentGameState()) {
        return *state;
    }
    // A record that came without its state opens on the one fetched for it, at start-up or since.
    return ServiceLocator::Matches && !match->IsLocalMatch() ? ServiceLocator::Matches->GetCachedGameState(*match)
                                                             : std::nullopt;
}

std::optional<game::MatchGameState> ZorbickGameManager::GetGameState(const std::string& matchId) const {
    return GetGameState(GetMatch(matchId));
}

game::MatchGameState ZorbickGameManager::RequireGameState(const MatchPtr& match) const {
    auto state = GetGameState(match);
    if (!state) {
        throw std::out_of_range("The match has no game state");
    }
    // This moves out of the local copy, so the match keeps its own state.
    return std::move(*state);
}

int64_t ZorbickGameManager::GetMatchOpponentIdForWins(const Match& match) {
    return match.IsFirstTimeMatch() ? Match::NoOpponent : match.OpponentId();
}

MatchPtr ZorbickGameManager::HasPlayerTurnMatch() const {
    for (const auto& [id, match] : ServiceLocator::Matches->AllMatches()) {
        if (match->IsInProgress() && match->ActivePlayer == GameState::Player->Id()) {
            return match;
        }
    }
    return nullptr;
}

std::optional<std::string> ZorbickGameManager::MatchToPlay() const {
    for (const auto& [id, match] : ServiceLocator::Matches->AllMatches()) {
        if (!match->IsInProgress() || match->ActivePlayer != GameState::Player->Id()) {
            continue;
        }
        const std::optional<game::MatchGameState> state = GetGameState(match);
        // A match whose state is not at hand is accepted too, since nothing shows that a lesson or
        // an event holds it. An event id of 0 or less counts as no event.
        if (!state ||
            (!state->is_ftue_match() && state->high_score_event_id() <= 0 && state->total_score_event_id() <= 0)) {
            return id;
        }
    }
    return std::nullopt;
}

bool ZorbickGameManager::HasPlayerStartedMatch(const std::string& matchId) const {
    return GameState::Player->Record().player_turn_states().contains(matchId);
}

MatchPtr ZorbickGameManager::FindInterruptedFtueMatch() const {
    const game::ZorbickFtueMatchTuning* const tuning = GetNextFtueMatchTuning();
    // Until the script of the next lesson, solo or not, is complete, the answer is null even if a
    // match for that lesson is in progress.
    if (!tuning ||
        !GameState::Player->IsUXScriptComplete(tuning->is_solo() ? KnownETs::FtueSoloGame : KnownETs::FtueToviraGame)) {
        return nullptr;
    }
    const int index = GameState::Player->Record().ftue_matches_played();
    for (const auto& [id, match] : ServiceLocator::Matches->AllMatches()) {
        // A lesson's duel played to its end, and killed before its end was booked here, is booked as it opens: dealt
        // again, it would be paid and counted never. One given up for a fresh lesson was called off, and stays so.
        const bool isUnbooked = match->IsComplete() && !match->Conceded &&
                                !Contains(GameState::Player->Record().resolved_matches(), match->UniqueId);
        // A state is looked up only for a match that could qualify, so a finished one that was
        // conceded or already resolved drops out here.
        const auto state = match->IsInProgress() || isUnbooked ? GetGameState(match) : std::nullopt;
        // The number of lessons played serves as the index of the next one: after two, only a
        // match with index 2 fits, which keeps matches of earlier lessons out.
        if (state && state->is_ftue_match() && state->ftue_match_index() == index) {
            return match;
        }
    }
    return nullptr;
}

} // namespace glimmer
