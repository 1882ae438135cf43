#pragma once

#include "schema/player_command.pb.h"

#include <map>
#include <string>

// The foreign game state is a free-form map of texts that travels with the save. The game itself never reads it.

namespace glimmer {

/// Replaces the whole map.
namespace SetForeignGameStateCommand {
game::PlayerCommand Create(const std::map<std::string, std::string>& map);
}

namespace SetForeignGameStateKeyCommand {
struct Args {
    std::string Key;
    std::string Value;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetForeignGameStateKeyCommand

} // namespace glimmer
