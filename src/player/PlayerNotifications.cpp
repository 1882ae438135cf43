#include "player/Player.h"

namespace glimmer {

Task<bool> Player::SchedulePushNotificationForTime(std::string /*title*/, std::string /*body*/, int /*hourOfDay*/,
                                                   std::string /*pushNotifId*/) {
    co_return true;
}

Task<bool> Player::SendPushNotif(std::string /*title*/, std::string /*body*/, std::optional<DateTime> /*sendOn*/,
                                 std::string /*pushNotifId*/) {
    co_return true;
}

Task<bool> Player::ClearBadgeCount() {
    co_return true;
}

} // namespace glimmer
