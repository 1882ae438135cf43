#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// The envelope in which the pipeline carries a command, which it takes over: a `Create` fills the command's message
/// and ends with `return InEnvelope(std::move(command));`.
game::PlayerCommand InEnvelope(google::protobuf::Message&& command);

} // namespace glimmer
