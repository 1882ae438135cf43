/*
 * Answers what lies on the positions of one word slot, which icon to draw there and what a word
 * covers. The other two methods go through TryGetCollectableType, so its range check guards them
 * as well. They read Collectables and change nothing.
 */
#include "game/ZorbickWordSlotData.h"

#include "common/Containers.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"

namespace glimmer {

std::optional<CollectableType> ZorbickWordSlotData::TryGetCollectableType(int index) const {
    if (index < 0 || index >= std::ssize(Collectables)) {
        return std::nullopt;
    }
    return At(Collectables, index);
}

std::optional<game::AssetRef> ZorbickWordSlotData::TryGetCollectableAssetRef(int index) const {
    // An empty optional equals neither type, so a position out of range falls through to no icon.
    if (TryGetCollectableType(index) == CollectableType::Temple) {
        return ET::Require(KnownETs::FeatureTemple).components().temple().tile_icon();
    }
    if (TryGetCollectableType(index) == CollectableType::Seasonal && ServiceLocator::SeasonalAchievements) {
        if (const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement()) {
            return season->SeasonalComponent().seasonal_tile_icon();
        }
    }
    return std::nullopt;
}

std::vector<CollectableType> ZorbickWordSlotData::GetScoredCollectables(int submittedWordLen) const {
    std::vector<CollectableType> scored;
    for (int index = 0; index < submittedWordLen; ++index) {
        // With {None, Temple} and length 5, positions 2 to 4 yield nothing and the result is
        // {Temple}; duplicates are kept.
        if (const auto type = TryGetCollectableType(index); type && type != CollectableType::None) {
            scored.push_back(*type);
        }
    }
    return scored;
}

} // namespace glimmer
