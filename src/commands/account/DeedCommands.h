#pragma once

#include "schema/player_command.pb.h"

#include <string>

namespace glimmer {

/// How many deeds awaiting their answers the save keeps; past it, the oldest goes.
inline constexpr int PendingDeedsKept = 50;

/// Keeps a deed's key in the save, at once, before its request leaves (`Deeds`). A deed without a subject or a key, or
/// one of a subject kept already, changes nothing.
namespace KeepPendingDeedCommand {
game::PlayerCommand Create(game::PendingDeed deed);
}

/// The deed of that key has its answer.
namespace ForgetPendingDeedCommand {
game::PlayerCommand Create(const std::string& key);
}

} // namespace glimmer
