/*
 * Looks up the number for a dictionary check by its subject, after offering the requirement to the
 * generic evaluation.
 */
#include "content/requirements/DictionaryRequirementsValueProvider.h"

#include "common/EnumCodeNames.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DictionaryRequirementsValueProvider"};

} // namespace

int DictionaryRequirementsValueProvider::GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                     DateTime currentTime) const {
    // `*this` is handed over as the source of values for the operands. The test is whether an
    // answer exists, so a combined value of 0 is returned too.
    if (const auto combined = RequirementManager::GenericGetCurrentRequirementsValue(requirement, currentTime, *this)) {
        return *combined;
    }
    if (requirement.requirement_type() != game::DictionaryCheckRequirement) {
        Log.Error("Unknown requirement type {}", EnumCodeName(requirement.requirement_type()));
        return 0;
    }
    const auto found = _dictionary.find(requirement.check_subject());
    if (found == _dictionary.end()) {
        // A missing name measures as 0, just like a stored 0; the log line alone tells them apart.
        Log.Error("Dictionary missing requirement check subject {}", requirement.check_subject());
        return 0;
    }
    return found->second;
}

} // namespace glimmer
