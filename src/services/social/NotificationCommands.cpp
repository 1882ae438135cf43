/*
 * Builds the JSON body of the notification commands, whose arguments sit in an object under the
 * command's key. The answer to a registration is only logged, with a redaction marker in place of
 * its content.
 */
#include "services/social/NotificationCommands.h"

#include "engine/core/Logger.h"

namespace glimmer {

constexpr Logger Log{"NotificationCommands"};

Json ClearBadgeCommand::PostBody() const {
    return {{"ClearBadge", Json::object()}};
}

Json RegisterNotificationTokenCommand::PostBody() const {
    return {{"Register", {{"Token", Token}}}};
}

void RegisterNotificationTokenCommand::ParseResponse(const Json&, Response&) const {
    Log.Info("Got response {}", Redacted);
}

Json SendTestNotificationCommand::PostBody() const {
    return {{"TestNotif", {{"Body", Body}, {"Title", Title}, {"Delay", Delay}}}};
}

} // namespace glimmer
