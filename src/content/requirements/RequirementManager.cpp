/*
 * Decides whether requirements hold, constants and versions aside, by one comparison: the source
 * supplies a current value, the requirement supplies an amount and the kind of comparison. Lists
 * are checked entry by entry through CheckRequirement, and the set checks pick one list and hand
 * it on. A source that answers And, Or and Not through GenericGetCurrentRequirementsValue comes
 * back into CheckRequirement for the operands, so checks can be open inside one another. The count
 * of open checks is static and has no lock, so it is shared across sources and players.
 */
#include "content/requirements/RequirementManager.h"

#include "base/Environment.h"
#include "common/ApplicationVersion.h"
#include "common/EnumCodeNames.h"
#include "engine/core/Logger.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace glimmer::RequirementManager {
namespace {

constexpr Logger Log{"RequirementManager"};

/// Counts the checks that run inside one another. No content nests as deep as the limit, so reaching it means that a
/// requirement leads back to itself. Every check that is open then fails, lest a Not on the way turn it into a pass.
class Nesting {
public:
    Nesting() {
        // Depths 1 to 128 pass and the 129th open check raises the flag. The flag then stays up
        // while the checks unwind, so one cycle is logged once.
        if (++_depth > MaxDepth && !_isCycle) {
            _isCycle = true;
            Log.Error("A requirement leads back to itself, failing the check");
        }
    }
    Nesting(const Nesting&) = delete;
    ~Nesting() {
        // Only the outermost check clears the flag. Cleared any earlier, an enclosing Not could
        // read the failure below it as a pass.
        if (--_depth == 0) {
            _isCycle = false;
        }
    }

    bool IsCycle() const { return _isCycle; }

private:
    static constexpr int MaxDepth = 128;
    static inline int _depth = 0;
    static inline bool _isCycle = false;
};

/// Whether the order of the current value against the desired one is what the check asks for.
bool Satisfies(std::strong_ordering order, game::RequirementCheckType check) {
    // The order is current against desired: a value of 3 with 5 desired is "less", which satisfies
    // LessThan, LessThanOrEqualTo and NotEqualTo.
    switch (check) {
    case game::EqualTo:
        return std::is_eq(order);
    case game::LessThan:
        return std::is_lt(order);
    case game::LessThanOrEqualTo:
        return std::is_lteq(order);
    case game::GreaterThan:
        return std::is_gt(order);
    case game::GreaterThanOrEqualTo:
        return std::is_gteq(order);
    case game::NotEqualTo:
        return std::is_neq(order);
    default:
        Log.Error("Unknown requirement type {}", EnumCodeName(check));
        return false;
    }
}

std::tuple<int, int, int> Numbers(const game::ApplicationVersion& version) {
    // Tuples compare from the left, so 1.10.0 is above 1.9.5: the majors tie and 10 beats 9.
    return {version.major_version(), version.minor_version(), version.build_version()};
}

bool CheckMeasured(const game::Requirement& requirement, const IGetRequirementsValue& source, DateTime currentTime) {
    const Nesting nesting;
    // With the flag up the source is not asked again. That ends the recursion and also fails the
    // sibling checks met on the way out.
    if (nesting.IsCycle()) {
        return false;
    }
    const int value = source.GetCurrentRequirementsValue(requirement, currentTime);
    // The flag is read again because a check nested in the source's answer may have raised it. A
    // failure under a Not would arrive here as the value 1 and could pass.
    return !nesting.IsCycle() && Satisfies(value <=> GetDesiredValue(requirement), GetCheckType(requirement));
}

} // namespace

bool CheckRequirement(const game::Requirement& requirement, const IGetRequirementsValue& source, DateTime currentTime) {
    // The three kinds named here neither reach the source nor count as nesting. The first two also
    // ignore their check type and amount.
    switch (requirement.requirement_type()) {
    case game::Unachieveable:
        return false;
    case game::TrueRequirement:
        return true;
    case game::ApplicationVersionRequirement:
        return CheckVersionRequirement(requirement);
    default:
        return CheckMeasured(requirement, source, currentTime);
    }
}

RequirementResult CheckRequirements(const RequirementList& requirements, const IGetRequirementsValue& source,
                                    DateTime currentTime) {
    for (const game::Requirement& requirement : requirements) {
        if (!CheckRequirement(requirement, source, currentTime)) {
            // The result keeps the address of the list's own entry, so the list has to outlive the
            // result.
            return {.Successful = false, .FirstFailedRequirement = &requirement};
        }
    }
    return {.Successful = true};
}

RequirementResult CheckVisibility(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime) {
    return CheckRequirements(set.GetRequirements().visible(), source, currentTime);
}

RequirementResult CheckUnlock(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime) {
    return CheckRequirements(set.GetRequirements().unlock(), source, currentTime);
}

RequirementResult CheckCost(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime) {
    return CheckRequirements(set.GetRequirements().cost(), source, currentTime);
}

RequirementResult CheckVisibleAndUnlocked(RequirementSetRef set, const IGetRequirementsValue& source,
                                          DateTime currentTime) {
    const RequirementResult visibility = CheckVisibility(set, source, currentTime);
    // Unlock requirements are evaluated only once visibility has passed, so a failure reported for
    // hidden content comes from the visible list.
    return visibility ? CheckUnlock(set, source, currentTime) : visibility;
}

RequirementResult CheckFeature(int entityTemplateId, const IEntityTemplateProvider& templates,
                               const IGetRequirementsValue& source, DateTime currentTime) {
    const game::EntityTemplate* feature = templates.GetEntityTemplateById(entityTemplateId);
    if (!feature || !feature->components().has_feature()) {
        // There is no failed requirement to point at here, so callers must test
        // FirstFailedRequirement for null even after a failure.
        return {.Successful = false};
    }
    return CheckVisibleAndUnlocked(feature->components().feature(), source, currentTime);
}

RequirementResult CheckSkip(RequirementSetRef set, const IGetRequirementsValue& source, DateTime currentTime) {
    const RequirementList& skip = set.GetRequirements().skip();
    return skip.empty() ? RequirementResult{.Successful = false} : CheckRequirements(skip, source, currentTime);
}

std::optional<int> GenericGetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime,
                                                      const IGetRequirementsValue& source) {
    const RequirementList& operands = requirement.sub_requirements();
    const auto holds = [&](const game::Requirement& operand) { return CheckRequirement(operand, source, currentTime); };
    // A source that returns this 0 or 1 has it compared with the composite's own check type and
    // amount. A failing And gives 0, which passes EqualTo 0 and fails EqualTo 1.
    switch (requirement.requirement_type()) {
    case game::AndRequirement:
        return std::ranges::all_of(operands, holds);
    case game::OrRequirement:
        // An Or without operands holds, as an empty And does.
        return operands.empty() || std::ranges::any_of(operands, holds);
    case game::NotRequirement:
        // With several operands, Not holds when none of them does. The test for empty is needed
        // because none_of is true for an empty range.
        return !operands.empty() && std::ranges::none_of(operands, holds);
    default:
        return std::nullopt;
    }
}

bool CheckVersionRequirement(const game::Requirement& requirement) {
    const auto required = ApplicationVersion::TryParse(requirement.check_subject());
    const auto& running = Environment::Current->AppVersion;
    // An unreadable subject or an unknown running version fails under every check type, NotEqualTo
    // included. The running version stands on the left: 1.5.2 running against 1.4.0 required
    // passes GreaterThan.
    return required && running && Satisfies(Numbers(*running) <=> Numbers(*required), GetCheckType(requirement));
}

} // namespace glimmer::RequirementManager
