#include "content/tuning/MatchTuning.h"

#include "common/Random.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"

namespace glimmer {

const game::ZorbickRoundSwapTuning* SwapTuning(const game::ZorbickBoardComponent& board) {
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

int GetForceJokerOnSwapCount(const game::JokerTileComponent& joker) {
    constexpr int LastSwapWithJoker = 2;
    return ShouldForceAddEarlyMatchJokers(joker) ? Random::Shared().Next(LastSwapWithJoker + 1) : NoForcedJoker;
}

} // namespace JokerTileComponent
} // namespace glimmer
