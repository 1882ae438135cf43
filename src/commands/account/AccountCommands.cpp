/*
 * Records account facts on the player: finished setup, device tokens, the invite link and reported
 * profile pictures. Each Create packs its arguments into a message inside the command envelope,
 * and the Execute overload for that message type writes them to the record of the context's
 * player. Nothing on the player changes until Execute runs.
 */
#include "commands/account/AccountCommands.h"

#include "commands/Command.h"
#include "common/Timestamps.h"

namespace glimmer {

constexpr Logger Log{"AccountCommands"};

game::PlayerCommand FinalizeAccountSetupCommand::Create() {
    return InEnvelope(game::FinalizeAccountSetupCommand());
}

static CommandResult Execute(const game::FinalizeAccountSetupCommand&, CommandContext& context) {
    context.Player.Record().set_has_setup_account(true);
    return Ok();
}
GLIMMER_COMMAND(FinalizeAccountSetupCommand);

game::PlayerCommand RecordDeviceTokenCommand::Create(const Args& args) {
    game::RecordDeviceTokenCommand command;
    command.set_device_id(args.DeviceId);
    command.set_token_id(args.TokenId);
    command.set_platform(args.Platform);
    return InEnvelope(std::move(command));
}

// Keeps one entry per device id, which is stored in the idfa field. The list is searched first, so
// a device that sends a second token has it replaced in place rather than gaining another entry.
static CommandResult Execute(const game::RecordDeviceTokenCommand& command, CommandContext& context) {
    Log.Error("Recording a new token for player {} {}", command.device_id(), command.platform());
    auto& devices = *context.Player.Record().mutable_device_tokens();
    const auto known = std::ranges::find(devices, command.device_id(), &game::DeviceToken::idfa);
    if (known != devices.end()) {
        known->set_token(command.token_id());
        return Ok();
    }
    game::DeviceToken& device = *devices.Add();
    device.set_idfa(command.device_id());
    device.set_token(command.token_id());
    device.set_platform(command.platform());
    return Ok();
}
GLIMMER_COMMAND(RecordDeviceTokenCommand);

game::PlayerCommand SaveInviteLinkCommand::Create(const Args& args) {
    game::SaveInviteLinkCommand command;
    command.set_unique_id(args.UniqueId);
    *command.mutable_expires() = ToTimestamp(args.Expires);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::SaveInviteLinkCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    record.set_invite_link(command.unique_id());
    // Cleared before the check, so that a link sent without an expiry does not inherit the expiry
    // of the link before it.
    record.clear_invite_link_expires();
    if (command.has_expires()) {
        *record.mutable_invite_link_expires() = command.expires();
    }
    return Ok();
}
GLIMMER_COMMAND(SaveInviteLinkCommand);

game::PlayerCommand ProfilePictureReportedCommand::Create(const Args& args) {
    game::ProfilePictureReportedCommand command;
    command.set_player_id(args.PlayerId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ProfilePictureReportedCommand& command, CommandContext& context) {
    Log.Info("Executing ProfilePictureReported command.");
    // Appends without looking for the id, so a player reported twice is listed twice.
    context.Player.Record().add_profile_pictures_reported(command.player_id());
    return Ok();
}
GLIMMER_COMMAND(ProfilePictureReportedCommand);

} // namespace glimmer
