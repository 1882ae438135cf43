#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"

#include <map>

namespace glimmer {

struct PushMessage {
    struct Banner {
        std::string Title;
        std::string Body;
    };

    std::map<std::string, std::string> Data;
    /// Absent from a message that the player does not see.
    std::optional<Banner> Notification;
};

/// The push-messaging SDK. Its events come on the main thread.
class PushMessaging {
public:
    /// While `Installed` is empty, the desktop's stand-in: it has a token from the start, and no message reaches it.
    static PushMessaging& Current();
    static inline Slot<PushMessaging> Installed{"PushMessaging"};

    virtual ~PushMessaging() = default;

    /// Whether the SDK fetches and registers a token by itself when it starts, rather than when the player is asked.
    virtual void SetTokenRegistrationOnInit(bool enabled) = 0;
    /// Empty, or an error, while the device has none.
    virtual Task<std::string> GetToken() = 0;
    /// Finishes when the player has answered. Only `TokenReceived` tells that they agreed.
    virtual Task<> RequestPermission() = 0;
    virtual Task<> Subscribe(std::string topic) = 0;
    virtual Task<> Unsubscribe(std::string topic) = 0;

    Event<std::string> TokenReceived;
    Event<PushMessage> MessageReceived;
};

} // namespace glimmer
