#pragma once

#include "services/account/AccountResults.h"
#include "services/account/ILoginConnectResult.h"

namespace glimmer {

class UserAccountManager;

/// What a sign-in through any provider reports.
struct SignInResult : ILoginConnectResult {
    void TakeVerdict(const ConnectUserAccountResult& verdict);

    /// The identity service's, when it refused.
    int ErrorCode = 0;
    /// The device now plays another account, so the caller restarts the game.
    bool DidSwitchAccounts = false;
    bool IsNewAccount = false;
    std::shared_ptr<UserAccount> NewUserAccount;

protected:
    StatsProperties StatsPropsFor(std::string_view provider, bool cancelled) const;
};

/// Logs an error when there is none.
bool CanSignInWith(const std::shared_ptr<UserAccountManager>& accountManager);

} // namespace glimmer
