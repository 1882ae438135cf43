#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// Completes a decoration task: spends its price, grants its rewards and records it. The caller has checked that it
/// is open and affordable; the command tests only the level. With `Force`, not even that, and nothing is spent.
namespace CompleteTaskCommand {
struct Args {
    int TaskEtid = 0;
    bool Force = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace CompleteTaskCommand

/// Records a finished world, which makes the next of the sequence the current one, and grants its rewards, which it
/// answers.
namespace DecorationWorldCompletedCommand {
struct Args {
    int TaskWorldEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace DecorationWorldCompletedCommand

} // namespace glimmer
