/*
 * Signs the player in from the state stored on the device and keeps that state in step with the
 * service. Init comes first, then Identify, which loads the state, recovers the session if its
 * token is of no use, and resumes or creates the game account. Those two paths meet in IdentifyAs,
 * which stores the outcome through UpdateActiveGameAccount. The steps share _activeAccount, whose
 * token goes into the next request, and _localAccountState, which must be loaded before anything
 * is saved. Refusals by the service come back as error codes, while broken preconditions and
 * confirmed answers without an account throw.
 */
#include "services/account/UserAccountManager.h"

#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"
#include "services/account/IdentityCommands.h"
#include "services/account/StorageDrivers.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UserAccountManager"};

// The pointer leads into the account, so it must be used before that account is let go. It is null
// when neither kind of credential is there.
const UserAccountCredentials* RecoveryCredential(const UserAccount& account) {
    if (const auto* device = account.GetFirstCredential(UserAccountCredentialType::DeviceCredentials)) {
        return device;
    }
    Log.Error("No device credentials found, looking for unknown credentials for legacy reasons");
    return account.GetFirstCredential(UserAccountCredentialType::UnknownCredentialType);
}

/// The service ends a session early when the account's password changes on another device.
bool HasSessionEnded(const BaseAccountResponse& refusal) {
    return refusal.ErrorCode == UserAccountErrorCodes::InvalidUserSessionToken ||
           refusal.ErrorCode == UserAccountErrorCodes::ExpiredUserSessionToken;
}

/// Never OK, which the caller would take for a success.
int FailureCode(const BaseAccountResponse& refusal) {
    return refusal.ErrorCode == UserAccountErrorCodes::OK ? UserAccountErrorCodes::UnknownErrorCode : refusal.ErrorCode;
}

// For answers already marked successful: a missing account then breaks the protocol and is no
// refusal, so it throws.
std::shared_ptr<UserAccount> RequireAccount(std::shared_ptr<UserAccount> account) {
    if (!account) {
        throw std::runtime_error("The identity service confirmed the player but sent no account");
    }
    return account;
}

/// The one that was active before if it still exists, or else the game's first.
std::shared_ptr<GameAccount> ChooseGameAccount(const UserAccount& user, int64_t gameId, int64_t formerId) {
    // If 70 was active and still exists, it is taken. If it is gone and the app has 71 and 72, the
    // result is 71. An id of zero or less does not count as a former account.
    if (auto former = user.FindGameAccount(formerId); former && formerId > 0) {
        return former;
    }
    const auto accounts = user.GetAccountsByAppId(gameId);
    if (accounts.empty()) {
        throw std::runtime_error(fmt::format("The refreshed account has no game account for app {}", gameId));
    }
    return accounts.front();
}

} // namespace

bool UserAccountManager::Init(std::string experimentState, std::string appVersion, int64_t appId) {
    _localStorageDriver = std::make_shared<PersistentDataPathStorageDriver>();
    _experimentState = std::move(experimentState);
    _appVersion = std::move(appVersion);
    _appId = appId;
    return _localStorageDriver->Init();
}

Task<IdentifyUserResult> UserAccountManager::Identify(int64_t gameId, bool autoCreateAnonAccount) {
    if (!_localStorageDriver) {
        throw std::logic_error("The account manager has not been initialised");
    }
    _localAccountState = co_await _localStorageDriver->LoadUserAccount();
    if (!_localAccountState || _localAccountState->KnownUserAccounts.empty()) {
        // Starts an empty state, so that UpdateActiveGameAccount accepts a later sign-in and has
        // something to store.
        _localAccountState.emplace();
        // Read before an account is created, because a save clears the driver's flag and the loss
        // would go untold.
        const bool lostStoredIdentity = _localStorageDriver->FoundDamagedState();
        IdentifyUserResult result = autoCreateAnonAccount ? co_await IdentifyNewInstall() : IdentifyUserResult{};
        result.LostStoredIdentity = lostStoredIdentity;
        co_return result;
    }

    const int64_t activeId = _localAccountState->ActiveUserAccount;
    // Covers both NoAccount, -1, and an id without an entry: with accounts 5 and 6 stored and 9
    // active, no one is signed in and the caller gets the state to choose from.
    if (activeId < 0 || !_localAccountState->KnownUserAccounts.contains(activeId)) {
        co_return {.ResultCode = IdentifyUserResultCode::HasUserAccountButNoneActive,
                   .LocalAccountState = _localAccountState};
    }
    _activeAccount = _localAccountState->KnownUserAccounts.at(activeId);

    // Catches a token known here to be useless before a request is spent on it. One that the
    // service ended early still passes, and ResumeGameAccount deals with that.
    if (_activeAccount->SessionToken.empty() || _activeAccount->TokenExpired()) {
        if (const std::optional<int> errorCode = co_await RecoverSession(gameId)) {
            co_return {.ResultCode = IdentifyUserResultCode::ErrorOccurred, .ErrorCode = *errorCode};
        }
    }
    // Must follow the recovery, which may replace _activeAccount, and precede ResumeGameAccount,
    // which looks up the former game account in this map.
    AdoptUnknownGameAccounts();
    if (_activeAccount->GetAccountsByAppId(gameId).empty()) {
        co_return co_await BeginGameAccount(gameId);
    }
    co_return co_await ResumeGameAccount(gameId);
}

Task<IdentifyUserResult> UserAccountManager::RenewSession(int64_t gameId) {
    // Both are set once Identify has found an active account, so this cannot come before it.
    if (!_activeAccount || !_localAccountState) {
        throw std::logic_error("The player has not been identified");
    }
    // Signs in again even if the present token has not expired. Unlike Identify, this path creates
    // no game account, and ResumeGameAccount throws if the refreshed user has none for the app.
    if (const std::optional<int> errorCode = co_await RecoverSession(gameId)) {
        co_return {.ResultCode = IdentifyUserResultCode::ErrorOccurred, .ErrorCode = *errorCode};
    }
    AdoptUnknownGameAccounts();
    co_return co_await ResumeGameAccount(gameId);
}

Task<IdentifyUserResult> UserAccountManager::IdentifyNewInstall() {
    // Uses the app id given to Init, not the gameId passed to Identify.
    const CreateUserAccountResult created = co_await CreateUserAccount(_appId);
    if (!created.Successful) {
        co_return {.ErrorCode = FailureCode(created)};
    }
    co_return {.ActiveAccount = RequireAccount(created.UpdatedUserAccount),
               .ActiveGameAccount = created.NewGameAccount};
}

// The result is an error code, so an empty optional means success and a filled one means failure.
Task<std::optional<int>> UserAccountManager::RecoverSession(int64_t gameId) {
    Log.Error("A session token for active account {} was not found or was expired, attempting to recover",
              _activeAccount->UserAccountId);
    const UserAccountCredentials* credential = RecoveryCredential(*_activeAccount);
    if (!credential) {
        Log.Error("No suitable credentials found to reconnect to user account");
        co_return UserAccountErrorCodes::AccountRecoveryFailed;
    }
    // The key is copied into the call's parameter. The credential itself belongs to the old
    // _activeAccount, which is replaced below.
    const LoginUserAccountResult recovered = co_await RecoverUserAccount(gameId, credential->CredentialKey);
    if (!recovered.Successful) {
        co_return FailureCode(recovered);
    }
    // From here on UserSessionToken gives the new token. Nothing is stored yet; that waits for
    // UpdateActiveGameAccount.
    _activeAccount = RequireAccount(recovered.UpdatedUserAccount);
    co_return std::nullopt;
}

void UserAccountManager::AdoptUnknownGameAccounts() {
    for (const auto& account : _activeAccount->GameAccounts) {
        // try_emplace leaves known apps alone, and the first account of an unknown app wins. If
        // the map holds 7 with 70 and the user has 71 for app 7, then 80 and 81 for app 8, just 8
        // with 80 is added.
        if (_localAccountState->ActiveGameAccounts.try_emplace(account->AppId, account->GameAccountId).second) {
            Log.Error("Local game state didn't know about {} adding it", account->AppId);
        }
    }
}

Task<IdentifyUserResult> UserAccountManager::ResumeGameAccount(int64_t gameId) {
    // Kept in a local because the choice is made after the refresh, among the accounts that the
    // service sends back.
    const int64_t formerId = ValueAt(_localAccountState->ActiveGameAccounts, gameId);
    _activeGameAccount = _activeAccount->FindGameAccount(formerId);

    RefreshAccountResult refreshed = co_await RefreshAccount(gameId);
    // Tried once: after a recovery the second refresh carries the new token, and if that is
    // refused too, its code goes to the caller instead of starting a loop.
    if (HasSessionEnded(refreshed)) {
        if (const std::optional<int> errorCode = co_await RecoverSession(gameId)) {
            co_return {.ResultCode = IdentifyUserResultCode::ErrorOccurred, .ErrorCode = *errorCode};
        }
        refreshed = co_await RefreshAccount(gameId);
    }
    if (!refreshed.Successful) {
        co_return {.ErrorCode = FailureCode(refreshed)};
    }
    const auto user = RequireAccount(refreshed.UpdatedUserAccount);
    IdentifyUserResult result = co_await IdentifyAs(user, ChooseGameAccount(*user, gameId, formerId));
    // Set afterwards, as IdentifyAs builds its result from scratch and knows nothing of the
    // overrides.
    result.PlayerOverrides = refreshed.PlayerOverrides;
    co_return result;
}

Task<IdentifyUserResult> UserAccountManager::BeginGameAccount(int64_t gameId) {
    // Sent with the token of _activeAccount, so Identify has to make that token usable first.
    const CreateGameAccountResult created = co_await CreateAccount(gameId);
    if (!created.Successful) {
        co_return {.ErrorCode = FailureCode(created)};
    }
    co_return co_await IdentifyAs(RequireAccount(created.UpdatedUserAccount), created.NewGameAccount);
}

Task<IdentifyUserResult> UserAccountManager::IdentifyAs(std::shared_ptr<UserAccount> user,
                                                        std::shared_ptr<GameAccount> gameAccount) {
    // False means an empty session token, a missing game account or a driver that reported no
    // save. An exception thrown while saving passes through.
    if (!co_await UpdateActiveGameAccount(std::move(user), std::move(gameAccount))) {
        co_return {.ResultCode = IdentifyUserResultCode::ErrorOccurred,
                   .ErrorCode = UserAccountErrorCodes::ResponseParseError};
    }
    co_return {.ResultCode = IdentifyUserResultCode::ActiveAccount,
               .LocalAccountState = _localAccountState,
               .ActiveAccount = _activeAccount,
               .ActiveGameAccount = _activeGameAccount};
}

std::string UserAccountManager::UserSessionToken() const {
    return _activeAccount ? _activeAccount->SessionToken : "";
}

std::string UserAccountManager::GameSessionToken() const {
    return _activeGameAccount ? _activeGameAccount->SessionToken : "";
}

ServiceSession UserAccountManager::Session() const {
    // A snapshot: tokens renewed later do not reach a session that was handed out before. A token
    // is empty while its account is not set.
    return {.AppId = _appId,
            .GameSessionToken = GameSessionToken(),
            .UserSessionToken = UserSessionToken(),
            .AppVersion = _appVersion,
            .DeviceId = Device::Current().UniqueId()};
}

Task<bool> UserAccountManager::UpdateActiveGameAccount(std::shared_ptr<UserAccount> user,
                                                       std::shared_ptr<GameAccount> gameAccount) {
    if (!_localAccountState) {
        // Storing now would overwrite accounts that have not been read yet.
        throw std::logic_error("The player has not been identified");
    }
    // Both checks come before the first change, so a refused update leaves the active accounts and
    // the stored state as they were.
    if (!user || user->SessionToken.empty()) {
        Log.Error("Tried to update using an invalid session token");
        co_return false;
    }
    if (!gameAccount) {
        Log.Error("Tried to update without a game account");
        co_return false;
    }
    gameAccount->UserAccount = user;
    _activeAccount = user;
    _activeGameAccount = gameAccount;
    // The memory is brought up to date before the save, so if saving throws, the new accounts stay
    // active here though they may not be on the device.
    _localAccountState->KnownUserAccounts[user->UserAccountId] = user;
    _localAccountState->ActiveGameAccounts[gameAccount->AppId] = gameAccount->GameAccountId;
    _localAccountState->ActiveUserAccount = user->UserAccountId;
    co_return co_await _localStorageDriver->SaveUserAccount(*_localAccountState);
}

void UserAccountManager::DangerFlushLocalIdentity() {
    // Does nothing before Init. The accounts in memory stay, so a later UpdateActiveGameAccount
    // would store them again.
    if (_localStorageDriver) {
        _localStorageDriver->DeleteLocalState();
    }
}

Task<LoginUserAccountResult> UserAccountManager::RecoverUserAccount(int64_t appId, std::string deviceId) {
    // With DeviceId set the body carries a device credential, and with no SessionToken given it
    // has no session key, so an ended session plays no part in the sign-in.
    return PostCommand(LoginToAccountCommand{.AppId = appId, .DeviceId = std::move(deviceId)});
}

Task<RefreshAccountResult> UserAccountManager::RefreshAccount(int64_t appId) {
    return PostCommand(
        RefreshAccountCommand{.AppId = appId, .SessionToken = UserSessionToken(), .ExperimentState = _experimentState});
}

Task<CreateGameAccountResult> UserAccountManager::CreateAccount(int64_t appId) {
    return PostCommand(CreateGameAccountCommand{.AppId = appId,
                                                .SessionToken = UserSessionToken(),
                                                .ExperimentState = _experimentState,
                                                .AppVersion = _appVersion});
}

} // namespace glimmer
