/*
 * Maps each case number of the command envelope to its entry; Add fills the table and Find looks a
 * command up by the case that it holds.
 */
#include "commands/CommandTable.h"

#include "events/Envelope.h"

namespace glimmer {

// Built on the first call, so a registration during static initialization finds it in whatever
// order files are initialized.
CommandTable& CommandTable::Registered() {
    static CommandTable table;
    return table;
}

const CommandTable::Entry& CommandTable::Find(const game::PlayerCommand& command) const {
    const auto found = _entries.find(command.PlayerCommandInternal_case());
    if (found == _entries.end()) {
        throw std::invalid_argument(fmt::format("{} is not an executable command", Envelope::CaseName(command)));
    }
    return found->second;
}

Task<CommandResult> CommandTable::AsTask(CommandResult result) {
    return CompletedTask(std::move(result));
}

void CommandTable::Add(const google::protobuf::Descriptor& command, Entry entry) {
    // The key is the envelope's case number, the one Find reads back.
    const int number = Envelope::CaseFor(*game::PlayerCommand::descriptor(), command).number();
    if (!_entries.emplace(number, std::move(entry)).second) {
        throw std::logic_error(fmt::format("{} is registered twice", command.name()));
    }
}

} // namespace glimmer
