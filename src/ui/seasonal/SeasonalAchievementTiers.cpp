/*
 * Answers questions about a season's tiers by asking the achievements manager at each call.
 * Nothing is cached, so the same object gives new values once a chest has been opened.
 */
#include "ui/seasonal/SeasonalAchievementTiers.h"

#include "base/ServiceLocator.h"
#include "game/achievements/AchievementsManager.h"

namespace glimmer {

int SeasonTiers::TierIndex() const {
    return AchievementsManager::GetAchievementState(_season.entity_template_id()).tier_index();
}

int SeasonTiers::Score() const {
    return AchievementsManager::GetAchievementState(_season.entity_template_id()).score();
}

bool SeasonTiers::IsClaimable() const {
    return ServiceLocator::Achievements->IsAchievementTierClaimable(_season);
}

// Falls back to an empty goal when the manager has no valid one for the tier, so callers need no
// null check; it has no rewards, and RewardAmountText is empty for it.
const game::AchievementTierGoal& SeasonTiers::Goal(int tier) const {
    const game::AchievementTierGoal* goal = ServiceLocator::Achievements->GetValidTierGoal(_season, tier);
    return goal ? *goal : game::AchievementTierGoal::default_instance();
}

int SeasonTiers::GoalScore(const game::AchievementTierGoal& goal) const {
    return ServiceLocator::Achievements->GetGoalScore(_season, goal);
}

Task<std::optional<std::vector<game::Grant>>> ClaimSeasonTier(int etid) {
    return ServiceLocator::Achievements->ClaimAchievementTierRewards(etid);
}

} // namespace glimmer
