#pragma once

// What a file of commands needs. See "Commands" in docs/architecture.md.

#include "commands/CommandContext.h"
#include "commands/CommandEnvelope.h"
#include "commands/CommandResult.h"
#include "commands/CommandTable.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

/// Makes the `Execute` above it that takes a `game::Name` the execution of that command.
/// `CommandTraits` may follow the name.
#define GLIMMER_COMMAND(Name, ...)                                                                                     \
    [[maybe_unused]] static const bool Name##IsRegistered =                                                            \
        (::glimmer::CommandTable::Registered().Add<game::Name>(                                                        \
             [](const game::Name& command, ::glimmer::CommandContext& context) {                                       \
                 return Execute(command, context);                                                                     \
             } __VA_OPT__(, ) __VA_ARGS__),                                                                            \
         true)
