#pragma once

#include "content/requirements/RequirementManager.h"
#include "engine/core/Object.h"

namespace glimmer {

/// Evaluates conditions that lie outside the player's record: it measures the running timed events and nothing else.
/// The checks are those of `RequirementManager`.
class ViewRequirementsManager final : public Object, private IGetRequirementsValue {
public:
    RequirementResult CheckVisibility(RequirementSetRef set) const;
    RequirementResult CheckUnlock(RequirementSetRef set) const;
    RequirementResult CheckCost(RequirementSetRef set) const;
    RequirementResult CheckSkip(RequirementSetRef set) const;
    RequirementResult CheckVisibleAndUnlocked(RequirementSetRef set) const;
    RequirementResult CheckFeature(int entityTemplateId) const;

    RequirementResult CheckRequirements(const RequirementList& requirements) const;
    bool CheckRequirement(const game::Requirement& requirement) const;

private:
    int GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime) const override;
};

} // namespace glimmer
