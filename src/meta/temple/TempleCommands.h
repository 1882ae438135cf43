#pragma once

#include "schema/meta_state.pb.h"
#include "schema/player_command.pb.h"

// The changes to the player's temple. Each first takes the state of the current window, so one that runs after a new
// window has begun applies to its fresh state. None of them checks the balances: the views do.

namespace glimmer {

/// Breaks a tile of the active door and spends its pickaxes.
namespace TempleBreakTileCommand {
struct Args {
    int Row = 0;
    int Col = 0;
    int Cost = 1;
};
game::PlayerCommand Create(const Args& args);
} // namespace TempleBreakTileCommand

/// Pays the active door's rewards, which it answers, and moves on to the next door.
namespace TempleDoorCompleteCommand {
game::PlayerCommand Create();
}

/// Grants pickaxes, either for gems, counted against the window's limit, or after a rewarded video, which then cools
/// down for a day.
namespace TemplePurchasePickaxeCommand {
struct Args {
    bool Rv = false;
    int ResourceEtid = 0;
    int Cost = 0;
    int Amount = 1;
};
game::PlayerCommand Create(const Args& args);
} // namespace TemplePurchasePickaxeCommand

/// Installs the state of a new window.
namespace TempleResetCommand {
struct Args {
    game::TempleState State;
};
game::PlayerCommand Create(const Args& args);
} // namespace TempleResetCommand

} // namespace glimmer
