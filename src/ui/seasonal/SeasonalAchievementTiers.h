#pragma once

#include "engine/core/Task.h"
#include "schema/templates.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// A season's ladder as the achievements manager reads it for the active player: what the widget and the dialogs draw.
class SeasonTiers {
public:
    explicit SeasonTiers(const game::EntityTemplate& season) : _season(season) {}

    int Count() const { return _season.components().achievement().tiers_size(); }
    /// The next tier to open; the count once all are open.
    int TierIndex() const;
    /// The progress since the last chest was opened.
    int Score() const;
    bool IsClaimable() const;
    /// The goal that applies to the player in that tier.
    const game::AchievementTierGoal& Goal(int tier) const;
    int GoalScore(const game::AchievementTierGoal& goal) const;

private:
    const game::EntityTemplate& _season;
};

/// Opens the chest of the season's current tier: the grants it paid, or none when it could not be opened.
Task<std::optional<std::vector<game::Grant>>> ClaimSeasonTier(int etid);

/// The chest's look: "wood", "silver" or "gold" by tier.
std::string SeasonalChestType(int tierIndex);
/// "×" and the amount of the goal's first reward that the player may have; empty when none applies.
std::string RewardAmountText(const game::AchievementTierGoal& goal);
/// Whether the season shows heaps of gems in place of chests.
bool ShowsGems();

} // namespace glimmer
