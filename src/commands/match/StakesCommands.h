#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The player's side of a match played for stakes. Each step happens once: a repeat logs an error and succeeds.
namespace glimmer {

namespace InitializeHighStakesMatchCommand {
game::PlayerCommand Create(const std::string& matchId, int tableEntityTemplate, int stakesAmount);
}

/// Takes the table's buy-in. Fails for a player who cannot pay it.
namespace DepositTableStakesCommand {
game::PlayerCommand Create(const std::string& matchId, int tableEntityTemplate);
}

namespace ConcludeStakesMatchCommand {
game::PlayerCommand Create(const std::string& matchId, int tableEntityTemplate, bool didWin,
                           const std::string& disposition, int gemRewardAmount, bool didBothPlayersDepositStakes);
}

} // namespace glimmer
