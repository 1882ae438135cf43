#pragma once

#include "common/Slot.h"
#include "engine/core/Task.h"

namespace glimmer {

/// The Apple sign-in plugin.
class AppleSignIn {
public:
    enum class Error { Unknown = 1000, Canceled = 1001, Failed = 1004 };

    struct PersonName {
        std::string GivenName;
        std::string FamilyName;
    };

    struct AppleIdCredential {
        std::string AuthorizationCode;
        std::optional<PersonName> FullName;
    };

    /// A credential of any other kind, such as a stored password.
    struct OtherCredential {};

    using Outcome = std::variant<AppleIdCredential, OtherCredential, Error>;

    /// The desktop's stand-in while `Installed` is empty.
    static AppleSignIn& Current();
    static inline Slot<AppleSignIn> Installed{"AppleSignIn"};

    virtual ~AppleSignIn() = default;

    virtual bool IsCurrentPlatformSupported() const = 0;
    /// Asks for the full name and the e-mail address. It finishes inside an `Update`.
    virtual Task<Outcome> LoginWithAppleId() = 0;
    virtual void Update() = 0;
};

} // namespace glimmer
