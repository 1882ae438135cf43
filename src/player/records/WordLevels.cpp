/*
 * Finds a level's saved state within a stage, and works out what a daily puzzle result still
 * earns.
 */
#include "player/records/WordLevels.h"

#include "content/KnownETs.h"
#include "player/Player.h"

namespace glimmer {

game::WordLevelPersistentState* GetLevelState(game::WordStagePersistentState& stage, int entityTemplateId) {
    for (game::WordLevelPersistentState& level : *stage.mutable_levels()) {
        if (level.level_entity_template_id() == entityTemplateId) {
            return &level;
        }
    }
    return nullptr;
}

std::optional<game::Grant> GetDailyPuzzleReward(const Player& player, int starsAwarded) {
    if (!player.Record().has_daily_puzzle() || starsAwarded < 1) {
        return std::nullopt;
    }
    const game::DailyPuzzleState& puzzle = player.Record().daily_puzzle();
    const std::array rewarded{puzzle.one_star_rewarded(), puzzle.two_star_rewarded(), puzzle.three_star_rewarded()};
    const auto& grantsByStar = player.Tuning().daily_puzzle_grants();
    // The smallest of the three counts keeps both lookups below in range: 3 stars with only 2
    // configured grants pay for the first two at most.
    const int stars = std::min({starsAwarded, static_cast<int>(rewarded.size()), grantsByStar.size()});

    game::Grant reward;
    reward.set_grant_type(game::ResourceGrant);
    reward.set_grant_subject_id(KnownETs::Coins);
    for (int star = 0; star < stars; ++star) {
        if (!rewarded[static_cast<std::size_t>(star)]) {
            // With grants of 10, 20 and 30, three stars awarded and the first already rewarded,
            // the amount is 20 + 30 = 50. If all were rewarded, the grant is still returned, with
            // amount 0.
            reward.set_grant_amount(reward.grant_amount() + grantsByStar[star].grant_amount());
        }
    }
    return reward;
}

} // namespace glimmer
