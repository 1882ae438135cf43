#pragma once

#include "schema/player_command.pb.h"

#include <string>

// An engagement value is a multiplier for recent play. Once stored under an id, it stays fixed until it is cleared.

namespace glimmer {

namespace SetEngagementModValueCommand {
struct Args {
    std::string Id;
    float Value = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetEngagementModValueCommand

namespace ClearEngagementModValueCommand {
game::PlayerCommand Create(const std::string& id);
}

namespace ForceResetAllEngagementModValuesCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
