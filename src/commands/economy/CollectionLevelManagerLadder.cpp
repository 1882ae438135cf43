/*
 * Builds the ladder of collection level rewards for the player and answers questions about its
 * rungs. The start stores the ladder as a list, as a map by level and as a map of unlock counts;
 * queries at or below its top rung read those, and queries above it go back to the content. The
 * repair of the set unlock counter reads the stored map, so the ladder has to be built before it
 * runs.
 */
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

constexpr int MinLadderHeight = 500;
constexpr int LevelsBuiltAhead = 100;
constexpr auto UnlockPatchFlag = "cosmetics_unlock_patch";

// Level 300 gives 500 and level 450 gives 550. A sum that wraps to a negative number still gives
// the minimum.
int LadderHeight(int collectionLevel) {
    return std::max(WrappingAdd(collectionLevel, LevelsBuiltAhead), MinLadderHeight);
}

} // namespace

void CollectionLevelManager::BuildCollectionLevelUnlocks(const Player& player, DateTime now) {
    const int collectionLevel = player.GetResourceValue(KnownETs::ResourceCollectionLevel, now);
    CollectionLadder::Ladder ladder = CollectionLadder::Build(player, LadderHeight(collectionLevel));
    // The map is filled with copies before the list is moved away below; the other way round it
    // would stay empty. Of two rewards at one level, the later wins.
    for (const game::CollectionLevelReward& reward : ladder.Rewards) {
        _collectionLevelUnlocksByLevel[reward.collection_level_threshold()] = reward;
    }
    _collectionLevelUnlocks = std::move(ladder.Rewards);
    _numTileSetUnlockCounterByCollectionLevel = std::move(ladder.UnlockCounterByLevel);
}

std::optional<game::CollectionLevelReward> CollectionLevelManager::RewardAt(const Player& player, int level) const {
    // The last reward is taken for the highest, so the list must be in ascending order of level.
    // The test for an empty ladder comes first because `back` needs an element.
    if (_collectionLevelUnlocks.empty() || level <= _collectionLevelUnlocks.back().collection_level_threshold()) {
        const game::CollectionLevelReward* reward = FindOrNull(_collectionLevelUnlocksByLevel, level);
        return reward ? std::optional(*reward) : std::nullopt;
    }
    return CollectionLadder::RewardAt(player, level);
}

std::vector<game::CollectionLevelReward> CollectionLevelManager::CollectionLevelUnlocksReaching(const Player& player,
                                                                                                int level) const {
    if (_collectionLevelUnlocks.empty() || level <= _collectionLevelUnlocks.back().collection_level_threshold()) {
        return _collectionLevelUnlocks;
    }
    return CollectionLadder::Build(player, LadderHeight(level)).Rewards;
}

void CollectionLevelManager::FixMissedCollectionSetUnlocks(Player& player, DateTime gameTime) const {
    // Leaving here does not set the flag, so a player who joins the variant later still gets the
    // repair.
    if (player.GetExperimentVariant(ExperimentNames::CosmeticsCounterFix) != 1 ||
        player.GetFlag(UnlockPatchFlag) == 1) {
        return;
    }
    const int collectionLevel = player.GetResourceValue(KnownETs::ResourceCollectionLevel, gameTime);
    int earned = 0;
    for (const auto& [level, reward] : _collectionLevelUnlocksByLevel) {
        // With sets at levels 5, 12 and 30, a collection level of 20 has earned 2.
        if (level >= 1 && level <= collectionLevel && reward.tile_set_unlock_etid() > 0) {
            ++earned;
        }
    }
    // The counter is only raised: one that already stands higher than the earned count keeps its
    // value. The flag is set in either case.
    if (player.GetCounterValue(kCollectionSetUnlockCounter) < earned) {
        player.SetCounter(kCollectionSetUnlockCounter, earned);
    }
    (*player.Record().mutable_flags())[UnlockPatchFlag] = 1;
}

} // namespace glimmer
