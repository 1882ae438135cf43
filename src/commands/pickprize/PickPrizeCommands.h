#pragma once

#include "schema/player_command.pb.h"

// The changes to a pick-a-prize run. Each takes the run through `PickPrizeManager::StoredState`, so one that comes
// after a cool-down has ended acts on the fresh run. Each refuses what the board screen must never ask: a pick on a
// lost or finished run, a second exit of a run, a retry of a run that was not lost; only the retry checks a balance.

namespace glimmer {

/// Plays the stage: loses the run, or puts the stage's prize aside and moves on. Answers the prize, none for a loss.
namespace PickPrizeCommand {
struct Args {
    int Etid = 0;
    int Stage = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PickPrizeCommand

/// Ends the run: pays what it put aside unless it was lost, and starts the cool-down, whose end the first run of the
/// cycle fixes.
namespace PickPrizeExitCommand {
struct Args {
    int Etid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PickPrizeExitCommand

/// Starts another run during the cool-down, for event tickets (none after a video).
namespace PickPrizePlayAgainCommand {
struct Args {
    int Etid = 0;
    int TicketCost = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PickPrizePlayAgainCommand

/// Continues a lost run for gems; the stage lost cannot be lost again.
namespace PickPrizeRetryCommand {
struct Args {
    int Etid = 0;
    int CoinCost = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PickPrizeRetryCommand

} // namespace glimmer
