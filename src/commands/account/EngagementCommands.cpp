#include "commands/account/EngagementCommands.h"

#include "commands/Command.h"

namespace glimmer {

constexpr Logger Log{"EngagementCommands"};

game::PlayerCommand SetEngagementModValueCommand::Create(const std::string& id, float value) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_set_engagement_mod_value();
    command.set_id(id);
    command.set_value(value);
    return envelope;
}

static CommandResult Execute(const game::SetEngagementModValueCommand& command, CommandContext& context) {
    Log.Info("Executing SetEngagementModValue command.");
    (*context.Player.Record().mutable_engagement_mod_values())[command.id()] = command.value();
    return Ok();
}
GLIMMER_COMMAND(SetEngagementModValueCommand);

game::PlayerCommand ClearEngagementModValueCommand::Create(const std::string& id) {
    game::PlayerCommand envelope;
    envelope.mutable_clear_engagement_mod_value()->set_id(id);
    return envelope;
}

static CommandResult Execute(const game::ClearEngagementModValueCommand& command, CommandContext& context) {
    Log.Info("Executing ClearEngagementModValue command.");
    context.Player.Record().mutable_engagement_mod_values()->erase(command.id());
    return Ok();
}
GLIMMER_COMMAND(ClearEngagementModValueCommand);

game::PlayerCommand ForceResetAllEngagementModValuesCommand::Create() {
    game::PlayerCommand envelope;
    envelope.mutable_force_reset_all_engagement_mod_values();
    return envelope;
}

static CommandResult Execute(const game::ForceResetAllEngagementModValuesCommand&, CommandContext& context) {
    Log.Info("Executing ForceResetAllEngagementModValues command.");
    context.Player.Record().clear_engagement_mod_values();
    return Ok();
}
GLIMMER_COMMAND(ForceResetAllEngagementModValuesCommand);

} // namespace glimmer
