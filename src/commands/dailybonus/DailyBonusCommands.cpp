/*
 * Builds the daily-bonus commands and runs them. Each `Create` packs its arguments into a message
 * and wraps it in an envelope; the `Execute` for that message type reads the same fields back and
 * passes them to the player's `DailyBonuses()`, which decides the outcome.
 */
#include "commands/dailybonus/DailyBonusCommands.h"

#include "commands/Command.h"
#include "meta/dailybonus/DailyBonusManager.h"

namespace glimmer {

game::PlayerCommand UpdateDailyBonusStateCommand::Create(const Args& args) {
    game::UpdateDailyBonusStateCommand command;
    command.set_daily_bonus_entity_template_id(args.DailyBonusEntityTemplateId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::UpdateDailyBonusStateCommand& command, CommandContext& context) {
    context.Player.DailyBonuses().DoUpdate(command.daily_bonus_entity_template_id(), context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(UpdateDailyBonusStateCommand);

game::PlayerCommand ClaimDailyBonusCommand::Create(const Args& args) {
    game::ClaimDailyBonusCommand command;
    command.set_daily_bonus_entity_template_id(args.DailyBonusEntityTemplateId);
    *command.mutable_claimed_grant() = args.ClaimedGrant;
    command.set_claimed_index(args.ClaimedIndex);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ClaimDailyBonusCommand& command, CommandContext& context) {
    // The time passed on is the command's own, not a clock read here, so the claim is judged at
    // the moment the command carries.
    const auto grants = context.Player.DailyBonuses().ClaimDailyBonusReward(
        command.daily_bonus_entity_template_id(), command.claimed_grant(), context.CommandTime,
        command.claimed_index());
    // An empty result is a refusal and fails the command.
    if (!grants) {
        return Fail("Failed to claim daily bonus reward!");
    }
    return OkWithGrants(*grants);
}
GLIMMER_COMMAND(ClaimDailyBonusCommand);

} // namespace glimmer
