/*
 * Lets a test run any function as a command: the level id of a reveal-letter command carries the
 * index of a stored script, and the handler in the table looks the script up and calls it.
 */
#pragma once

#include "commands/CommandTable.h"

#include <deque>

namespace glimmer::test {

/// The game's commands, and one more that does whatever a test gives it to do.
class ScriptedCommands {
public:
    using Script = std::function<Task<CommandResult>(CommandContext&)>;

    ScriptedCommands() {
        Table.Add<game::RevealLetterCommand>([this](const game::RevealLetterCommand& command, CommandContext& context) {
            return _scripts.at(command.level_id())(context);
        });
    }

    game::PlayerCommand Waiting(Script script) {
        game::PlayerCommand envelope;
        envelope.mutable_reveal_letter()->set_level_id(static_cast<int>(_scripts.size()));
        _scripts.push_back(std::move(script));
        return envelope;
    }

    game::PlayerCommand Doing(std::function<void(CommandContext&)> action, CommandResult result = Ok()) {
        return Waiting([=](CommandContext& context) {
            action(context);
            return CompletedTask(result);
        });
    }

    CommandTable Table = CommandTable::Registered();

private:
    // Adding to a deque leaves its elements where they are, so a script that is still suspended
    // keeps its captures.
    std::deque<Script> _scripts;
};

} // namespace glimmer::test
