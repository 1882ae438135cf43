#pragma once

#include "commands/CommandResult.h"
#include "engine/core/Object.h"

namespace glimmer {

struct CommandContext;

/// Carries out the commands of the developer tools.
class AdminManager final : public Object {
public:
    /// Fails only for an unknown action type.
    CommandResult ProcessAdminCommand(const game::AdminCommand& command, CommandContext& context) const;
};

} // namespace glimmer
