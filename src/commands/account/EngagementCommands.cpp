/*
 * Stores, removes and clears the player's engagement values, a map from id to number in the
 * record. Each Create builds the message in its envelope, and the Execute overload for that
 * message changes the map when the command runs.
 */
#include "commands/account/EngagementCommands.h"

#include "commands/Command.h"

namespace glimmer {

constexpr Logger Log{"EngagementCommands"};

game::PlayerCommand SetEngagementModValueCommand::Create(const Args& args) {
    game::SetEngagementModValueCommand command;
    command.set_id(args.Id);
    command.set_value(args.Value);
    return InEnvelope(std::move(command));
}

// Adds the id, or overwrites the value that it already has; other ids are untouched.
static CommandResult Execute(const game::SetEngagementModValueCommand& command, CommandContext& context) {
    Log.Info("Executing SetEngagementModValue command.");
    (*context.Player.Record().mutable_engagement_mod_values())[command.id()] = command.value();
    return Ok();
}
GLIMMER_COMMAND(SetEngagementModValueCommand);

game::PlayerCommand ClearEngagementModValueCommand::Create(const std::string& id) {
    game::ClearEngagementModValueCommand command;
    command.set_id(id);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ClearEngagementModValueCommand& command, CommandContext& context) {
    Log.Info("Executing ClearEngagementModValue command.");
    // Erasing an id that is not in the map does nothing, and the command still succeeds.
    context.Player.Record().mutable_engagement_mod_values()->erase(command.id());
    return Ok();
}
GLIMMER_COMMAND(ClearEngagementModValueCommand);

game::PlayerCommand ForceResetAllEngagementModValuesCommand::Create() {
    return InEnvelope(game::ForceResetAllEngagementModValuesCommand());
}

// Empties the map in one step, so it needs no list of ids.
static CommandResult Execute(const game::ForceResetAllEngagementModValuesCommand&, CommandContext& context) {
    Log.Info("Executing ForceResetAllEngagementModValues command.");
    context.Player.Record().clear_engagement_mod_values();
    return Ok();
}
GLIMMER_COMMAND(ForceResetAllEngagementModValuesCommand);

} // namespace glimmer
