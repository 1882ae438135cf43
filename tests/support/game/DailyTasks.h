#pragma once

#include <vector>

// Brings the achievements of a running game to where a test of their views begins.
namespace glimmer::test {

/// Runs until the achievements are ready and the day's tasks and goals are handed out. Throws if they never are.
void WaitForDailyGroups();
/// The day's tasks, in the order of the set.
std::vector<int> ActiveDailyTasks();
/// The achievement of a daily goal group that is out, or 0.
int ActiveDailyGoal(int groupEtid);
/// Scores the achievement up to its current tier's goal, so that the tier can be claimed.
void ReachTier(int achievementEtid);
/// Reaches and claims every tier that is left.
void FinishAchievement(int achievementEtid);

} // namespace glimmer::test
