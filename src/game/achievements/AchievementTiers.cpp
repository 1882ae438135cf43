/*
 * Works out which goal applies to each tier of an achievement, what score it needs and how far a
 * player's state has come. Goal lookup runs from GetValidTierGoalIndex through GetValidTierGoal to
 * the score functions, which compare the state's score with goals adjusted by GetGoalScore. The
 * template supplies tiers and goals, and the player's record holds the state. Only
 * GetOrCreateState, ResetState and LockInTierGoal change a state; the others read it. Tier indexes
 * count from 0, and a tier index equal to the number of tiers means complete.
 */
#include "game/achievements/AchievementTiers.h"

#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer::AchievementTiers {
namespace {

constexpr Logger Log{"AchievementsManager"};

/// Under which the player keeps the engagement factor of a daily achievement without a modifier of its own.
constexpr auto DefaultEngagementKey = "ach";

std::string NameOf(const Player& player, const game::EntityTemplate& et) {
    return player.Templates().GetEntityTemplateName(et.entity_template_id());
}

const game::AchievementState& DefaultState() {
    // Static, so that StateOrDefault can return a reference that stays valid. It is shared between
    // callers and belongs to no player's record.
    static const game::AchievementState state;
    return state;
}

} // namespace

const game::AchievementComponent& ComponentOf(const game::EntityTemplate& achievementEt) {
    return achievementEt.components().achievement();
}

bool IsSeasonal(const game::EntityTemplate& achievementEt) {
    return achievementEt.components().has_seasonal_achievement();
}

// Daily tasks and daily goals exclude each other: both need a group and no seasonal component, and
// the tag decides between them. An achievement with group id 0 is neither.
bool IsDailyTask(const game::EntityTemplate& achievementEt) {
    return !IsSeasonal(achievementEt) && ComponentOf(achievementEt).achievement_group_etid() != 0 &&
           HasTag(achievementEt, game::EntityTag::DailyTask);
}

bool IsDailyGoal(const game::EntityTemplate& achievementEt) {
    return !IsSeasonal(achievementEt) && ComponentOf(achievementEt).achievement_group_etid() != 0 &&
           !HasTag(achievementEt, game::EntityTag::DailyTask);
}

const game::AchievementState* FindState(const Player& player, int achievementEtid) {
    return FindOrNull(player.Record().achievement_states(), achievementEtid);
}

// Reading a missing state this way adds nothing to the record; GetOrCreateState does.
const game::AchievementState& StateOrDefault(const Player& player, int achievementEtid) {
    const game::AchievementState* state = FindState(player, achievementEtid);
    return state ? *state : DefaultState();
}

game::AchievementState& GetOrCreateState(Player& player, int achievementEtid, DateTime now) {
    auto& states = *player.Record().mutable_achievement_states();
    if (const auto found = states.find(achievementEtid); found != states.end()) {
        return found->second;
    }
    game::AchievementState& state = states[achievementEtid];
    // Tier 0 is a real index, so a new state needs -1 here to name no tier.
    state.set_notif_tier_index(-1);
    *state.mutable_created_at() = ToTimestamp(now);
    return state;
}

// Puts progress back to the first tier but leaves the creation time as it is. Dropping the locked
// goals lets the next lookup choose by the player's requirements again.
void ResetState(game::AchievementState& state) {
    state.set_score(0);
    state.set_tier_index(0);
    state.set_last_claimed_tier_index(-1);
    state.set_next_claimable_tier_index(-1);
    state.set_notif_tier_index(-1);
    state.clear_locked_in_tier_goals();
}

// Gives -1 for a tier out of range, a tier without goals, or one where no goal's requirements are
// met. GetValidTierGoal tells these apart.
int GetValidTierGoalIndex(const Player& player, const game::EntityTemplate& achievementEt,
                          const game::AchievementState& state, int tierIndex, DateTime now) {
    const auto& tiers = ComponentOf(achievementEt).tiers();
    if (tierIndex < 0 || tierIndex >= tiers.size()) {
        return -1;
    }
    const auto& goals = tiers[tierIndex].goals();
    // The lock comes before the requirements, so a goal once fixed stays the same when the
    // player's situation changes. A stored index past the end of the list is ignored: with 3
    // goals, a stored 3 leads to a new search.
    if (const int* locked = FindOrNull(state.locked_in_tier_goals(), tierIndex); locked && *locked < goals.size()) {
        return *locked;
    }
    if (goals.empty()) {
        Log.Error("There are no goals set for tier {} in {}", tierIndex, NameOf(player, achievementEt));
        return -1;
    }
    // The first match wins, so the order of goals in the content is their priority.
    for (int index = 0; index < goals.size(); ++index) {
        if (RequirementManager::CheckRequirements(goals[index].requirements(), player, now)) {
            return index;
        }
    }
    Log.Error("Could not find a goal for tier {} in {}, returning first one", tierIndex, NameOf(player, achievementEt));
    return -1;
}

// Falls back to the first goal when the index is -1, so null means a tier out of range or one
// without goals. The pointer leads into the template, which must outlive it.
const game::AchievementTierGoal* GetValidTierGoal(const Player& player, const game::EntityTemplate& achievementEt,
                                                  const game::AchievementState& state, int tierIndex, DateTime now) {
    const auto& tiers = ComponentOf(achievementEt).tiers();
    if (tierIndex < 0 || tierIndex >= tiers.size()) {
        return nullptr;
    }
    const int index = GetValidTierGoalIndex(player, achievementEt, state, tierIndex, now);
    const auto& goals = tiers[tierIndex].goals();
    return goals.empty() ? nullptr : &goals[index < 0 ? 0 : index];
}

const game::AchievementTierGoal* GetCurrentTierGoal(const Player& player, const game::EntityTemplate& achievementEt,
                                                    const game::AchievementState& state, DateTime now) {
    const int count = ComponentOf(achievementEt).tiers_size();
    // A completed achievement, whose index is one past the end, shows its last tier. Without tiers
    // the index becomes -1 and the result is null.
    return GetValidTierGoal(player, achievementEt, state, std::min(state.tier_index(), count - 1), now);
}

void LockInTierGoal(const Player& player, const game::EntityTemplate& achievementEt, game::AchievementState& state,
                    DateTime now) {
    const game::AchievementComponent& achievement = ComponentOf(achievementEt);
    if (!achievement.lock_tier_goals()) {
        return;
    }
    // Locks the tier after the highest claimable one: -1 locks tier 0, and 1 locks tier 2.
    const int tier = state.next_claimable_tier_index() + 1;
    // The right side of the assignment is evaluated first, as C++17 guarantees. Otherwise the
    // lookup would find the entry just inserted with 0 and take it for a lock. A tier already
    // locked to a valid goal keeps it.
    if (tier >= 0 && tier < achievement.tiers_size()) {
        (*state.mutable_locked_in_tier_goals())[tier] = GetValidTierGoalIndex(player, achievementEt, state, tier, now);
    }
}

int GetGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                 const game::AchievementTierGoal& goal) {
    // Only daily achievements are scaled by engagement. Comparisons with a state's score must use
    // this result, not the goal's raw score, or the thresholds would disagree.
    if (!IsDailyGoal(achievementEt) && !IsDailyTask(achievementEt)) {
        return goal.score();
    }
    const auto& components = achievementEt.components();
    const std::string key = components.has_engagement_mod() ? components.engagement_mod().key() : DefaultEngagementKey;
    return player.GetValueModifiedByEngagement(goal.score(), achievementEt.entity_template_id(), key);
}

int GetTierGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                     const game::AchievementState& state, int tierIndex, DateTime now) {
    const game::AchievementTierGoal* goal = GetValidTierGoal(player, achievementEt, state, tierIndex, now);
    return goal ? GetGoalScore(player, achievementEt, *goal) : 0;
}

int GetMaxGoalScore(const Player& player, const game::EntityTemplate& achievementEt,
                    const game::AchievementState& state, DateTime now) {
    const game::AchievementComponent& achievement = ComponentOf(achievementEt);
    const int count = achievement.tiers_size();
    // With tier_reset each tier needs its own score, so the total is a sum; otherwise the last
    // tier's goal is the total. Goals of 10, 20 and 30 give 60 with it and 30 without.
    if (!achievement.tier_reset()) {
        return count == 0 ? 0 : GetTierGoalScore(player, achievementEt, state, count - 1, now);
    }
    int sum = 0;
    for (int tier = 0; tier < count; ++tier) {
        sum += GetTierGoalScore(player, achievementEt, state, tier, now);
    }
    return sum;
}

// Walks up from the current tier until the score falls short, so one large gain can make several
// tiers claimable. A result of one below the current tier means that none is reached yet.
int GetMaxClaimableTierIndex(const Player& player, const game::EntityTemplate& achievementEt,
                             const game::AchievementState& state, DateTime now) {
    const game::AchievementComponent& achievement = ComponentOf(achievementEt);
    int sum = 0;
    for (int tier = std::max(state.tier_index(), 0); tier < achievement.tiers_size(); ++tier) {
        const game::AchievementTierGoal* goal = GetValidTierGoal(player, achievementEt, state, tier, now);
        if (!goal) {
            return tier - 1; // a tier without goals can never be reached
        }
        const int goalScore = GetGoalScore(player, achievementEt, *goal);
        // With goals 10, 20 and 30, current tier 0 and score 35, tier_reset gives thresholds 10,
        // 30 and 60 and so tier 1; without it they are 10, 20 and 30 and the result is tier 2. The
        // sum begins at the current tier, so earlier tiers' goals are not counted.
        const int threshold = achievement.tier_reset() ? sum + goalScore : goalScore;
        if (state.score() < threshold) {
            return tier - 1;
        }
        if (achievement.tier_reset()) {
            sum += goalScore;
        }
    }
    return achievement.tiers_size() - 1;
}

// A template without tiers counts as complete from index 0 on.
bool IsComplete(const game::EntityTemplate& achievementEt, const game::AchievementState& state) {
    return state.tier_index() >= ComponentOf(achievementEt).tiers_size();
}

bool IsTierClaimable(const Player& player, const game::EntityTemplate& achievementEt,
                     const game::AchievementState& state, DateTime now) {
    // Needed because GetCurrentTierGoal clamps to the last tier, which would otherwise look
    // claimable again after completion.
    if (IsComplete(achievementEt, state)) {
        return false;
    }
    const game::AchievementTierGoal* goal = GetCurrentTierGoal(player, achievementEt, state, now);
    return goal && state.score() >= GetGoalScore(player, achievementEt, *goal);
}

} // namespace glimmer::AchievementTiers
