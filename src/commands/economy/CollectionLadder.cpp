/*
 * Works out the reward ladder of the collection level from the content and the player's
 * experiments, and stores nothing. `Build` first lists the levels that carry a reward, then walks
 * them from the start, giving each either the next tile set or the next chest of a repeating
 * cycle. What a rung pays depends on the rungs before it, so `RewardAt` builds the whole ladder up
 * to its level instead of computing one rung alone.
 */
#include "commands/economy/CollectionLadder.h"

#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"CollectionLevelManager"};

/// The levels that carry a reward: the listed ones, then evenly spaced ones up to the first that reaches `height`.
std::vector<int> RewardLevels(const game::CollectionLevelTuningComponent& tuning, int height) {
    std::vector<int> levels(tuning.initial_thresholds().begin(), tuning.initial_thresholds().end());
    const auto& spacings = tuning.dynamic_thresholds();
    auto spacing = spacings.begin();
    // With listed levels 1, 3, 5, spacings of 5 (cap 20) and then 10, and a height of 32, this
    // adds 10, 15, 20, 30 and 40. The listed levels are kept even above the height: a height of 4
    // still gives 1, 3, 5.
    for (int level = levels.empty() ? 0 : levels.back(); level < height;) {
        // A frequency below 1 would never raise the level and the loop would not end, so the
        // ladder stops here with the levels found so far.
        if (spacing == spacings.end() || spacing->frequency() < 1) {
            Log.Error("The collection ladder has no spacing after level {}", level);
            break;
        }
        level += spacing->frequency();
        levels.push_back(level);
        // The cap is tested after the step, so a level may overshoot it: steps of 5 from 5 with a
        // cap of 12 go to 10 and 15 before the spacing changes. A cap of zero or less never ends a
        // spacing, and the last spacing goes on past its cap.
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
    // Level 1 opens a set in this experiment even if the unlock table omits it, but only if it is
    // a listed level. The variant must be exactly 1 here, while any positive variant selects the
    // other table above.
    const bool isTutorialUnlock = level == 1 && Contains(tuning.initial_thresholds(), level) &&
                                  player.GetExperimentVariant(ExperimentNames::TileMetaFtueV2) == 1;
    return isTutorialUnlock || unlockLevels.contains(level);
}

/// The value of the unlock counter that opens the set, if it is the ladder that opens it.
std::optional<int> RequiredUnlockCount(const Player& player, const game::TileSetComponent& tileSet) {
    for (const game::Requirement& requirement : TileSetRequirements(player, tileSet).unlock()) {
        if (requirement.requirement_type() == game::CounterRequirement &&
            requirement.check_subject() == CollectionLadder::SetUnlockCounter) {
            // The first matching requirement decides; later ones are not looked at.
            return requirement.check_amount();
        }
    }
    return std::nullopt;
}

/// The ordinary sets that the ladder opens, by the value of the unlock counter that opens each.
std::map<int, const game::EntityTemplate*> SetsByUnlockCount(const Player& player) {
    std::map<int, const game::EntityTemplate*> sets;
    for (const game::EntityTemplate* tileSetEt : player.GetEntityTemplatesByTag(game::EntityTag::TileSet)) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
        if (tileSet.is_premium_set()) {
            continue;
        }
        if (const std::optional<int> count = RequiredUnlockCount(player, tileSet)) {
            // If two sets ask for the same count, the one that comes later in the tag list takes
            // the place of the earlier.
            sets[*count] = tileSetEt;
        }
    }
    return sets;
}

game::CollectionLevelReward SetUnlockReward(const game::EntityTemplate& tileSetEt) {
    game::CollectionLevelReward reward;
    reward.set_tile_set_unlock_etid(tileSetEt.entity_template_id());
    game::Grant& grant = *reward.mutable_grant();
    // The grant raises the counter that the set's own requirement checks. The template id above
    // only tells which set the rung stands for.
    grant.set_grant_type(game::CounterGrant);
    grant.set_grant_subject(CollectionLadder::SetUnlockCounter);
    grant.set_grant_amount(1);
    return reward;
}

game::CollectionLevelReward ChestReward(const game::CollectionLevelTuningComponent& tuning, int cyclePosition) {
    const game::CollectionLevelReward& chest = tuning.reward_cycle(cyclePosition);
    game::CollectionLevelReward reward;
    *reward.mutable_grant() = chest.grant();
    // Only the grant and the chest type are taken from the cycle entry; `Build` fills in the
    // level.
    reward.set_chest_type(chest.chest_type());
    return reward;
}

} // namespace

const game::CollectionLevelTuningComponent& CollectionLadder::Tuning(const Player& player) {
    const game::EntityTemplate* tuning = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
    return tuning && tuning->components().has_collection_level_tuning()
               ? tuning->components().collection_level_tuning()
               : game::CollectionLevelTuningComponent::default_instance();
}

CollectionLadder::Ladder CollectionLadder::Build(const Player& player, int height) {
    Ladder ladder;
    const game::EntityTemplate* tuningEt = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
    if (!tuningEt || !tuningEt->components().has_collection_level_tuning()) {
        return ladder;
    }
    const game::CollectionLevelTuningComponent& tuning = tuningEt->components().collection_level_tuning();
    const std::map<int, const game::EntityTemplate*> sets = SetsByUnlockCount(player);
    int setsUnlocked = 0;
    int chests = 0;
    for (const int level : RewardLevels(tuning, height)) {
        game::CollectionLevelReward reward;
        // Sets open strictly in counter order. With sets at counts 1, 2 and 4, the search for 3
        // finds nothing after the second unlock, and the remaining rungs all pay chests.
        const game::EntityTemplate* nextSet = ValueOr(sets, setsUnlocked + 1);
        if (nextSet && IsSetUnlockLevel(player, tuning, level)) {
            reward = SetUnlockReward(*nextSet);
            // The counter value recorded is the one after this unlock. If levels 1 and 5 of a
            // ladder 1, 3, 5 open sets, the map holds 1 for level 1 and 2 for level 5.
            ladder.UnlockCounterByLevel[level] = ++setsUnlocked;
        } else if (const int cycleLength = tuning.reward_cycle_size(); cycleLength > 0) {
            // Chests have a count of their own, so a rung that opens a set uses up no place in the
            // cycle. A cycle of three runs 0, 1, 2, 0 over the chest rungs.
            reward = ChestReward(tuning, chests++ % cycleLength);
        } else {
            // With no set to open and no chest cycle, the level gets no rung, but later levels may
            // still open sets.
            continue;
        }
        reward.set_collection_level_threshold(level);
        ladder.Rewards.push_back(std::move(reward));
    }
    return ladder;
}

std::optional<game::CollectionLevelReward> CollectionLadder::RewardAt(const Player& player, int level) {
    // Building to this height is enough, because the levels run on until one reaches it; a level
    // that falls between two rungs is simply not found.
    Ladder ladder = Build(player, level);
    // A level listed twice keeps its last reward, as a table by level would.
    const auto found = std::ranges::find(ladder.Rewards.rbegin(), ladder.Rewards.rend(), level,
                                         &game::CollectionLevelReward::collection_level_threshold);
    return found == ladder.Rewards.rend() ? std::nullopt : std::optional(*found);
}

} // namespace glimmer
