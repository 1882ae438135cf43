#pragma once

#include "base/analytics/Stats.h"
#include "content/IEntityTemplateProvider.h"
#include "content/requirements/IGetRequirementsValue.h"

#include <concepts>
#include <optional>

namespace glimmer {

class Player;

struct RequirementResult {
    bool Successful = false;
    /// Points into the list that was checked. Null on success, and when a skip check had no list to check.
    const game::Requirement* FirstFailedRequirement = nullptr;

    operator bool() const { return Successful; }
};

/// A content record that carries a requirement set.
template <class T>
concept IHasRequirements = requires(const T& holder) {
    { holder.requirements() } -> std::same_as<const game::RequirementSet&>;
};

/// A parameter that takes a requirement set or the record that carries it. An absent set reads as an empty one.
class RequirementSetRef {
public:
    RequirementSetRef(const game::RequirementSet& set) : _set(set) {}
    RequirementSetRef(const IHasRequirements auto& holder) : _set(holder.requirements()) {}

    const game::RequirementSet& GetRequirements() const { return _set; }

private:
    const game::RequirementSet& _set;
};

/// Evaluates the content's conditions. The forms without a source and a time ask the active player at the game's now.
namespace RequirementManager {

/// A requirement that leads back to itself, as through a feature that asks whether it is unlocked, fails.
bool CheckRequirement(const game::Requirement& requirement, const IGetRequirementsValue& source, DateTime currentTime);

/// Stops at the first requirement that fails. An empty list passes.
RequirementResult CheckRequirements(const RequirementList& requirements, const IGetRequirementsValue& source,
                                    DateTime currentTime);
RequirementResult CheckRequirements(const RequirementList& requirements);

RequirementResult CheckVisibility(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime);
RequirementResult CheckVisibility(RequirementSetRef set);
RequirementResult CheckUnlock(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime);
RequirementResult CheckUnlock(RequirementSetRef set);
RequirementResult CheckCost(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime);
RequirementResult CheckCost(RequirementSetRef set);
RequirementResult CheckVisibleAndUnlocked(RequirementSetRef set, const IGetRequirementsValue& source,
                                          DateTime currentTime);
RequirementResult CheckVisibleAndUnlocked(RequirementSetRef set);

/// Unlike the others, an empty list fails: content without skip requirements is never skipped.
RequirementResult CheckSkip(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime);
RequirementResult CheckSkip(RequirementSetRef set);

/// Whether the feature is visible and unlocked. Fails for a template that is missing or is no feature.
RequirementResult CheckFeature(int entityTemplateId);
RequirementResult CheckFeature(int entityTemplateId, const IEntityTemplateProvider& templates,
                               const IGetRequirementsValue& source, DateTime currentTime);

/// The value, 0 or 1, of an And, Or or Not requirement; nothing for any other kind.
std::optional<int> GenericGetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime,
                                                      const IGetRequirementsValue& source);

/// Compares the running application's version with the requirement's subject.
bool CheckVersionRequirement(const game::Requirement& requirement);

inline game::RequirementCheckType GetCheckType(const game::Requirement& requirement) {
    return requirement.check_type();
}

inline int GetDesiredValue(const game::Requirement& requirement) {
    return requirement.check_amount();
}

/// Has the active player pay every resource requirement of the list, or none when one cannot be afforded.
bool AssessCosts(const RequirementList& costs, const StatsProperties& additionalStatsProps = {});
/// As above, for the given player at `now`, as a command pays.
bool AssessCosts(const RequirementList& costs, Player& player, DateTime now,
                 const StatsProperties& additionalStatsProps = {});

} // namespace RequirementManager
} // namespace glimmer
