/*
 * Records notifications in memory under fresh ids, and shows none.
 */
#include "platform/NotificationCenter.h"

#include <stdexcept>

namespace glimmer {

NotificationCenter& NotificationCenter::Current() {
    return StandIn<DesktopNotificationCenter>();
}

int DesktopNotificationCenter::Send(DeviceNotification notification) {
    if (!Channels.contains(notification.Channel)) {
        throw std::invalid_argument("Unknown notification channel " + notification.Channel);
    }
    // Counts up before use: the first id is 1, and a cancelled id does not come back.
    Scheduled[++LastId] = std::move(notification);
    return LastId;
}

} // namespace glimmer
