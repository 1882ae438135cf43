#pragma once

#include "engine/core/Object.h"
#include "schema/requirements.pb.h"

#include <map>

namespace glimmer {

class Player;

namespace Feature {

/// Whether the feature of this template is both visible and unlocked for the active player, now.
bool IsUnlocked(int entityTemplateId);

} // namespace Feature

/// Knows the content's features as they were at start-up.
class FeatureManager final : public Object {
public:
    static constexpr int FeatureDailyPuzzle = 2;

    void Init(const Player& player);

    /// Unlike Feature::IsUnlocked, this does not ask whether the feature is visible.
    bool IsFeatureUnlocked(int featureId) const;

private:
    std::map<int, game::RequirementSet> _requirements;
};

} // namespace glimmer
