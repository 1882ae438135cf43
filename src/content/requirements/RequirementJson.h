#pragma once

#include "common/Json.h"
#include "content/requirements/IGetRequirementsValue.h"

#include <optional>

/// The form in which the services' configurations carry requirements. What does not parse is logged and left out.
namespace glimmer {

/// A subject that begins with "e_" is looked up among the active player's templates, when there is a player.
std::optional<game::Requirement> ParseRequirement(const Json& rawRequirement);

RequirementList ParseRequirements(const Json& rawRequirements);

/// Reads the lists "Advance", "Unlock", "Visible", "Skip" and "Cost".
game::RequirementSet ParseRequirementSet(const Json& raw);

} // namespace glimmer
