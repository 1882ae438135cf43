/*
 * Applies changes to the piggy bank on the player's record: fills, resets, reminder times and the
 * payout of a purchase. The `Create` functions wrap a request in an envelope, and the matching
 * `Execute` carries it out at the command's time. The payout works directly on the record and
 * hands its grant back through the caller's list.
 */
#include "monetization/piggybank/PiggyBankCommands.h"

#include "commands/Command.h"
#include "common/Timestamps.h"
#include "content/rewards/Grants.h"
#include "events/ModelEvents.h"
#include "monetization/piggybank/PiggyBankManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PiggyBankCommands"};

CommandResult Execute(const game::FillPiggyBankCommand& command, CommandContext& context) {
    Log.Info("Executing FillPiggyBank command.");
    game::PiggyBankState* state = PiggyBankManager::GetState(context.Player, context.CommandTime);
    // Without a template to bind to, the fill is dropped but the command still succeeds.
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
    // This look-up binds too: a player without a bank gets an empty one stored here.
    game::PiggyBankState* state = PiggyBankManager::GetState(context.Player, context.CommandTime);
    const game::PiggyBankComponent* bank = state ? PiggyBankManager::GetComponent(context.Player, *state) : nullptr;
    if (!bank) {
        return Ok();
    }
    *state->mutable_next_purchase_reminder_at() =
        ToTimestamp(context.CommandTime.AddSeconds(bank->purchase_reminder_cooldown()));
    return Ok();
}

GLIMMER_COMMAND(FillPiggyBankCommand);
GLIMMER_COMMAND(ResetPiggyBankCommand);
GLIMMER_COMMAND(ResetPiggyBankReminderCommand);

} // namespace

void PayPiggyBankPurchase(Player& player, const game::EntityTemplate& product, DateTime /*now*/,
                          std::vector<game::Grant>& grants) {
    if (!player.Record().has_piggy_bank_state()) {
        return;
    }
    const game::PiggyBankState& state = player.Record().piggy_bank_state();
    const game::PiggyBankComponent* bank = PiggyBankManager::GetComponent(player, state);
    // Returning before any change leaves the savings and the tier as they were.
    if (!bank || bank->iap_etid() != product.entity_template_id()) {
        return;
    }
    Log.Info("Paying out the piggy bank's {}", state.amount());
    // Savings of 120 in a bank of 100 pay 100; the excess is lost with the state. `state` refers
    // into the record, so the grant must be made before the record is cleared.
    grants.push_back(MakeResourceGrant(bank->resource_etid(), std::min(state.amount(), bank->fill_amount())));
    const int tier = player.GetCounterValue(PiggyBankManager::PurchaseCounter);
    // The counter runs 0, 1, 2 and back to 0. It moves before the reset event, so listeners
    // already see the new tier.
    player.SetCounter(PiggyBankManager::PurchaseCounter, (tier + 1) % PiggyBankManager::Tiers);
    player.Record().clear_piggy_bank_state();
    PiggyBankResetModelEvent::Raise(player);
}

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
