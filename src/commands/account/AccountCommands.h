#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <string>

namespace glimmer {

namespace FinalizeAccountSetupCommand {
game::PlayerCommand Create();
}

/// Stores the push-notification token of one device.
namespace RecordDeviceTokenCommand {
game::PlayerCommand Create(const std::string& deviceId, const std::string& platform, const std::string& token);
}

namespace SaveInviteLinkCommand {
game::PlayerCommand Create(const std::string& uniqueId, DateTime expires);
}

namespace ProfilePictureReportedCommand {
game::PlayerCommand Create(int64_t playerId);
}

} // namespace glimmer
