#pragma once

#include "platform/signin/AppleSignIn.h"
#include "services/social/signin/SignInResult.h"

namespace glimmer {

struct AppleConnectResult final : SignInResult {
    /// None: this sign-in is not counted.
    StatsProperties GetStatsProps() const override { return {}; }

    /// Empty when the credential came without a name.
    std::string FullName;
    std::string Token;
    std::optional<AppleSignIn::Error> AppleErrorCode;
    bool DidCancel = false;
};

/// Signs the player in with an Apple ID.
class AppleBindings final : public Object {
public:
    Task<bool> Init(std::shared_ptr<UserAccountManager> accountManager);

    /// Finishes only while `Update` is being called.
    Task<AppleConnectResult> Login();

    /// Once a frame.
    void Update();

private:
    std::shared_ptr<UserAccountManager> _accountManager;
    bool _isSupported = false;
};

} // namespace glimmer
