#pragma once

#include "commands/CommandResult.h"
#include "engine/core/Object.h"

namespace glimmer {

struct CommandContext;

/// Carries out the commands of the developer tools.
class AdminManager final : public Object {
public:
    /// Fails only for an unknown action type. Reads only the player and the command.
    static CommandResult ProcessAdminCommand(const game::AdminCommand& command, CommandContext& context);
};

} // namespace glimmer
