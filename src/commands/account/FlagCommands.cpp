#include "commands/account/FlagCommands.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/Command.h"
#include "common/ExactMath.h"

namespace glimmer {

constexpr Logger Log{"FlagCommands"};

game::PlayerCommand SetFlagCommand::Create(const std::string& flagName, int flagValue) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_set_flag();
    command.set_flag_name(flagName);
    command.set_flag_value(flagValue);
    return envelope;
}

game::PlayerCommand SetFlagCommand::CreateIncrement(const Player& player, const std::string& flagName, int amount) {
    return Create(flagName, WrappingAdd(player.GetFlag(flagName), amount));
}

static CommandResult Execute(const game::SetFlagCommand& command, CommandContext& context) {
    Log.Info("Processing set player flag command {} {}", command.flag_name(), command.flag_value());
    (*context.Player.Record().mutable_flags())[command.flag_name()] = command.flag_value();
    return Ok();
}
GLIMMER_COMMAND(SetFlagCommand);

game::PlayerCommand SetCounterCommand::Create(const std::string& counter, int amount) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_set_counter();
    command.set_counter(counter);
    command.set_amount(amount);
    return envelope;
}

game::PlayerCommand SetCounterCommand::Increment(const std::string& counter, int amount) {
    return Create(counter, WrappingAdd(GameState::Player->GetCounterValue(counter), amount));
}

game::PlayerCommand SetCounterCommand::IncrementCounter(const std::string& counterName) {
    return Increment(counterName, 1);
}

static CommandResult Execute(const game::SetCounterCommand& command, CommandContext& context) {
    Log.Info("Executing SetCounter command.");
    context.Player.SetCounter(command.counter(), command.amount());
    return Ok();
}
GLIMMER_COMMAND(SetCounterCommand);

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName) {
    return Create(timerName, GameTime::Now());
}

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName, DateTime timer) {
    return Create(timerName, ToUnixSeconds(timer));
}

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName, std::int64_t timerValue) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_set_timer();
    command.set_timer_name(timerName);
    command.set_timer_value(timerValue);
    return envelope;
}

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
    game::PlayerCommand envelope;
    envelope.mutable_dummy();
    return envelope;
}

static CommandResult Execute(const game::DummyCommand&, CommandContext&) {
    return Ok();
}
GLIMMER_COMMAND(DummyCommand);

} // namespace glimmer
