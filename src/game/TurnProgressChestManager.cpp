#include "game/TurnProgressChestManager.h"

#include "app/Feature.h"
#include "app/ServiceLocator.h"
#include "app/localization/Loc.h"
#include "app/services/LocalNotifManager.h"
#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"

namespace glimmer {
namespace {

/// Null while the player has not played a turn today.
const game::TurnProgressChestState* TodaysState(const Player& player, DateTime nowLocal) {
    const bool isCurrent = player.Record().has_turn_progress_chest_state() &&
                           !TurnProgressChestManager::IsStateProgressExpired(player, nowLocal);
    return isCurrent ? &player.Record().turn_progress_chest_state() : nullptr;
}

} // namespace

bool TurnProgressChestManager::IsFeatureUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest);
}

int TurnProgressChestManager::GetCurrentDailyIndex(DateTime nowLocal) {
    return (nowLocal - MatchPlayerTurnEndCommand::TURN_PROGRESS_CHEST_START_DATE).Days();
}

bool TurnProgressChestManager::IsStateProgressExpired(const Player& player, DateTime nowLocal) {
    return player.Record().has_turn_progress_chest_state() &&
           player.Record().turn_progress_chest_state().current_day_index() != GetCurrentDailyIndex(nowLocal);
}

bool TurnProgressChestManager::IsStateCapped(const Player& player, DateTime nowLocal) {
    const game::TurnProgressChestState* state = TodaysState(player, nowLocal);
    return state && state->current_chest_index() + 1 >= GetTurnProgressChestComponent().tuning_size() &&
           !state->current_rewards().empty();
}

} // namespace glimmer
