/*
 * Collects the grants of a loot table that match a type and subject, descending from rolls to
 * outcomes to grants and dropping a whole branch when its holder is not visible and unlocked.
 * Weights and roll counts play no part.
 */
#include "content/rewards/LootTables.h"

#include "content/requirements/RequirementManager.h"

#include <ranges>

namespace glimmer {

std::vector<const game::Grant*> GetPossibleGrants(const game::LootTableComponent& table, game::GrantType type,
                                                  int subjectId) {
    const auto eligible = std::views::filter(
        [](const auto& holder) { return RequirementManager::CheckVisibleAndUnlocked(holder).Successful; });
    const auto isWanted = [&](const game::Grant& grant) {
        return RequirementManager::CheckRequirements(grant.requirements()) && grant.grant_type() == type &&
               (subjectId == 0 || grant.grant_subject_id() == subjectId);
    };

    std::vector<const game::Grant*> possible;
    for (const game::LootTableRoll& roll : table.rolls() | eligible) {
        for (const game::LootTableOutcome& outcome : roll.outcomes() | eligible) {
            for (const game::Grant& grant : outcome.grants() | std::views::filter(isWanted)) {
                // The pointers lead into `table`, which must outlive the result and stay
                // unmodified while it is used.
                possible.push_back(&grant);
            }
        }
    }
    return possible;
}

} // namespace glimmer
