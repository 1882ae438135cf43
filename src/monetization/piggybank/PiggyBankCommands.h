#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// Adds to the piggy bank, without a cap. A player without a bank binds one first.
namespace FillPiggyBankCommand {
struct Args {
    int Amount = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace FillPiggyBankCommand

/// Forgets the bank: the next one binds afresh, empty.
namespace ResetPiggyBankCommand {
game::PlayerCommand Create();
}

/// The next automatic showing of the bank waits its cooldown from now.
namespace ResetPiggyBankReminderCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
