/*
 * Sets named flags, counters and timers on the player. The commands carry the final value, never a
 * difference: an increment is worked out while the command is being created, and Execute only
 * stores the result. Flags and timers go straight into maps of the record, counters through the
 * player's SetCounter.
 */
#include "commands/account/FlagCommands.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/Command.h"
#include "common/ExactMath.h"

namespace glimmer {

constexpr Logger Log{"FlagCommands"};

game::PlayerCommand SetFlagCommand::Create(const Args& args) {
    game::SetFlagCommand command;
    command.set_flag_name(args.FlagName);
    command.set_flag_value(args.FlagValue);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SetFlagCommand::CreateIncrement(const Player& player, const IncrementArgs& args) {
    // With the flag at 4 and the default amount of 1, the command carries 5. WrappingAdd is used
    // because a plain signed overflow is undefined.
    return Create({.FlagName = args.FlagName, .FlagValue = WrappingAdd(player.GetFlag(args.FlagName), args.Amount)});
}

static CommandResult Execute(const game::SetFlagCommand& command, CommandContext& context) {
    Log.Info("Processing set player flag command {} {}", command.flag_name(), command.flag_value());
    (*context.Player.Record().mutable_flags())[command.flag_name()] = command.flag_value();
    return Ok();
}
GLIMMER_COMMAND(SetFlagCommand);

game::PlayerCommand SetCounterCommand::Create(const Args& args) {
    game::SetCounterCommand command;
    command.set_counter(args.Counter);
    command.set_amount(args.Amount);
    return InEnvelope(std::move(command));
}

// Reads the active player through GameState::Player without a null check, so a player must be
// loaded before this is called.
game::PlayerCommand SetCounterCommand::Increment(const IncrementArgs& args) {
    return Create({.Counter = args.Counter,
                   .Amount = WrappingAdd(GameState::Player->GetCounterValue(args.Counter), args.Amount)});
}

// Leaves the amount at its default of 1: a counter at 7 gives a command that stores 8.
game::PlayerCommand SetCounterCommand::IncrementCounter(const std::string& counterName) {
    return Increment({.Counter = counterName});
}

static CommandResult Execute(const game::SetCounterCommand& command, CommandContext& context) {
    Log.Info("Executing SetCounter command.");
    context.Player.SetCounter(command.counter(), command.amount());
    return Ok();
}
GLIMMER_COMMAND(SetCounterCommand);

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName) {
    // The game time is read now, not when the command runs, so time spent waiting in between does
    // not shift the timer.
    return Create({.TimerName = timerName, .TimerValue = GameTime::Now()});
}

game::PlayerCommand SetTimerCommand::Create(const Args& args) {
    // Both argument structs use the same field names, so the type of TimerValue picks the
    // overload. Whole seconds lead to the one that builds the message.
    return Create({.TimerName = args.TimerName, .TimerValue = ToUnixSeconds(args.TimerValue)});
}

game::PlayerCommand SetTimerCommand::Create(const UnixSecondsArgs& args) {
    game::SetTimerCommand command;
    command.set_timer_name(args.TimerName);
    command.set_timer_value(args.TimerValue);
    return InEnvelope(std::move(command));
}

// Writes to the record at once and enqueues nothing, so it belongs inside a command that is
// already running. An existing timer of that name is overwritten.
void SetTimerCommand::SetTimeInternalLogic(Player& player, const std::string& timerName, std::int64_t timerValue) {
    (*player.Record().mutable_client_timers())[timerName] = timerValue;
}

static CommandResult Execute(const game::SetTimerCommand& command, CommandContext& context) {
    Log.Info("Processing set timer command {} {}", command.timer_name(), command.timer_value());
    SetTimerCommand::SetTimeInternalLogic(context.Player, command.timer_name(), command.timer_value());
    return Ok();
}
GLIMMER_COMMAND(SetTimerCommand);

game::PlayerCommand DummyCommand::Create() {
    return InEnvelope(game::DummyCommand());
}

static CommandResult Execute(const game::DummyCommand&, CommandContext&) {
    return Ok();
}
GLIMMER_COMMAND(DummyCommand);

} // namespace glimmer
