#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

namespace glimmer {

namespace StartSessionCommand {
game::PlayerCommand Create();
}

/// Adds the time since the session began, or was last banked, to the time played.
namespace BankSessionTimeCommand {
game::PlayerCommand Create();
}

/// Opens a new active day. Whether the day is new is for the caller to tell.
namespace LogDAUCommand {
struct Args {
    /// Whole days since 1970-01-01 UTC.
    int DauIndex = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace LogDAUCommand

namespace PlayerHistoryTimePlayedCommand {
/// In seconds.
struct Args {
    int SecondsPlayed = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PlayerHistoryTimePlayedCommand

/// The first command that a remote simulation sends. Its result holds the whole player.
namespace InitialHandshakeCommand {
game::PlayerCommand Create(DateTime applicationStartTime);
}

} // namespace glimmer
