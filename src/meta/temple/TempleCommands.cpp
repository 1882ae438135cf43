/*
 * Builds the temple's commands and carries them out on the player. A Create function packs its
 * arguments into a message and puts it in an envelope, and the Execute for that message later
 * applies it to the player in the context. Execution goes by the command's own time, so the window
 * and the cooldown follow from that time and not from the clock. Progress sits in the TempleState
 * that TempleManager hands out by reference, while pickaxes are a resource of the player, changed
 * through grants.
 */
#include "meta/temple/TempleCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "meta/temple/TempleManager.h"

namespace glimmer {
namespace {

constexpr Logger BreakTileLog{"TempleBreakTileCommand"};
constexpr Logger DoorCompleteLog{"TempleDoorCompleteCommand"};
constexpr Logger PurchasePickaxeLog{"TemplePurchasePickaxeCommand"};
constexpr Logger ResetLog{"TempleResetCommand"};

// Hours from a rewarded video to the end of its cooldown: one watched at 10:00 stamps 10:00 of the
// next day.
constexpr double RvCooldownHours = 24;

} // namespace

game::PlayerCommand TempleBreakTileCommand::Create(const Args& args) {
    game::TempleBreakTileCommand command;
    command.set_row(args.Row);
    command.set_col(args.Col);
    command.set_cost(args.Cost);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::TempleBreakTileCommand& command, CommandContext& context) {
    BreakTileLog.Info("Executing TempleBreakTile command.");
    game::TempleState& state = TempleManager::GetState(context.Player, context.CommandTime);
    // Row and column go in as two entries, row first: breaking (2, 3) after (0, 1) leaves 0, 1, 2,
    // 3. The order of these two lines is part of the stored format.
    state.add_tiles_cleared(command.row());
    state.add_tiles_cleared(command.col());
    // A spend is a grant of a negative amount: a cost of 1 grants -1 pickaxe.
    context.Player.GrantResource(KnownETs::ResourceTemplePickaxe, -command.cost(), context.CommandTime,
                                 GrantContext(GrantContextType::Temple));
    return Ok();
}
GLIMMER_COMMAND(TempleBreakTileCommand);

game::PlayerCommand TempleDoorCompleteCommand::Create() {
    return InEnvelope(game::TempleDoorCompleteCommand());
}

static CommandResult Execute(const game::TempleDoorCompleteCommand& /*command*/, CommandContext& context) {
    DoorCompleteLog.Info("Executing TempleDoorComplete command.");
    // The number of completed doors is also the index of the active one: with 2 completed, the
    // entry at index 2 is paid, and the messages call it door 3.
    const int door = TempleManager::GetState(context.Player, context.CommandTime).doors_completed();
    const auto& doors = TempleManager::Component(context.Player).temple_configs();
    if (door < 0 || door >= doors.size()) {
        // Content with fewer doors than the player has opened pays nothing and leaves the temple as it is.
        DoorCompleteLog.Error("The temple has no door {}: its content holds {}", door + 1, doors.size());
        // The lookup by index below relies on the refusal ending the command here.
        Refuse("The temple has no door {}", door + 1);
    }
    const game::TempleDoorConfig& config = doors.Get(door);
    const GrantResult granted = GrantManager::ProcessGrants(config.rewards(), context.Player, context.CommandTime,
                                                            GrantContext(GrantContextType::Temple));
    // Paying may re-enter the wallet, so the state is looked up again.
    game::TempleState& state = TempleManager::GetState(context.Player, context.CommandTime);
    state.set_doors_completed(state.doors_completed() + 1);
    // The cleared tiles belong to the door just finished; if kept, they would carry over to the
    // next one.
    state.clear_tiles_cleared();
    return OkWithGrants(granted.AllGrants);
}
GLIMMER_COMMAND(TempleDoorCompleteCommand);

game::PlayerCommand TemplePurchasePickaxeCommand::Create(const Args& args) {
    game::TemplePurchasePickaxeCommand command;
    command.set_rv(args.Rv);
    command.set_resource_etid(args.ResourceEtid);
    command.set_cost(args.Cost);
    command.set_amount(args.Amount);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::TemplePurchasePickaxeCommand& command, CommandContext& context) {
    PurchasePickaxeLog.Info("Executing TemplePurchasePickaxe command.");
    const DateTime now = context.CommandTime;
    const GrantContext purchase(GrantContextType::TemplePurchasePickaxe);
    game::TempleState& state = TempleManager::GetState(context.Player, context.CommandTime);
    if (command.rv()) {
        *state.mutable_rv_cooldown_timestamp() = ToTimestamp(now + TimeSpan::FromHours(RvCooldownHours));
    } else {
        // A purchase counts once whatever its amount: buying 3 pickaxes raises the count by 1. A
        // video leaves the count alone and spends nothing.
        state.set_pickaxes_purchased(state.pickaxes_purchased() + 1);
        context.Player.GrantResource(command.resource_etid(), -command.cost(), now, purchase);
    }
    context.Player.GrantResource(KnownETs::ResourceTemplePickaxe, command.amount(), now, purchase);
    return Ok();
}
GLIMMER_COMMAND(TemplePurchasePickaxeCommand);

game::PlayerCommand TempleResetCommand::Create(const Args& args) {
    game::TempleResetCommand command;
    *command.mutable_state() = args.State;
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::TempleResetCommand& command, CommandContext& context) {
    ResetLog.Info("Executing TempleReset command.");
    // ResetPlayerState also resets the pickaxes and the engagement value, just as when a command
    // meets a new window in GetState.
    TempleManager::ResetPlayerState(context.Player, command.state(), context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(TempleResetCommand);

} // namespace glimmer
