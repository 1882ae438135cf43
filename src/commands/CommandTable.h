#pragma once

#include "commands/CommandContext.h"
#include "commands/CommandResult.h"
#include "engine/core/Task.h"

#include <functional>
#include <unordered_map>

namespace glimmer {

struct CommandTraits {
    /// The player is saved at once, on the device and in the cloud, when the command has succeeded.
    bool Urgent = false;
    /// Where a server is the authority, the command is not run on the device.
    bool ServerOnly = false;
};

/// For a command that records what a service or the store has already booked: a team founded, a help counted, a
/// claim made. The service will not book it again, so the player keeps it only if it is saved before a kill can land.
inline constexpr CommandTraits Booked{.Urgent = true};

/// For a command whose deed the game goes on to send to services that count it: a match's end for the boards and
/// events. It is saved before the requests go, so that a deed done again after a kill is not counted twice.
inline constexpr CommandTraits Counted{.Urgent = true};

/// How each case of the command envelope is executed.
class CommandTable {
public:
    struct Entry {
        std::function<Task<CommandResult>(const google::protobuf::Message&, CommandContext&)> Execute;
        CommandTraits Traits;
    };

    /// The game's commands, each put here by `GLIMMER_COMMAND` in its own file.
    static CommandTable& Registered();

    /// `execute(command, context)` gives a result, or a task of one if it has to wait. A `CommandRefusal` that it
    /// throws is its refusal.
    template <class Command, class Function>
    void Add(Function execute, CommandTraits traits = {}) {
        auto erased = [execute](const google::protobuf::Message& command, CommandContext& context) {
            try {
                return AsTask(execute(static_cast<const Command&>(command), context));
            } catch (const CommandRefusal& refusal) {
                return AsTask(Fail(refusal.what()));
            }
        };
        Add(*Command::descriptor(), {std::move(erased), traits});
    }

    /// Throws for an empty envelope, and for a message that is no executable command.
    const Entry& Find(const game::PlayerCommand& command) const;

private:
    static Task<CommandResult> AsTask(CommandResult result);
    static Task<CommandResult> AsTask(Task<CommandResult> task) { return task; }

    void Add(const google::protobuf::Descriptor& command, Entry entry);

    /// By the number of the case.
    std::unordered_map<int, Entry> _entries;
};

} // namespace glimmer
