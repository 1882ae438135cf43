#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The player's side of a match played for stakes. Each step happens once: a repeat logs an error and succeeds.
namespace glimmer {

namespace InitializeHighStakesMatchCommand {
struct Args {
    std::string MatchId;
    /// The stakes table.
    int EntityTemplateId = 0;
    int StakesAmount = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace InitializeHighStakesMatchCommand

/// Takes the table's buy-in. Fails for a player who cannot pay it.
namespace DepositTableStakesCommand {
struct Args {
    std::string MatchId;
    /// The stakes table.
    int EntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace DepositTableStakesCommand

namespace ConcludeStakesMatchCommand {
struct Args {
    std::string MatchId;
    /// The stakes table.
    int EntityTemplateId = 0;
    /// Names the way in which the match ended.
    std::string Disposition;
    bool DidWin = false;
    int GemRewardAmount = 0;
    bool DidBothPlayersDeposit = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace ConcludeStakesMatchCommand

} // namespace glimmer
