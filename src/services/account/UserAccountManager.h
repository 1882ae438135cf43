#pragma once

#include "services/account/AccountResults.h"
#include "services/account/LocalUserAccountState.h"

#include <optional>

namespace glimmer {

class ILoginConnectResult;
class IUserAccountStorageDriver;

enum class IdentifyUserResultCode {
    NewInstall = 0,
    HasUserAccountButNoneActive = 1,
    HasUserAccountButNoActiveGameAccount = 2,
    ActiveAccount = 3,
    ErrorOccurred = 4,
};

/// Read `ErrorCode` first: most failures leave `ResultCode` at `NewInstall`.
struct IdentifyUserResult {
    IdentifyUserResultCode ResultCode = IdentifyUserResultCode::NewInstall;
    std::optional<LocalUserAccountState> LocalAccountState;
    std::shared_ptr<UserAccount> ActiveAccount;
    std::shared_ptr<GameAccount> ActiveGameAccount;
    int ErrorCode = UserAccountErrorCodes::OK;
    std::string PlayerOverrides;
    /// The device had stored an identity but could not read it or its copy, or kept a player's save with neither, so it
    /// starts as a new install.
    bool LostStoredIdentity = false;
};

/// The client of the identity service. It identifies the player once per start, and from then on holds the active
/// accounts, whose session tokens every other client sends. A failed exchange comes back as an answer with
/// `Successful` false; a task fails only when the identity file cannot be written.
class UserAccountManager final : public Object {
public:
    bool Init(std::string experimentState, std::string appVersion, int64_t appId);

    /// Signs in as the player whom the device remembers, with fresh tokens. On a new install it creates a guest
    /// account, if asked to. Also fails when the service confirms the player but sends no account for this game.
    Task<IdentifyUserResult> Identify(int64_t gameId, bool autoCreateAnonAccount);

    /// Signs in again with the device's key and refreshes the account, as `Identify` does with an ended session, for a
    /// session that a service ended while the game runs. Stores the new tokens; the result is as `Identify`'s.
    Task<IdentifyUserResult> RenewSession(int64_t gameId);

    // Null until the player has been identified.
    const std::shared_ptr<UserAccount>& ActiveAccount() const { return _activeAccount; }
    const std::shared_ptr<GameAccount>& ActiveGameAccount() const { return _activeGameAccount; }

    // Empty without an active account.
    std::string UserSessionToken() const;
    std::string GameSessionToken() const;

    /// What the other clients are initialised with.
    ServiceSession Session() const;

    /// Makes the pair active and stores it. False, with nothing changed, unless it is fit to play with.
    Task<bool> UpdateActiveGameAccount(std::shared_ptr<UserAccount> user, std::shared_ptr<GameAccount> gameAccount);

    /// Forgets the stored identity, and with it a guest's account. The caller restarts or quits the game.
    void DangerFlushLocalIdentity();

    // These only ask; they activate nothing.
    static Task<LoginUserAccountResult> RecoverUserAccount(int64_t appId, std::string deviceId);
    Task<RefreshAccountResult> RefreshAccount(int64_t appId);
    Task<CreateGameAccountResult> CreateAccount(int64_t appId);

    // On success, these make the answer's accounts active.
    Task<CreateUserAccountResult> CreateUserAccount(int64_t appId, std::string email = {}, std::string password = {});
    Task<LoginUserAccountResult> LoginToUserAccount(std::string email, std::string password);
    Task<FacebookConnectUserAccountResult> LoginWithFacebook(std::string authToken, int64_t fbid);
    Task<FacebookLimitedUserAccountResult> LoginWithFacebookLimited(std::string authToken, int64_t fbid);
    Task<ConnectUserAccountResult> ConnectWithApple(std::string authToken);
    Task<ConnectUserAccountResult> ConnectWithGoogle(std::string authToken, std::string authCode);
    Task<ChangePasswordResult> ChangePasswordWithToken(std::string token, std::string hash, std::string password);
    /// An empty password is replaced with a random one, which the player can reset by mail.
    Task<AttachCredentialsResult> AttachEmail(std::string email, std::string password);

    // These change nothing on the device.
    Task<ResetPasswordResult> SendEmailRecovery(std::string email);
    Task<DeleteUserAccountResult> DeleteUserAccount();
    Task<BindAdIdResult> BindAdjustId(std::string adId);
    Task<BindAdIdResult> BindAdvertisingId(std::string adId);

    static void LogLoginCompleted(const ILoginConnectResult& loginConnectResult);

    template <ServiceCommand Command>
    static Task<typename Command::Response> PostCommand(Command command) {
        return Services::Post({.Path = "/Identity", .Query = {{ActionQueryStringArg, Command::ActionName}}},
                              std::move(command));
    }

private:
    Task<IdentifyUserResult> IdentifyNewInstall();
    /// Gives the error code of a failure.
    Task<std::optional<int>> RecoverSession(int64_t gameId);
    void AdoptUnknownGameAccounts();
    Task<IdentifyUserResult> ResumeGameAccount(int64_t gameId);
    Task<IdentifyUserResult> BeginGameAccount(int64_t gameId);
    Task<IdentifyUserResult> IdentifyAs(std::shared_ptr<UserAccount> user, std::shared_ptr<GameAccount> gameAccount);

    /// Posts the command and activates the accounts of its answer.
    template <ServiceCommand Command>
    Task<typename Command::Response> SignIn(Command command);

    std::shared_ptr<IUserAccountStorageDriver> _localStorageDriver;
    std::optional<LocalUserAccountState> _localAccountState;
    std::shared_ptr<UserAccount> _activeAccount;
    std::shared_ptr<GameAccount> _activeGameAccount;
    std::string _experimentState;
    std::string _appVersion;
    int64_t _appId = 0;
};

} // namespace glimmer
