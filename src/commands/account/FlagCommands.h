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
struct Args {
    std::string FlagName;
    int FlagValue = 0;
};
game::PlayerCommand Create(const Args& args);
struct IncrementArgs {
    std::string FlagName;
    int Amount = 1;
};
/// Stores the player's value plus the amount.
game::PlayerCommand CreateIncrement(const Player& player, const IncrementArgs& args);
} // namespace SetFlagCommand

namespace SetCounterCommand {
struct Args {
    std::string Counter;
    /// Stored, not added.
    int Amount = 0;
};
game::PlayerCommand Create(const Args& args);
struct IncrementArgs {
    std::string Counter;
    int Amount = 1;
};
/// Stores the active player's value plus the amount.
game::PlayerCommand Increment(const IncrementArgs& args);
game::PlayerCommand IncrementCounter(const std::string& counterName);
} // namespace SetCounterCommand

namespace SetTimerCommand {
/// Sets the timer to the game time.
game::PlayerCommand Create(const std::string& timerName);
struct Args {
    std::string TimerName;
    /// Kept in whole Unix seconds.
    DateTime TimerValue;
};
game::PlayerCommand Create(const Args& args);
struct UnixSecondsArgs {
    std::string TimerName;
    /// A time already in whole Unix seconds, kept as it is.
    std::int64_t TimerValue = 0;
};
game::PlayerCommand Create(const UnixSecondsArgs& args);
/// For other commands that set a timer.
void SetTimeInternalLogic(Player& player, const std::string& timerName, std::int64_t timerValue);
} // namespace SetTimerCommand

/// Changes nothing, but gets a change that was made outside a command saved.
namespace DummyCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
