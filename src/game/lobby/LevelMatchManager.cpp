/*
 * Decides whether the active player's running level match or duel can be resumed, and opens it.
 * The class holds no state: progress and running ids are read from the player's record, while
 * matches and their game states come from ZorbickGameManager. New matches are written back through
 * a queued command. Calls that take a kind check the experiment first and then hand the stored id
 * to the calls that take an id, which don't check it.
 */
#include "game/lobby/LevelMatchManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/match/MatchCommands.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

// The id may be empty; CanContinueMatchWithId turns that into false without a lookup.
const std::string& RunningMatchId(bool isLevelMatch) {
    const game::LevelMatchesState& state = LevelMatchManager::GetState();
    return isLevelMatch ? state.level_match_id() : state.duel_match_id();
}

} // namespace

const game::LevelMatchesState& LevelMatchManager::GetState() {
    return GameState::Player->Record().level_matches_state();
}

bool LevelMatchManager::IsUnlocked() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::LobbyVariantLevelMatches) > 0;
}

int LevelMatchManager::GetCurrentLevelMatch() {
    return GetState().current_level_match();
}

bool LevelMatchManager::IsDuelMatchUnlocked() {
    // The count is of matches won, so adding 1 gives the number of the next one: with an unlock
    // level of 5, the duel opens after 4 wins (4 + 1 >= 5).
    return GetCurrentLevelMatch() + 1 >=
           GameState::Player->Tuning().level_matches_lobby_variant_duel_match_unlock_level();
}

void LevelMatchManager::OnMatchCreated(const Match& match) const {
    if (!IsUnlocked()) {
        return;
    }
    // Without a game state there is nothing to save, and the stored id stays as it was.
    if (const auto state = ServiceLocator::ZorbickGameManager->GetGameState(match.UniqueId)) {
        WrapErrors(Enqueue(
            SaveLevelMatchNewMatchStartedCommand::Create({.MatchId = match.UniqueId, .MatchGameState = *state})));
    }
}

bool LevelMatchManager::CanContinueMatchWithId(const std::string& matchId) const {
    const MatchPtr match = matchId.empty() ? nullptr : ServiceLocator::ZorbickGameManager->GetMatch(matchId);
    if (!match || match->IsComplete()) {
        return false;
    }
    const auto state = ServiceLocator::ZorbickGameManager->GetGameState(match);
    return state && !state->is_ftue_match();
}

bool LevelMatchManager::CanContinueMatch(bool isLevelMatch) const {
    return IsUnlocked() && CanContinueMatchWithId(RunningMatchId(isLevelMatch));
}

Task<bool> LevelMatchManager::TryContinueMatch(std::string matchId, std::string source) const {
    if (!CanContinueMatchWithId(matchId)) {
        return CompletedTask(false);
    }
    // Resuming charges no energy. The check above keeps finished, unknown and first-time matches
    // from reaching PlayMatch.
    return ServiceLocator::ZorbickGameManager->PlayMatch(std::move(matchId), std::move(source), /*isNewMatch=*/false,
                                                         /*shouldSpendEnergy=*/false);
}

Task<bool> LevelMatchManager::TryContinueExistingMatch(bool isLevelMatch, std::string source) const {
    return IsUnlocked() ? TryContinueMatch(RunningMatchId(isLevelMatch), std::move(source)) : CompletedTask(false);
}

} // namespace glimmer
