#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// Completes a decoration task: spends its price, grants its rewards and records it. The caller has checked that it
/// is open and affordable; the command fails on a level too low, and leaves a task already completed or no longer
/// affordable as it is, recording nothing. With `Force`, neither level nor price counts, and nothing is spent.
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
