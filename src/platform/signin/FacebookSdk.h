#pragma once

#include "common/Slot.h"
#include "engine/core/Task.h"

namespace glimmer {

/// The social network's SDK.
class FacebookSdk {
public:
    struct AccessToken {
        std::string TokenString;
        /// A decimal number.
        std::string UserId;
    };

    /// What a limited login tells about its user.
    struct Profile {
        std::string UserId;
        std::string Name;
        std::string FirstName;
        std::string LastName;
        std::string Email;
        std::string ImageUrl;
    };

    /// The desktop's stand-in while `Installed` is empty.
    static FacebookSdk& Current();
    /// Whether `Current` is the desktop's stand-in, which reaches no network.
    static bool IsStandIn() { return !Installed; }
    static inline Slot<FacebookSdk> Installed{"FacebookSdk"};

    virtual ~FacebookSdk() = default;

    /// `IsInitialized` tells how it went.
    virtual Task<> Init(std::string appId, std::string clientToken) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    /// Nothing when the player cancels or the login fails.
    virtual Task<std::optional<AccessToken>> LogInWithReadPermissions(std::vector<std::string> permissions) = 0;
    /// The authentication token of a login without tracking, or an empty text.
    virtual Task<std::string> LogInLimited(std::vector<std::string> permissions, std::string nonce) = 0;
    virtual std::optional<Profile> CurrentProfile() const = 0;

    /// Lets the player choose friends to invite, and gives the SDK's raw result.
    virtual Task<std::string> AppRequest(std::string message) = 0;
};

} // namespace glimmer
