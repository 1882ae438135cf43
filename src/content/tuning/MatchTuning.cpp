/*
 * Chooses match tuning by evaluating the requirements in the content. Swap tunings are
 * alternatives of which the first that passes wins. Jokers are forced early only when their
 * feature is visible and unlocked and the early joker requirements also hold.
 */
#include "content/tuning/MatchTuning.h"

#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "player/Player.h"
#include "player/RandomManager.h"

namespace glimmer {

const game::ZorbickRoundSwapTuning* SwapTuning(const game::ZorbickBoardComponent& board) {
    // Null when no tuning passes, so callers must allow for that.
    return FirstPassing(board.swap_tunings());
}

namespace JokerTileComponent {

const game::JokerTileComponent& GetComponent() {
    return ET::Require(KnownETs::FeatureJokerTileConfig).components().joker_tile_config();
}

bool FeatureUnlocked() {
    return RequirementManager::CheckFeature(KnownETs::FeatureJokerTileConfig);
}

bool ShouldForceAddEarlyMatchJokers(const game::JokerTileComponent& joker) {
    return FeatureUnlocked() && RequirementManager::CheckRequirements(joker.early_joker_requirements());
}

bool ShouldForceAddEarlyMatchJokers(const game::JokerTileComponent& joker, const Player& player, DateTime now) {
    // The given player provides both templates and values, so the active player is not consulted.
    return RequirementManager::CheckFeature(KnownETs::FeatureJokerTileConfig, player, player, now) &&
           RequirementManager::CheckRequirements(joker.early_joker_requirements(), player, now);
}

int GetForceJokerOnSwapCount(const game::JokerTileComponent& joker, Player& player, DateTime now) {
    constexpr int LastSwapWithJoker = 2;
    return ShouldForceAddEarlyMatchJokers(joker, player, now)
               ? player.Random().RollInclusive(JokerSwapStream, 0, LastSwapWithJoker)
               : NoForcedJoker;
}

} // namespace JokerTileComponent
} // namespace glimmer
