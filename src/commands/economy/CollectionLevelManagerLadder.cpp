#include "commands/economy/CollectionLevelManager.h"

#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"CollectionLevelManager"};

constexpr int MinLadderHeight = 500;
constexpr int LevelsBuiltAhead = 100;
constexpr auto UnlockPatchFlag = "cosmetics_unlock_patch";

/// The levels that carry a reward: the listed ones, then evenly spaced ones up to the first that reaches `height`.
std::vector<int> RewardLevels(const game::CollectionLevelTuningComponent& tuning, int height) {
    std::vector<int> levels(tuning.initial_thresholds().begin(), tuning.initial_thresholds().end());
    const auto& spacings = tuning.dynamic_thresholds();
    auto spacing = spacings.begin();
    for (int level = levels.empty() ? 0 : levels.back(); level < height;) {
        if (spacing == spacings.end() || spacing->frequency() < 1) {
            Log.Error("The collection ladder has no spacing after level {}", level);
            break;
        }
        level += spacing->frequency();
        levels.push_back(level);
        if (spacing->cap() > 0 && level >= spacing->cap() && spacing + 1 != spacings.end()) {
            ++spacing;
        }
    }
    return levels;
}

bool IsSetUnlockLevel(const Player& player, const game::CollectionLevelTuningComponent& tuning, int level) {
    const auto& unlockLevels = player.GetExperimentVariant(ExperimentNames::CosmeticMetaV2) > 0
                                   ? tuning.sets_unlocked_by_collection_level_variant()
                                   : tuning.sets_unlocked_by_collection_level();
    const bool isTutorialUnlock = level == 1 && Contains(tuning.initial_thresholds(), level) &&
                                  player.GetExperimentVariant(ExperimentNames::TileMetaFtueV2) == 1;
    return isTutorialUnlock || unlockLevels.contains(level);
}

} // namespace

void CollectionLevelManager::BuildCollectionLevelUnlocks(const Player& player, DateTime now) {
    const int collectionLevel = player.GetResourceValue(KnownETs::ResourceCollectionLevel, now);
    const int height = std::max(WrappingAdd(collectionLevel, LevelsBuiltAhead), MinLadderHeight);
    int setsUnlocked = 0;
    int chests = 0;
    for (const int level : RewardLevels(CollectionLevelTuning(), height)) {
        const game::EntityTemplate* nextSet = ValueOr(_tileSetUnlockedByCounter, setsUnlocked + 1);
        if (nextSet && IsSetUnlockLevel(player, CollectionLevelTuning(), level)) {
            AddSetUnlockReward(level, ++setsUnlocked, *nextSet);
        } else if (const int cycleLength = CollectionLevelTuning().reward_cycle_size(); cycleLength > 0) {
            AddChestReward(level, chests++ % cycleLength);
        }
    }
}

void CollectionLevelManager::AddSetUnlockReward(int level, int counterValue, const game::EntityTemplate& tileSetEt) {
    game::CollectionLevelReward reward;
    reward.set_tile_set_unlock_etid(tileSetEt.entity_template_id());
    game::Grant& grant = *reward.mutable_grant();
    grant.set_grant_type(game::CounterGrant);
    grant.set_grant_subject(kCollectionSetUnlockCounter);
    grant.set_grant_amount(1);
    AddReward(level, std::move(reward));
    _numTileSetUnlockCounterByCollectionLevel[level] = counterValue;
}

void CollectionLevelManager::AddChestReward(int level, int cyclePosition) {
    const game::CollectionLevelReward& chest = CollectionLevelTuning().reward_cycle(cyclePosition);
    game::CollectionLevelReward reward;
    *reward.mutable_grant() = chest.grant();
    reward.set_chest_type(chest.chest_type());
    AddReward(level, std::move(reward));
}

void CollectionLevelManager::AddReward(int level, game::CollectionLevelReward reward) {
    reward.set_collection_level_threshold(level);
    _collectionLevelUnlocksByLevel[level] = reward;
    _collectionLevelUnlocks.push_back(std::move(reward));
}

void CollectionLevelManager::FixMissedCollectionSetUnlocks(Player& player, DateTime gameTime) const {
    if (player.GetExperimentVariant(ExperimentNames::CosmeticsCounterFix) != 1 ||
        player.GetFlag(UnlockPatchFlag) == 1) {
        return;
    }
    const int collectionLevel = player.GetResourceValue(KnownETs::ResourceCollectionLevel, gameTime);
    int earned = 0;
    for (const auto& [level, reward] : _collectionLevelUnlocksByLevel) {
        if (level >= 1 && level <= collectionLevel && reward.tile_set_unlock_etid() > 0) {
            ++earned;
        }
    }
    if (player.GetCounterValue(kCollectionSetUnlockCounter) < earned) {
        player.SetCounter(kCollectionSetUnlockCounter, earned);
    }
    (*player.Record().mutable_flags())[UnlockPatchFlag] = 1;
}

} // namespace glimmer
