#pragma once

#include "services/social/signin/SignInResult.h"

namespace glimmer {

class SocialManager;

struct GoogleConnectResult final : SignInResult {
    StatsProperties GetStatsProps() const override;

    std::string FullName;
    std::string Token;
    std::string AuthCode;
    std::string ProfileImageUrl;
    bool DidCancel = false;
};

/// Signs the player in with a Google account. Whoever needs it creates it.
class GoogleBindings final : public Object {
public:
    Task<bool> Init(std::shared_ptr<UserAccountManager> accountManager, SocialManager& social);

    /// Whatever goes wrong shows in the result.
    Task<GoogleConnectResult> Login();

private:
    Task<GoogleConnectResult> SignIn();

    Ref<SocialManager> _socialManager;
    std::shared_ptr<UserAccountManager> _accountManager;
};

} // namespace glimmer
