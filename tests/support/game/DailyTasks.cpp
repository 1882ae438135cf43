/*
 * Moves the daily tasks and goals of a running game forward by reading the active player's record
 * and sending real commands. `WaitForDailyGroups` comes first, since the other functions use the
 * achievements manager or the groups it waits for. Finishing an achievement repeats two steps,
 * scoring up to a tier and claiming it.
 */
#include "support/game/DailyTasks.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/achievements/AchievementCommands.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "support/Stepping.h"

namespace glimmer::test {
namespace {

// A group without a state yet gives an empty list, just like one with nothing active.
std::vector<int> ActiveOf(int groupEtid) {
    const game::AchievementGroupState* state =
        FindOrNull(GameState::Player->Record().achievement_group_states(), groupEtid);
    return state ? std::vector<int>(state->active_achievement_etids().begin(), state->active_achievement_etids().end())
                 : std::vector<int>();
}

} // namespace

void WaitForDailyGroups() {
    const bool handedOut = RunUntil([] {
        // The manager may not exist at first, so that is tested before it is used. Both groups
        // must be filled.
        return ServiceLocator::Achievements && ServiceLocator::Achievements->IsEnabled() &&
               !ActiveOf(KnownETs::DailyTaskAchievementGroup).empty() &&
               !ActiveOf(KnownETs::AchievementGroupDaily).empty();
    });
    if (!handedOut) {
        throw std::runtime_error("The daily tasks were never handed out");
    }
}

std::vector<int> ActiveDailyTasks() {
    return ActiveOf(KnownETs::DailyTaskAchievementGroup);
}

int ActiveDailyGoal(int groupEtid) {
    const std::vector<int> active = ActiveOf(groupEtid);
    return active.empty() ? 0 : active.front();
}

void ReachTier(int achievementEtid) {
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const game::EntityTemplate& et = GameState::Player->RequireEntityTemplate(achievementEtid);
    const game::AchievementTierGoal* goal = achievements.GetCurrentTierGoal(et);
    // Only the difference is scored: a goal of 10 with a score of 4 sends 6. At 10 or more no
    // command is sent.
    const int missing =
        achievements.GetGoalScore(et, *goal) - AchievementsManager::GetAchievementState(achievementEtid).score();
    if (missing > 0) {
        Await(Enqueue(ScoreAchievementCommand::Create({.EntityTemplateId = achievementEtid, .Score = missing})));
    }
}

void FinishAchievement(int achievementEtid) {
    AchievementsManager& achievements = *ServiceLocator::Achievements;
    const game::EntityTemplate& et = GameState::Player->RequireEntityTemplate(achievementEtid);
    // Each pass claims one tier, which brings up the next goal. A refused claim throws, as the
    // loop would otherwise repeat without progress.
    while (!achievements.IsAchievementComplete(et)) {
        ReachTier(achievementEtid);
        if (!Await(achievements.ClaimAchievementTierRewards(achievementEtid))) {
            throw std::runtime_error("The tier was not claimed");
        }
    }
}

} // namespace glimmer::test
