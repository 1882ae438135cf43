/*
 * Holds what sign-in providers share: copying the account service's verdict into a result,
 * building the stats properties, and checking for an account manager before a sign-in starts.
 */
#include "services/social/signin/SignInResult.h"

#include "engine/core/Logger.h"

namespace glimmer {

constexpr Logger Log{"SignIn"};

// Copies one side of the verdict: a refusal sets ErrorCode and leaves the account fields alone,
// and a success leaves ErrorCode at 0.
void SignInResult::TakeVerdict(const ConnectUserAccountResult& verdict) {
    Successful = verdict.Successful;
    if (Successful) {
        DidSwitchAccounts = verdict.DidSwitchAccounts;
        IsNewAccount = verdict.IsNewAccount;
        NewUserAccount = verdict.UpdatedUserAccount;
    } else {
        ErrorCode = verdict.ErrorCode;
    }
}

StatsProperties SignInResult::StatsPropsFor(std::string_view provider, bool cancelled) const {
    return {{StatsProp::auth_provider, provider},
            {StatsProp::error, ErrorCode},
            {StatsProp::cancelled, cancelled},
            {StatsProp::switched_accounts, DidSwitchAccounts}};
}

bool CanSignInWith(const std::shared_ptr<UserAccountManager>& accountManager) {
    if (!accountManager) {
        Log.Error("Login requested, but no account manager was provided");
    }
    return accountManager != nullptr;
}

} // namespace glimmer
