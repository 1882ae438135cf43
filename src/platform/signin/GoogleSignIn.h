#pragma once

#include "common/Slot.h"
#include "engine/core/Task.h"

namespace glimmer {

/// The Google sign-in plugin.
class GoogleSignIn {
public:
    struct User {
        std::string Email;
        std::string IdToken;
        std::string AuthCode;
        std::string DisplayName;
        /// Empty when the account has no picture.
        std::string ImageUrl;
    };

    struct Error : std::runtime_error {
        struct Cause {
            std::string Message;
            std::string Source;
            int Number = 0;
        };

        Error(std::string status, const std::string& message) : runtime_error(message), Status(std::move(status)) {}

        std::string Status;
        int Number = 0;
        std::string HelpLink;
        std::optional<Cause> Inner;
    };

    /// The desktop's stand-in while `Installed` is empty.
    static GoogleSignIn& Current();
    static inline Slot<GoogleSignIn> Installed{"GoogleSignIn"};

    virtual ~GoogleSignIn() = default;

    /// Once in a process. Sign-ins then ask for all that a `User` holds.
    virtual void Configure(std::string webClientId) = 0;
    virtual bool HasConfigured() const = 0;

    /// Nothing when the player cancels. Fails with an `Error`.
    virtual Task<std::optional<User>> SignIn() = 0;
};

} // namespace glimmer
