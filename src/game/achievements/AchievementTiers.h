#pragma once

#include "common/DateTime.h"
#include "schema/meta_state.pb.h"
#include "schema/templates.pb.h"

namespace glimmer {

class Player;

/// How an achievement's tiers read against a player's progress: which goal of a tier applies, what it needs, which
/// tiers are reached and what is claimable. The commands and `AchievementsManager` share these rules; the manager adds
/// its readiness on top.
namespace AchievementTiers {

const game::AchievementComponent& ComponentOf(const game::EntityTemplate& achievementEt);

bool IsSeasonal(const game::EntityTemplate& achievementEt);
/// A member of a group with the daily-task tag.
bool IsDailyTask(const game::EntityTemplate& achievementEt);
/// A member of a group without that tag.
bool IsDailyGoal(const game::EntityTemplate& achievementEt);

/// The player's state, or null when there is none.
const game::AchievementState* FindState(const Player& player, int achievementEtid);
/// The player's state, or one of all defaults that is stored nowhere.
const game::AchievementState& StateOrDefault(const Player& player, int achievementEtid);
/// The player's state, created when missing: no notification seen, made at `now`, the time of the command that makes
/// it.
game::AchievementState& GetOrCreateState(Player& player, int achievementEtid, DateTime now);
/// Back to the start: no score, tier 0, nothing claimed or announced, no goals locked in.
void ResetState(game::AchievementState& state);

/// The goal that applies to the player in the tier: a locked-in one, else the first whose requirements pass. -1 when
/// none passes (read as the first goal) or the tier has no goals; both are logged.
int GetValidTierGoalIndex(const Player& player, const game::EntityTemplate& achievementEt,
                          const game::AchievementState& state, int tierIndex, DateTime now);
/// Null for a tier that has no goals or does not exist.
const game::AchievementTierGoal* GetValidTierGoal(const Player& player, const game::EntityTemplate& achievementEt,
                                                  const game::AchievementState& state, int tierIndex, DateTime now);
/// The goal of the tier being worked on, or of the last tier once all are claimed.
const game::AchievementTierGoal* GetCurrentTierGoal(const Player& player, const game::EntityTemplate& achievementEt,
                                                    const game::AchievementState& state, DateTime now);
/// Keeps the goal that applies now for the next tier, for achievements that lock their goals in.
void LockInTierGoal(const Player& player, const game::EntityTemplate& achievementEt, game::AchievementState& state,
                    DateTime now);

/// The score that the goal needs: daily goals and tasks scale it by the player's engagement.
int GetGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                 const game::AchievementTierGoal& goal);
/// The goal score of a tier as the player reads it; 0 for a tier without goals.
int GetTierGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                     const game::AchievementState& state, int tierIndex, DateTime now);
/// The most the score can usefully reach: the sum of all tiers with `tier_reset`, else the last tier's goal score.
int GetMaxGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                    const game::AchievementState& state, DateTime now);
/// The last tier whose need the score meets, from the tier being worked on; `tier_index` - 1 when none.
int GetMaxClaimableTierIndex(const Player& player, const game::EntityTemplate& achievementEt,
                             const game::AchievementState& state, DateTime now);
bool IsComplete(const game::EntityTemplate& achievementEt, const game::AchievementState& state);
bool IsTierClaimable(const Player& player, const game::EntityTemplate& achievementEt,
                     const game::AchievementState& state, DateTime now);

} // namespace AchievementTiers
} // namespace glimmer
