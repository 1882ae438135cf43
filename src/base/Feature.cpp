/*
 * Answers whether a feature is open, in two ways. The functions in Feature ask about a template at
 * the moment of the call, while FeatureManager checks requirement sets that Init copied from the
 * player's templates, so Init has to run first.
 */
#include "base/Feature.h"

#include "base/FeatureReaches.h"
#include "common/Containers.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FeatureManager"};

} // namespace

bool Feature::IsUnlocked(int entityTemplateId) {
    return RequirementManager::CheckFeature(entityTemplateId).Successful;
}

// A feature without an entry in FeatureReaches passes, and one with several entries needs the
// consent of each. OpensForPlayer is called just for entries of this template.
bool Feature::CanOpenForPlayer(int entityTemplateId) {
    return std::ranges::all_of(FeatureReaches.InOrder(), [entityTemplateId](const FeatureReach* reach) {
        return reach->FeatureEtid != entityTemplateId || reach->OpensForPlayer();
    });
}

void FeatureManager::Init(const Player& player) {
    _requirements.clear();
    for (const game::EntityTemplate* feature : player.GetEntityTemplatesByTag(game::EntityTag::Feature, true)) {
        if (feature->components().has_feature()) {
            _requirements[feature->entity_template_id()] = feature->components().feature().requirements();
        } else {
            Log.Error("{} had a feature tag but was not a feature", feature->entity_template_id());
        }
    }
    Log.Info("Completed loading features, loaded {} features", _requirements.size());
}

// An id that Init skipped or never saw counts as locked.
bool FeatureManager::IsFeatureUnlocked(int featureId) const {
    const game::RequirementSet* requirements = FindOrNull(_requirements, featureId);
    if (!requirements) {
        Log.Error("Unknown feature {}", featureId);
        return false;
    }
    return RequirementManager::CheckUnlock(*requirements).Successful;
}

} // namespace glimmer
