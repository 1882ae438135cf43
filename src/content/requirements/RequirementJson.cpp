/*
 * Converts requirement configurations from JSON into protobuf messages. `ParseOne` reads a single
 * requirement and hands its operands to `ParseList`, which calls `ParseOne` for each object in
 * turn, with a depth counter passed along to bound the recursion. Errors are logged and not thrown
 * by the code here: a requirement without a valid type or check is left out, and its neighbours
 * are kept. The three public functions start at depth 0.
 */
#include "content/requirements/RequirementJson.h"

#include "base/GameState.h"
#include "common/EnumCodeNames.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Requirement"};

/// The configurations come from outside, so their nesting must not decide how deep the stack gets.
constexpr int MaxNesting = 64;

// An empty result means that the error has been logged already, so callers just give up.
// `whenMissing` and `whenUnknown` are only wording for the two log messages.
template <class Enum>
std::optional<Enum> ReadEnum(const Json& raw, std::string_view key, std::string_view whenMissing,
                             std::string_view whenUnknown) {
    const std::string text = SafeGetString(raw, key);
    if (text.empty()) {
        Log.Error("Failed to parse requirement - missing {}", whenMissing);
        return std::nullopt;
    }
    const std::optional<Enum> value = ParseEnumCodeName<Enum>(text);
    if (!value) {
        Log.Error("Failed to parse {} - unknown {}", whenUnknown, text);
    }
    return value;
}

void ResolveSubject(game::Requirement& requirement) {
    const std::string& subject = requirement.check_subject();
    // The lookup by name is costly, so it is made only for subjects beginning with `e_`, and only
    // when a player is there to supply the templates. In the other cases the id keeps its default
    // and the subject stays as text.
    if (!GameState::Player || !subject.starts_with("e_")) {
        return;
    }
    if (const game::EntityTemplate* found = GameState::Player->GetEntityTemplateByNameThisIsExpensive(subject)) {
        requirement.set_check_subject_id(found->entity_template_id());
    } else {
        Log.Error("Failed to find entity template by name {}", subject);
    }
}

// Declared ahead because `ParseOne` and `ParseList` call each other.
RequirementList ParseList(const Json& rawRequirements, int depth);

std::optional<game::Requirement> ParseOne(const Json& raw, int depth) {
    // The outermost requirement has depth 0, so depth 64 is still read and depth 65 is refused.
    // Only the operand that lies too deep is dropped; the requirement around it remains.
    if (depth > MaxNesting) {
        Log.Error("Failed to parse requirement - nested too deeply");
        return std::nullopt;
    }
    const auto type = ReadEnum<game::RequirementType>(raw, "requirementType", "requirement type", "req type");
    if (!type) {
        return std::nullopt;
    }
    const auto check = ReadEnum<game::RequirementCheckType>(raw, "checkType", "check type", "check type");
    if (!check) {
        return std::nullopt;
    }
    game::Requirement requirement;
    requirement.set_requirement_type(*type);
    requirement.set_check_type(*check);
    requirement.set_check_subject(SafeGetString(raw, "checkSubject"));
    requirement.set_check_amount(SafeGetInt(raw, "checkAmount"));
    // This has to follow `set_check_subject`, since the name is read back from the message.
    ResolveSubject(requirement);
    if (const Json* operands = SafeGetList(raw, "subRequirements")) {
        *requirement.mutable_sub_requirements() = ParseList(*operands, depth + 1);
    }
    return requirement;
}

RequirementList ParseList(const Json& rawRequirements, int depth) {
    RequirementList requirements;
    for (const Json& raw : rawRequirements) {
        if (!raw.is_object()) {
            Log.Error("Requirement was not an object");
        } else if (std::optional<game::Requirement> requirement = ParseOne(raw, depth)) {
            requirements.Add(std::move(*requirement));
        }
    }
    return requirements;
}

} // namespace

std::optional<game::Requirement> ParseRequirement(const Json& rawRequirement) {
    return ParseOne(rawRequirement, 0);
}

RequirementList ParseRequirements(const Json& rawRequirements) {
    return ParseList(rawRequirements, 0);
}

game::RequirementSet ParseRequirementSet(const Json& raw) {
    const auto listUnder = [&raw](std::string_view key) {
        const Json* list = SafeGetList(raw, key);
        // A key that is absent yields an empty list and no error, so a configuration names only
        // the lists it uses.
        return list ? ParseRequirements(*list) : RequirementList();
    };
    game::RequirementSet set;
    *set.mutable_advance() = listUnder("Advance");
    *set.mutable_unlock() = listUnder("Unlock");
    *set.mutable_visible() = listUnder("Visible");
    *set.mutable_skip() = listUnder("Skip");
    *set.mutable_cost() = listUnder("Cost");
    return set;
}

} // namespace glimmer
