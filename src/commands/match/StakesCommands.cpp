/*
 * Runs the player's side of a stakes match in three steps: open the match state, take the buy-in,
 * then record the end and pay out. The steps share one state per match id in the player's high
 * stakes record, and its deposited and concluded flags keep a repeated command from charging or
 * paying twice. A deposit that arrives before the state exists creates it, while a conclusion
 * without a state changes nothing. The Create functions build the commands and the Execute
 * functions carry them out.
 */
#include "commands/match/StakesCommands.h"

#include "commands/Command.h"
#include "commands/match/Payment.h"
#include "common/Timestamps.h"
#include "player/records/HighStakes.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StakesCommands"};

// Throws for a template without the stakes component, so callers can read the buy-in and the
// reward without a check of their own.
const game::StakesTableComponent& RequireTable(const Player& player, int etid) {
    const auto& components = player.RequireEntityTemplate(etid).components();
    if (!components.has_table_stakes()) {
        throw std::invalid_argument(fmt::format("{} is not a stakes table", etid));
    }
    return components.table_stakes();
}

// The buy-in and reward are copied from the table, so the state keeps them as they stood when it
// was created.
game::HighStakesMatchState& CreateState(Player& player, const std::string& matchId, int tableEtid, DateTime now) {
    const game::StakesTableComponent& table = RequireTable(player, tableEtid);
    // This subscript inserts an entry if there is none. The table is looked up first, so a bad
    // table id throws before an empty state is left behind.
    game::HighStakesMatchState& state = (*player.HighStakes().mutable_matches())[matchId];
    *state.mutable_created_date() = ToTimestamp(now);
    state.set_match_id(matchId);
    state.set_table_entity_template_id(tableEtid);
    state.set_reward_amount(table.reward_amount());
    state.set_stakes_amount(table.buy_in());
    RecordAuditTrail(player.HighStakes(),
                     fmt::format("Initialized high stakes state {} - for gems {}", matchId, table.buy_in()), now);
    return state;
}

CommandResult Execute(const game::InitializeHighStakesMatchCommand& command, CommandContext& context) {
    Log.Info("BEGIN EXECUTE");
    // An existing state stays as it is, since creating it again would overwrite its amounts and
    // creation date.
    if (GetMatchState(context.Player.HighStakes(), command.match_id())) {
        Log.Error("Already found state? wtf? {}", command.match_id());
        return Ok();
    }
    CreateState(context.Player, command.match_id(), command.entity_template_id(), context.CommandTime);
    Log.Info("Saved state under {}", command.match_id());
    return Ok();
}

CommandResult Execute(const game::DepositTableStakesCommand& command, CommandContext& context) {
    Player& player = context.Player;
    // Looked up before anything else, so an entity that is no table ends the command with no state
    // made and no gems taken.
    const int buyIn = RequireTable(player, command.entity_template_id()).buy_in();
    game::HighStakesMatchState* state = GetMatchState(player.HighStakes(), command.match_id());
    if (!state) {
        Log.Error("Table stakes were deposited before the match was correctly initialized {}", command.match_id());
        state = &CreateState(player, command.match_id(), command.entity_template_id(), context.CommandTime);
    }
    // Tested ahead of the payment, so a repeat costs nothing.
    if (state->has_deposited()) {
        Log.Error("Attempting to deposit when a player has already deposited, returning ok");
        return Ok();
    }
    if (!TryPay(player, {buyIn}, context.CommandTime, GrantContextType::DepositTableStakes)) {
        return Fail("Failed to buy in, player didn't have enough gems");
    }
    // Set once the payment has gone through, so a player who was short of gems can try the deposit
    // again.
    state->set_has_deposited(true);
    RecordAuditTrail(player.HighStakes(), fmt::format("Bought into match {} - for gems {}", command.match_id(), buyIn),
                     context.CommandTime);
    return Ok();
}

// The gems paid depend on the command's reward amount alone; the win flag and the disposition are
// just recorded.
CommandResult Execute(const game::ConcludeStakesMatchCommand& command, CommandContext& context) {
    Player& player = context.Player;
    game::HighStakesMatchState* state = GetMatchState(player.HighStakes(), command.match_id());
    if (!state) {
        Log.Error("Tried to conclude a match, but we couldn't find match state - this should not happen");
        return Ok();
    }
    if (state->did_conclude()) {
        Log.Error("Match was already concluded");
        return Ok();
    }

    const int payout = command.gem_reward_amount();
    state->set_did_conclude(true);
    *state->mutable_ended_date() = ToTimestamp(context.CommandTime);
    state->set_ending_disposition(command.disposition());
    // Replaces the table's reward, stored at creation, with the amount paid: a table reward of 200
    // and a payout of 0 leave 0.
    state->set_reward_amount(payout);
    state->set_did_win(command.did_win());
    // A payout of zero or less is recorded but grants nothing.
    if (payout > 0) {
        player.GrantResource(KnownETs::PremiumCurrency, payout, context.CommandTime, GrantContextType::WinStakesMatch);
    }
    RecordAuditTrail(player.HighStakes(),
                     fmt::format("Match concluded {} - reward gems {} - disposition: {}", command.match_id(), payout,
                                 command.disposition()),
                     context.CommandTime);
    return Ok();
}

GLIMMER_COMMAND(InitializeHighStakesMatchCommand);
// Urgent: the service holds the stake before the wallet gives it, and a crash before the next save would leave the
// gems with the player while the opponent plays for them.
GLIMMER_COMMAND(DepositTableStakesCommand, CommandTraits{.Urgent = true});
GLIMMER_COMMAND(ConcludeStakesMatchCommand);

} // namespace

game::PlayerCommand InitializeHighStakesMatchCommand::Create(const Args& args) {
    game::InitializeHighStakesMatchCommand command;
    command.set_match_id(args.MatchId);
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_stakes_amount(args.StakesAmount);
    return InEnvelope(std::move(command));
}

game::PlayerCommand DepositTableStakesCommand::Create(const Args& args) {
    game::DepositTableStakesCommand command;
    command.set_match_id(args.MatchId);
    command.set_entity_template_id(args.EntityTemplateId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ConcludeStakesMatchCommand::Create(const Args& args) {
    game::ConcludeStakesMatchCommand command;
    command.set_match_id(args.MatchId);
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_disposition(args.Disposition);
    command.set_did_win(args.DidWin);
    command.set_gem_reward_amount(args.GemRewardAmount);
    command.set_did_both_players_deposit(args.DidBothPlayersDeposit);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
