#include "ui/lobby/TabBadges.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/achievements/AchievementTiers.h"
#include "game/achievements/AchievementsManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/lobby/HostedTabs.h"

namespace glimmer::TabBadges {
namespace {

constexpr int GamesBeforeShopBadge = 4;

bool UsesTilesBadge(const Player& player) {
    return player.Record().has_cosmetics_state() && player.GetExperimentVariant(ExperimentNames::CosmeticMetaV2) == 0;
}

} // namespace

bool IsOlderThanADay(const Player& player, std::string_view timerName, DateTime now) {
    const std::optional<DateTime> timer = player.TryGetTimerDateTime(timerName);
    return timer && std::chrono::seconds(ToUnixSeconds(now) - ToUnixSeconds(*timer)) > std::chrono::days(1);
}

Task<> RenewTilesBadge() {
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    if (!UsesTilesBadge(player) || !IsOlderThanADay(player, "clear_tiles_badge", now)) {
        co_return;
    }
    if (const int currency = ServiceLocator::CollectionLevelManager->CanAffordAnyTile(player, now); currency >= 1) {
        co_await Enqueue(SetTilesBadgeCommand::Create({.TileCurrEtid = currency}));
    }
}

bool HasTilesBadge(const Player& player) {
    const auto& badges = player.Record().cosmetics_state().badges_active();
    return UsesTilesBadge(player) &&
           std::any_of(badges.begin(), badges.end(), [](const auto& badge) { return badge.second; });
}

bool HasShopBadge(const Player& player, DateTime now) {
    if (!Feature::IsUnlocked(KnownETs::FeatureCosmetics) || player.GetFlag(ShopTabContent::kShopBadgeClearFlag) != 0 ||
        player.Record().player_stats().games_played() < GamesBeforeShopBadge) {
        return false;
    }
    const game::CosmeticsState& cosmetics = player.Record().cosmetics_state();
    const std::chrono::seconds cooldown(GetTurnProgressChestComponent().shop_rv_chest().shop_rv_cooldown_seconds());
    return !cosmetics.has_last_shop_chest_rv() || ToDateTime(cosmetics.last_shop_chest_rv()) + cooldown <= now;
}

int AchievementsBadgeCount() {
    if (!ServiceLocator::Achievements || !ServiceLocator::Achievements->IsEnabled()) {
        return 0;
    }
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const std::vector<const game::EntityTemplate*> active = achievements.GetAllActiveAchievements();
    return static_cast<int>(std::ranges::count_if(active, [&](const game::EntityTemplate* et) {
        const bool isDaily = AchievementTiers::IsDailyGoal(*et) || AchievementTiers::IsDailyTask(*et);
        return achievements.IsAchievementTierClaimable(*et) || (isDaily && !achievements.HasAchievementBeenSeen(*et));
    }));
}

} // namespace glimmer::TabBadges
