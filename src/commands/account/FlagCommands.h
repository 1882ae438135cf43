#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// An increment reads the present value when it is created and stores the sum: of two that are created before either
// has run, only the later counts.

namespace glimmer {

class Player;

namespace SetFlagCommand {
game::PlayerCommand Create(const std::string& flagName, int flagValue);
game::PlayerCommand CreateIncrement(const Player& player, const std::string& flagName, int amount);
} // namespace SetFlagCommand

namespace SetCounterCommand {
game::PlayerCommand Create(const std::string& counter, int amount);
game::PlayerCommand Increment(const std::string& counter, int amount);
game::PlayerCommand IncrementCounter(const std::string& counterName);
} // namespace SetCounterCommand

namespace SetTimerCommand {
/// Sets the timer to the game time.
game::PlayerCommand Create(const std::string& timerName);
game::PlayerCommand Create(const std::string& timerName, DateTime timer);
/// In Unix seconds.
game::PlayerCommand Create(const std::string& timerName, std::int64_t timerValue);
/// For other commands that set a timer.
void SetTimeInternalLogic(Player& player, const std::string& timerName, std::int64_t timerValue);
} // namespace SetTimerCommand

/// Changes nothing, but gets a change that was made outside a command saved.
namespace DummyCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
