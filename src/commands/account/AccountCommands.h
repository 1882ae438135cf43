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
struct Args {
    std::string DeviceId;
    /// The push-notification token.
    std::string TokenId;
    std::string Platform;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordDeviceTokenCommand

namespace SaveInviteLinkCommand {
struct Args {
    std::string UniqueId;
    DateTime Expires;
};
game::PlayerCommand Create(const Args& args);
} // namespace SaveInviteLinkCommand

namespace ProfilePictureReportedCommand {
struct Args {
    std::int64_t PlayerId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ProfilePictureReportedCommand

} // namespace glimmer
