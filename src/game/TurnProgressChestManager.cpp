/*
 * Works out how far the local day's chain of chests has been filled and schedules reminders about
 * it. Progress is read from the player's record, which nothing here changes, and counts only while
 * its stored day index is today's. The capped check and the scheduler share that view through one
 * helper, which gives null when today has no progress. Chests are reached by index, so the content
 * must hold at least one; the scheduler checks this first.
 */
#include "game/TurnProgressChestManager.h"

#include "base/Feature.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr int EveningReminderHour = 20;
constexpr int MorningReminderHour = 9;
constexpr int MorningReminderSpreadMinutes = 30;
constexpr int MorningReminderDays = 7;

/// Null while the player has not played a turn today.
const game::TurnProgressChestState* TodaysState(const Player& player, DateTime nowLocal) {
    // Both halves are needed: a player without any state counts as not expired, so the expiry
    // check alone would let a missing state through.
    const bool isCurrent = player.Record().has_turn_progress_chest_state() &&
                           !TurnProgressChestManager::IsStateProgressExpired(player, nowLocal);
    return isCurrent ? &player.Record().turn_progress_chest_state() : nullptr;
}

int PointsToNextChest(const game::TurnProgressChestState* state, const game::TurnProgressChestComponent& chests) {
    if (!state) {
        return At(chests.tuning(), 0).goal();
    }
    // Measured against the threshold stored with the state, not the content's present goal: 70 of
    // 100 leaves 30.
    if (state->current_progress() < state->current_threshold()) {
        return state->current_threshold() - state->current_progress();
    }
    // The chest is full, so the whole goal of the next one is missing. With three chests, index 0
    // leads to 1, while index 2 stays at 2.
    return At(chests.tuning(), std::min(state->current_chest_index() + 1, chests.tuning_size() - 1)).goal();
}

void Schedule(DateTime localTime, const std::string& body) {
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(localTime.ToUniversalTime(), {.Body = body});
}

} // namespace

bool TurnProgressChestManager::IsFeatureUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest);
}

bool TurnProgressChestManager::HasChestsToFill() {
    const game::TurnProgressChestComponent* chests = IsFeatureUnlocked() ? FindTurnProgressChestComponent() : nullptr;
    return chests && !chests->tuning().empty();
}

const game::TurnProgressChestTuning& TurnProgressChestManager::CurrentChest(const game::TurnProgressChestState& state) {
    const auto& chests = GetTurnProgressChestComponent().tuning();
    // Index 4 in content cut to three chests gives the chest at 2.
    return At(chests, std::min(state.current_chest_index(), chests.size() - 1));
}

int TurnProgressChestManager::GetCurrentDailyIndex(DateTime nowLocal) {
    return (nowLocal - MatchPlayerTurnEndCommand::TURN_PROGRESS_CHEST_START_DATE).Days();
}

bool TurnProgressChestManager::IsStateProgressExpired(const Player& player, DateTime nowLocal) {
    // A later stored day counts as expired too, as after the device's clock was set back.
    return player.Record().has_turn_progress_chest_state() &&
           player.Record().turn_progress_chest_state().current_day_index() != GetCurrentDailyIndex(nowLocal);
}

bool TurnProgressChestManager::IsStateCapped(const Player& player, DateTime nowLocal) {
    const game::TurnProgressChestState* state = TodaysState(player, nowLocal);
    // The last index also holds while that chest is still filling, so there must be rewards as
    // well. The >= keeps this working when the content now has fewer chests than the stored index.
    return state && state->current_chest_index() + 1 >= GetTurnProgressChestComponent().tuning_size() &&
           !state->current_rewards().empty();
}

void TurnProgressChestManager::ScheduleLocalNotifications(const Player& player, DateTime nowLocal) const {
    if (!HasChestsToFill()) {
        return;
    }
    const game::TurnProgressChestComponent& chests = GetTurnProgressChestComponent();
    const DateTime today = nowLocal.Date();

    const DateTime evening = today.AddHours(EveningReminderHour);
    if (evening > nowLocal && !IsStateCapped(player, nowLocal)) {
        const int missing = PointsToNextChest(TodaysState(player, nowLocal), chests);
        Schedule(evening, Loc::Count(LocalizationSheet::Notifications, "turn_progress_chest_expiry", missing,
                                     {{"num", FormatGrouped(missing)}}));
    }

    // The minutes are drawn once, so all seven mornings share them. Days count from 1, so the
    // first reminder is tomorrow's, whatever the hour is now.
    const DateTime morning =
        today.AddHours(MorningReminderHour).AddMinutes(Random::Shared().Next(MorningReminderSpreadMinutes + 1));
    const int firstGoal = At(chests.tuning(), 0).goal();
    const std::string newChests = Loc::Count(LocalizationSheet::Notifications, "turn_progress_chest_new", firstGoal,
                                             {{"num", FormatGrouped(firstGoal)}});
    for (int day = 1; day <= MorningReminderDays; ++day) {
        Schedule(morning.AddDays(day), newChests);
    }
}

} // namespace glimmer
