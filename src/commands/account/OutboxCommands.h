#pragma once

#include "schema/player_command.pb.h"

#include <string>

namespace glimmer {

/// How many requests the save keeps for services; a full outbox lets its oldest go.
inline constexpr int ServiceOutboxKept = 100;

/// Keeps what a deed owes a service in the save, at once, before the request leaves (`ServiceOutbox`). An entry
/// without a key, or whose key is kept already, changes nothing.
namespace KeepServiceRequestCommand {
game::PlayerCommand Create(game::ServiceOutboxEntry entry);
}

/// The service has answered the request of that key.
namespace ForgetServiceRequestCommand {
game::PlayerCommand Create(const std::string& key);
}

} // namespace glimmer
