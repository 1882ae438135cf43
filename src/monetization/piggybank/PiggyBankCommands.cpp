#include "monetization/piggybank/PiggyBankCommands.h"

#include "commands/Command.h"
#include "common/Timestamps.h"
#include "events/ModelEvents.h"
#include "monetization/piggybank/PiggyBankManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PiggyBankCommands"};

CommandResult Execute(const game::FillPiggyBankCommand& command, CommandContext& context) {
    Log.Info("Executing FillPiggyBank command.");
    game::PiggyBankState* state = PiggyBankManager::GetState(context.Player, context.CommandTime);
    if (!state) {
        return Ok();
    }
    state->set_amount(state->amount() + command.amount());
    PiggyBankFilledModelEvent::Raise(context.Player);
    return Ok();
}

CommandResult Execute(const game::ResetPiggyBankCommand&, CommandContext& context) {
    Log.Info("Executing ResetPiggyBank command.");
    context.Player.Record().clear_piggy_bank_state();
    PiggyBankResetModelEvent::Raise(context.Player);
    return Ok();
}

CommandResult Execute(const game::ResetPiggyBankReminderCommand&, CommandContext& context) {
    Log.Info("Executing ResetPiggyBankReminder command.");
    game::PiggyBankState* state = PiggyBankManager::GetState(context.Player, context.CurrentTime);
    const game::PiggyBankComponent* bank = state ? PiggyBankManager::GetComponent(context.Player, *state) : nullptr;
    if (!bank) {
        return Ok();
    }
    *state->mutable_next_purchase_reminder_at() =
        ToTimestamp(context.CurrentTime.AddSeconds(bank->purchase_reminder_cooldown()));
    return Ok();
}

GLIMMER_COMMAND(FillPiggyBankCommand);
GLIMMER_COMMAND(ResetPiggyBankCommand);
GLIMMER_COMMAND(ResetPiggyBankReminderCommand);

} // namespace

game::PlayerCommand FillPiggyBankCommand::Create(const Args& args) {
    game::FillPiggyBankCommand command;
    command.set_amount(args.Amount);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ResetPiggyBankCommand::Create() {
    return InEnvelope(game::ResetPiggyBankCommand());
}

game::PlayerCommand ResetPiggyBankReminderCommand::Create() {
    return InEnvelope(game::ResetPiggyBankReminderCommand());
}

} // namespace glimmer
