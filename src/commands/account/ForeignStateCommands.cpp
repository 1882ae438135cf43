/*
 * Keeps a map of text keys and values in the player's foreign game state, either replaced as a
 * whole or changed one key at a time.
 */
#include "commands/account/ForeignStateCommands.h"

#include "commands/Command.h"

namespace glimmer {

constexpr Logger Log{"ForeignStateCommands"};

game::PlayerCommand SetForeignGameStateCommand::Create(const std::map<std::string, std::string>& map) {
    game::SetForeignGameStateCommand command;
    command.mutable_map()->insert(map.begin(), map.end());
    return InEnvelope(std::move(command));
}

// The command's map takes the place of the stored one: keys that it lacks are lost, and an empty
// map leaves none.
static CommandResult Execute(const game::SetForeignGameStateCommand& command, CommandContext& context) {
    Log.Info("Processing foreign game state command");
    *context.Player.Record().mutable_foreign_game_state()->mutable_map() = command.map();
    return Ok();
}
GLIMMER_COMMAND(SetForeignGameStateCommand);

game::PlayerCommand SetForeignGameStateKeyCommand::Create(const Args& args) {
    game::SetForeignGameStateKeyCommand command;
    command.set_key(args.Key);
    command.set_value(args.Value);
    return InEnvelope(std::move(command));
}

// Adds or overwrites one key and leaves the rest. An empty value is stored as such; it does not
// remove the key.
static CommandResult Execute(const game::SetForeignGameStateKeyCommand& command, CommandContext& context) {
    Log.Info("Processing foreign game state key command {} : {}", command.key(), command.value());
    (*context.Player.Record().mutable_foreign_game_state()->mutable_map())[command.key()] = command.value();
    return Ok();
}
GLIMMER_COMMAND(SetForeignGameStateKeyCommand);

} // namespace glimmer
