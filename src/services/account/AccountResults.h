#pragma once

#include "base/UserAccount.h"
#include "services/ServiceCommand.h"

namespace glimmer {

namespace UserAccountErrorCodes {
using namespace ServiceErrorCodes;
inline constexpr int DuplicateEmailError = 1100;
inline constexpr int DuplicateDeviceKey = 1101;
inline constexpr int NoEmailProvided = 1102;
inline constexpr int NoEmailTemplateProvided = 1103;
inline constexpr int NoPasswordProvided = 1104;
inline constexpr int InvalidEmailProvided = 1105;
inline constexpr int CredentialTypeAlreadyAttached = 1106;
inline constexpr int DuplicateDeviceId = 1107;
inline constexpr int UnknownEmail = 1108;
inline constexpr int AccountBanned = 1109;
inline constexpr int AccountSuspended = 1110;
inline constexpr int AccountLocked = 1111;
inline constexpr int AccountNotFound = 1112;
inline constexpr int AccountRecoveryFailed = 1113;
inline constexpr int AccountDeleted = 1114;
} // namespace UserAccountErrorCodes

using BaseAccountResponse = ServiceResponse;

/// An answer that describes an account. Either record may be null.
struct AccountResult : BaseAccountResponse {
    std::shared_ptr<UserAccount> UpdatedUserAccount;
    /// Its game account for the application that was asked about.
    std::shared_ptr<GameAccount> NewGameAccount;
};

struct LoginUserAccountResult : AccountResult {
    /// Another user account is active than before.
    bool DidSwitchAccounts = false;
};

/// The identity service's answer to a sign-in through any provider.
struct ConnectUserAccountResult : LoginUserAccountResult {
    bool IsNewAccount = false;
};

struct RefreshAccountResult : BaseAccountResponse {
    std::shared_ptr<UserAccount> UpdatedUserAccount;
    int64_t ImpersonatedId = 0;
    std::string PlayerOverrides;
};

/// Our service leaves both texts empty and mails them instead.
struct ResetPasswordResult : BaseAccountResponse {
    std::string Hash;
    std::string Token;
};

using AttachCredentialsResult = AccountResult;
using CreateGameAccountResult = AccountResult;
using CreateUserAccountResult = AccountResult;
using ChangePasswordResult = LoginUserAccountResult;
using FacebookConnectUserAccountResult = ConnectUserAccountResult;
using FacebookLimitedUserAccountResult = ConnectUserAccountResult;
using BindAdIdResult = BaseAccountResponse;
using BindAdvertisingIdResult = BaseAccountResponse;
using DeleteUserAccountResult = BaseAccountResponse;

} // namespace glimmer
