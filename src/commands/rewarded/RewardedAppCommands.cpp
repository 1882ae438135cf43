/*
 * Each command is built by a `Create` that puts a message into an envelope, and applied by the
 * `Execute` overload for that message type, which writes straight to the player's record and
 * reports success.
 */
#include "commands/rewarded/RewardedAppCommands.h"

#include "commands/Command.h"

namespace glimmer {

game::PlayerCommand RewardedAppDetailsCommand::Create(const Args& args) {
    game::RewardedAppDetailsCommand command;
    command.set_email(args.Email);
    command.set_name(args.Name);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RewardedAppInitCommand::Create() {
    return InEnvelope(game::RewardedAppInitCommand());
}

game::PlayerCommand RewardedAppOfferCelebratedCommand::Create(int offerId) {
    game::RewardedAppOfferCelebratedCommand command;
    command.set_offer_id(offerId);
    return InEnvelope(std::move(command));
}

namespace {

// Both fields are overwritten together, so an empty name or e-mail replaces the one kept before.
CommandResult Execute(const game::RewardedAppDetailsCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    record.set_rewarded_app_email(command.email());
    record.set_rewarded_app_name(command.name());
    return Ok();
}

CommandResult Execute(const game::RewardedAppInitCommand&, CommandContext& context) {
    context.Player.Record().set_rewarded_user_ever_init(true);
    return Ok();
}

// The map entry is created or set again, so celebrating the same offer twice leaves the record as
// it was after the first time.
CommandResult Execute(const game::RewardedAppOfferCelebratedCommand& command, CommandContext& context) {
    (*context.Player.Record().mutable_rewarded_offers_celebrated())[command.offer_id()] = true;
    return Ok();
}

} // namespace

GLIMMER_COMMAND(RewardedAppDetailsCommand);
GLIMMER_COMMAND(RewardedAppInitCommand);
GLIMMER_COMMAND(RewardedAppOfferCelebratedCommand);

} // namespace glimmer
