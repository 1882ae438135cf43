#pragma once

#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/scene/Prefab.h"
#include "ui/framework/UIManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "ui/featurebar/FeatureBar.h"

namespace glimmer::test {

/// One of the game screen's overlays by itself, over whatever is showing. The lobby's feature bar goes, as it does when
/// the game screen opens.
template <class View>
View& AddOverlay(std::string_view path) {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->HideImmediate();
    }
    return *Prefab::Load(path).Instantiate<View>(ServiceLocator::UI->HUDCanvas());
}

inline std::vector<game::Grant> SomeRewards() {
    return {MakeResourceGrant(KnownETs::Xp, 40), MakeResourceGrant(KnownETs::ResourceTileSetDefault, 18),
            MakeResourceGrant(KnownETs::Coins, 25)};
}

/// Content in which the feature is always, or never, unlocked.
inline std::string FeatureGate(std::string_view templateName, bool isOpen) {
    return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{"unlock": [
        {{"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": {}}}]}}}}}}}})",
                       templateName, isOpen ? 0 : 1'000'000);
}

} // namespace glimmer::test
