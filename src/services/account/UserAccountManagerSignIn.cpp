/*
 * Sends the requests that create, enter, extend or delete a player's account, and makes the
 * accounts that come back the active ones. Each sign-in method builds its command and hands it to
 * SignIn, which posts it and passes a successful answer's accounts to UpdateActiveGameAccount.
 * Password recovery, deletion and the advertising bindings use PostCommand directly, so they leave
 * the active accounts alone. Commands that carry a session take it at the moment of the call.
 */
#include "services/account/UserAccountManager.h"

#include "base/PreferredLocale.h"
#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "services/account/ILoginConnectResult.h"
#include "services/account/IdentityCommands.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UserAccountManager"};

} // namespace

// The command is taken by value because the coroutine outlives the caller's temporaries. The body
// stands in this source file, so code elsewhere can use it only if the instantiation it needs
// exists.
template <ServiceCommand Command>
Task<typename Command::Response> UserAccountManager::SignIn(Command command) {
    auto result = co_await PostCommand(std::move(command));
    // A failure goes back as it came, and so does a success that brings no user account: nothing
    // is activated in either case.
    if (!result.Successful || !result.UpdatedUserAccount) {
        co_return result;
    }
    // Taken before the update replaces the active account, since the comparison below needs the
    // old one.
    const std::shared_ptr<UserAccount> before = _activeAccount;
    if (!co_await UpdateActiveGameAccount(result.UpdatedUserAccount, result.NewGameAccount)) {
        // An answer whose accounts were turned down must not look like a success, so it is emptied
        // before the error is set and carries none of them.
        result = {};
        result.Fail(UserAccountErrorCodes::ResponseParseError);
    } else if constexpr (std::derived_from<decltype(result), LoginUserAccountResult>) {
        // With account 7 active, an answer for 7 gives false and one for 9 gives true; with none
        // active it is true.
        result.DidSwitchAccounts = !before || before->UserAccountId != result.UpdatedUserAccount->UserAccountId;
    }
    co_return result;
}

Task<CreateUserAccountResult> UserAccountManager::CreateUserAccount(int64_t appId, std::string email,
                                                                    std::string password) {
    return SignIn(CreateUserAccountCommand{.AppId = appId,
                                           .Email = std::move(email),
                                           .Password = std::move(password),
                                           .ExperimentState = _experimentState,
                                           .AppVersion = _appVersion});
}

Task<LoginUserAccountResult> UserAccountManager::LoginToUserAccount(std::string email, std::string password) {
    // Without an active account the session token is empty, and the request goes out all the same.
    return SignIn(LoginToAccountCommand{.AppId = _appId,
                                        .Email = std::move(email),
                                        .Password = std::move(password),
                                        .SessionToken = UserSessionToken()});
}

Task<FacebookConnectUserAccountResult> UserAccountManager::LoginWithFacebook(std::string authToken, int64_t fbid) {
    return SignIn(FacebookAccountConnectCommand{Session(), std::move(authToken), fbid});
}

Task<FacebookLimitedUserAccountResult> UserAccountManager::LoginWithFacebookLimited(std::string authToken,
                                                                                    int64_t fbid) {
    return SignIn(FacebookLimitedConnectCommand{{Session(), std::move(authToken), fbid}});
}

Task<ConnectUserAccountResult> UserAccountManager::ConnectWithApple(std::string authToken) {
    return SignIn(AppleAccountConnectCommand{Session(), std::move(authToken)});
}

Task<ConnectUserAccountResult> UserAccountManager::ConnectWithGoogle(std::string authToken, std::string authCode) {
    return SignIn(GoogleAccountConnectCommand{Session(), std::move(authToken), std::move(authCode)});
}

Task<ChangePasswordResult> UserAccountManager::ChangePasswordWithToken(std::string token, std::string hash,
                                                                       std::string password) {
    return SignIn(ChangePasswordWithTokenCommand{.Token = std::move(token),
                                                 .Hash = std::move(hash),
                                                 .NewPassword = std::move(password),
                                                 .AppId = _appId,
                                                 .SessionToken = UserSessionToken()});
}

Task<AttachCredentialsResult> UserAccountManager::AttachEmail(std::string email, std::string password) {
    // The password is tested before it is moved, and the move happens only when there is one to
    // keep.
    return SignIn(AttachCredentialsCommand{.AppId = _appId,
                                           .CredentialType = UserAccountCredentialType::EmailCredentials,
                                           .CredentialKey = std::move(email),
                                           .CredentialValue = password.empty() ? NewGuid() : std::move(password),
                                           .SessionToken = UserSessionToken()});
}

Task<ResetPasswordResult> UserAccountManager::SendEmailRecovery(std::string email) {
    // Redacted stands in for the address, which keeps it out of the log.
    Log.Error("Sending forget email password for {}", Redacted);
    const ResetPasswordResult result = co_await PostCommand(
        ResetPasswordCommand{.AppId = _appId, .Email = std::move(email), .Language = PreferredLocale()});
    if (!result.Successful) {
        Log.Error("Reset password was not successful {}", result.ErrorCode);
    }
    co_return result;
}

Task<DeleteUserAccountResult> UserAccountManager::DeleteUserAccount() {
    // A success leaves the active accounts and the stored identity in place;
    // DangerFlushLocalIdentity is what forgets the identity.
    const DeleteUserAccountResult result = co_await PostCommand(DeleteUserAccountCommand{Session()});
    if (result.Successful) {
        Log.Error("Account delete successfully");
    }
    co_return result;
}

Task<BindAdIdResult> UserAccountManager::BindAdjustId(std::string adId) {
    return PostCommand(BindAdjustIdToPlayerCommand{Session(), std::move(adId)});
}

Task<BindAdIdResult> UserAccountManager::BindAdvertisingId(std::string adId) {
    return PostCommand(BindAdvertisingIdToPlayerCommand{Session(), std::move(adId)});
}

void UserAccountManager::LogLoginCompleted(const ILoginConnectResult& loginConnectResult) {
    // The outcome picks one of two counters, and both get the same properties.
    Stats::Count(loginConnectResult.Successful ? StatsAction::auth_login_succeeded : StatsAction::auth_login_failed,
                 loginConnectResult.GetStatsProps());
}

} // namespace glimmer
