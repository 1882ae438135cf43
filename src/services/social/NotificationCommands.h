#pragma once

#include "services/social/SocialCommand.h"

namespace glimmer {

/// The service tells these commands apart by the one key that each adds to the body.
struct BaseNotificationCommand {
    using Response = BaseSocialCommandResponse;
    static constexpr char ActionName[] = "Notifications";
};

struct ClearBadgeCommand : BaseNotificationCommand {
    Json PostBody() const;
};

struct RegisterNotificationTokenCommand : BaseNotificationCommand {
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    std::string Token;
};

struct SendTestNotificationCommand : BaseNotificationCommand {
    Json PostBody() const;

    std::string Title;
    std::string Body;
    /// In seconds.
    int32_t Delay = 0;
};

} // namespace glimmer
