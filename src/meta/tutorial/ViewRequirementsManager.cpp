/*
 * Supplies RequirementManager's checks with the current game time and with this object as the
 * source of measured values. Each check passes straight through, and GetCurrentRequirementsValue
 * provides the number that a condition is compared with.
 */
#include "meta/tutorial/ViewRequirementsManager.h"

#include "base/GameTime.h"
#include "common/EnumCodeNames.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "game/events/GameEventManager.h"
#include "schema/templates.pb.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ViewRequirementsManager"};

} // namespace

RequirementResult ViewRequirementsManager::CheckVisibility(RequirementSetRef set) const {
    return RequirementManager::CheckVisibility(set, *this, GameTime::Now());
}

RequirementResult ViewRequirementsManager::CheckUnlock(RequirementSetRef set) const {
    return RequirementManager::CheckUnlock(set, *this, GameTime::Now());
}

RequirementResult ViewRequirementsManager::CheckCost(RequirementSetRef set) const {
    return RequirementManager::CheckCost(set, *this, GameTime::Now());
}

RequirementResult ViewRequirementsManager::CheckSkip(RequirementSetRef set) const {
    return RequirementManager::CheckSkip(set, *this, GameTime::Now());
}

RequirementResult ViewRequirementsManager::CheckVisibleAndUnlocked(RequirementSetRef set) const {
    return RequirementManager::CheckVisibleAndUnlocked(set, *this, GameTime::Now());
}

// A template without a feature component yields protobuf's empty default here, not a null.
RequirementResult ViewRequirementsManager::CheckFeature(int entityTemplateId) const {
    return CheckVisibleAndUnlocked(ET::Require(entityTemplateId).components().feature());
}

RequirementResult ViewRequirementsManager::CheckRequirements(const RequirementList& requirements) const {
    return RequirementManager::CheckRequirements(requirements, *this, GameTime::Now());
}

bool ViewRequirementsManager::CheckRequirement(const game::Requirement& requirement) const {
    return RequirementManager::CheckRequirement(requirement, *this, GameTime::Now());
}

// The time argument is ignored: the event manager itself decides which events are active.
int ViewRequirementsManager::GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime) const {
    // Just one type can be measured here; another is logged and measures 0, which a condition may
    // still accept, depending on its comparison.
    if (requirement.requirement_type() != game::EventActiveRequirement) {
        Log.Error("Unknown requirement type {}", EnumCodeName(requirement.requirement_type()));
        return 0;
    }
    // Without an event manager the count is 0, as if no event were running, and nothing is logged.
    if (!ServiceLocator::Events) {
        return 0;
    }
    const std::vector<EventInstancePtr> events = ServiceLocator::Events->GetActiveEvents();
    const std::string& name = requirement.check_subject();
    // With three active events, two of them from template "A", the subject "A" gives 2 and an
    // empty subject gives 3.
    return static_cast<int>(std::ranges::count_if(
        events, [&](const EventInstancePtr& event) { return name.empty() || event->TemplateName == name; }));
}

} // namespace glimmer
