/*
 * Builds the JSON request bodies for the identity service and reads its answers into result
 * objects. Commands start their body from CredentialsBody or, when they carry a ServiceSession,
 * from SessionBody; the refresh builds a smaller one of its own. On the way back an account in the
 * answer goes through AccountIn, for most commands by way of ReadAccount, which also picks the
 * game account of the app that the command was sent for. The commands are not changed by either
 * step and share no state with one another.
 */
#include "services/account/IdentityCommands.h"

#include "base/GameConstants.h"
#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"

namespace glimmer {
namespace {

using Services::TextOrNull;

constexpr Logger Log{"IdentityCommands"};

// The service spells its keys in two ways: in camel case for the commands about credentials, and in Pascal case for
// those that carry both session tokens.

Json CredentialsBody(const Json& keys) {
    Device& device = Device::Current();
    Json body{{"deviceId", device.UniqueId()}, {"platform", device.PlatformName()}, {"deviceModel", device.Model()}};
    // A key that the command also sets wins over the device's value, since update overwrites
    // entries of the same name.
    body.update(keys);
    return body;
}

// Takes the device id from the session instead of asking the device, unlike CredentialsBody.
Json SessionBody(const ServiceSession& session, const Json& keys) {
    Device& device = Device::Current();
    Json body{{"DeviceId", session.DeviceId},
              {"Platform", device.PlatformName()},
              {"DeviceModel", device.Model()},
              {"AppVersion", session.AppVersion}};
    body.update(keys);
    // Written after the merge, so that a command's own keys cannot replace the tokens. Both names
    // are in the body even when there is no session.
    body["GameSessionToken"] = TextOrNull(session.GameSessionToken);
    body["UserSessionToken"] = TextOrNull(session.UserSessionToken);
    return body;
}

/// For the commands that work with or without a session.
Json TokenIfAny(const std::string& sessionToken) {
    // Without a token the key is left out altogether, whereas the commands that use TextOrNull
    // keep the key in the body.
    return sessionToken.empty() ? Json::object() : Json{{"sessionToken", sessionToken}};
}

Json Credential(UserAccountCredentialType type, const std::string& key, const std::string& value) {
    return {{"credentialType", type}, {"credentialKey", key}, {"credentialValue", value}};
}

// Carries no credentialValue: the key by itself is the credential.
Json DeviceCredential(const std::string& key) {
    return {{"credentialType", UserAccountCredentialType::DeviceCredentials}, {"credentialKey", key}};
}

// Null when the answer holds no account, so the pointer must be tested before use.
std::shared_ptr<UserAccount> AccountIn(const Json& answer) {
    const Json* account = SafeGetDict(answer, "Account");
    return account ? UserAccount::Parse(*account) : nullptr;
}

// Without an account in the answer, UpdatedUserAccount becomes null and NewGameAccount keeps the
// value it had.
void ReadAccount(const Json& answer, int64_t appId, AccountResult& result) {
    result.UpdatedUserAccount = AccountIn(answer);
    if (result.UpdatedUserAccount) {
        result.NewGameAccount = result.UpdatedUserAccount->GetMostRecentAccountForGameId(appId);
    }
}

// A missing or null account passes and gives a null pointer, but one of another kind, such as the
// number 5, throws. The test comes before ReadAccount, so the result is still untouched when it
// throws.
void ReadAccountStrictly(const Json& answer, int64_t appId, AccountResult& result) {
    if (const Json* account = FindMember(answer, "Account"); account && !account->is_null() && !account->is_object()) {
        throw std::invalid_argument("\"Account\" is not an object");
    }
    ReadAccount(answer, appId, result);
}

void ReadConnection(const Json& answer, int64_t appId, ConnectUserAccountResult& result) {
    // Read apart from the account itself, so the flag may be set while UpdatedUserAccount is null.
    result.IsNewAccount = SafeGetBool(answer, "NewAccount");
    ReadAccount(answer, appId, result);
}

} // namespace

Json CreateUserAccountCommand::PostBody() const {
    Json body = CredentialsBody({{"appVersion", AppVersion}, {"experimentState", ExperimentState}});
    if (!Email.empty()) {
        body["confirmEmailTemplateId"] = GameConstants::ConfirmEmailTemplateId;
        // The list does not exist yet: indexing adds a null entry, and the first push_back turns
        // it into an array. With an address it ends up with two entries, the address first and the
        // device key second.
        body["credentials"].push_back(Credential(UserAccountCredentialType::EmailCredentials, Email, Password));
    }
    // Added with or without an address, so that the account has a device key, the kind of
    // credential with which UserAccountManager recovers a session.
    body["credentials"].push_back(DeviceCredential(NewGuid()));
    body["appId"] = AppId;
    return body;
}

void CreateUserAccountCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadAccountStrictly(answer, AppId, response);
}

Json CreateGameAccountCommand::PostBody() const {
    return CredentialsBody({{"sessionToken", TextOrNull(SessionToken)},
                            {"appVersion", AppVersion},
                            {"appId", AppId},
                            {"experimentState", ExperimentState}});
}

void CreateGameAccountCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadAccountStrictly(answer, AppId, response);
}

Json LoginToAccountCommand::PostBody() const {
    Json body = CredentialsBody(TokenIfAny(SessionToken));
    // A single object here, not the list that CreateUserAccountCommand sends.
    body["credentials"] = DeviceId.empty() ? Credential(UserAccountCredentialType::EmailCredentials, Email, Password)
                                           : DeviceCredential(DeviceId);
    body["appId"] = AppId;
    return body;
}

void LoginToAccountCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadAccount(answer, AppId, response);
}

Json RefreshAccountCommand::PostBody() const {
    Json body{{"sessionToken", TextOrNull(SessionToken)}, {"appId", AppId}, {"experimentState", ExperimentState}};
    // Zero, the default, and negative ids stand for no impersonation, and the key is then left
    // out.
    if (ImpersonateId > 0) {
        body["impersonateId"] = ImpersonateId;
    }
    return body;
}

void RefreshAccountCommand::ParseResponse(const Json& answer, Response& response) const {
    // NewGameAccount is not set here, because the choice depends on the game account that was
    // active before. ChooseGameAccount settles it.
    response.UpdatedUserAccount = AccountIn(answer);
    response.PlayerOverrides = SafeGetString(answer, "overrides");
    // Taken from the request, not from the answer, so it is 0 after a plain refresh.
    response.ImpersonatedId = ImpersonateId;
}

Json AttachCredentialsCommand::PostBody() const {
    return CredentialsBody({{"appId", AppId},
                            {"sessionToken", TextOrNull(SessionToken)},
                            {"credentials", Credential(CredentialType, CredentialKey, CredentialValue)}});
}

void AttachCredentialsCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadAccountStrictly(answer, AppId, response);
}

Json ResetPasswordCommand::PostBody() const {
    return CredentialsBody({{"appId", AppId}, {"email", Email}, {"deepLink", true}, {"language", Language}});
}

void ResetPasswordCommand::ParseResponse(const Json& answer, Response& response) const {
    // The answer brings no account. Its keys are in Pascal case, although those of the request are
    // in camel case.
    response.Hash = SafeGetString(answer, "Hash");
    response.Token = SafeGetString(answer, "Token");
}

Json ChangePasswordWithTokenCommand::PostBody() const {
    Json body = CredentialsBody(TokenIfAny(SessionToken));
    // The token sent here and the session token have separate keys, so the change can be sent
    // without a session.
    body.update(Json{{"token", Token}, {"hash", Hash}, {"password", NewPassword}, {"appId", AppId}});
    return body;
}

void ChangePasswordWithTokenCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadAccount(answer, AppId, response);
}

Json AppleAccountConnectCommand::PostBody() const {
    return SessionBody(Session, {{"AppId", Session.AppId}, {"AuthToken", AuthToken}});
}

void AppleAccountConnectCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadConnection(answer, Session.AppId, response);
    // This is logged, not thrown, so the caller must still test NewGameAccount before using it.
    if (response.UpdatedUserAccount && !response.NewGameAccount) {
        Log.Error("The Apple connect was answered without a new game account");
    }
}

Json GoogleAccountConnectCommand::PostBody() const {
    return SessionBody(Session,
                       {{"AppId", Session.AppId}, {"AuthToken", AuthToken}, {"AuthCode", TextOrNull(AuthCode)}});
}

void GoogleAccountConnectCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadConnection(answer, Session.AppId, response);
}

Json FacebookAccountConnectCommand::PostBody() const {
    return SessionBody(Session,
                       {{"AppId", Session.AppId}, {"AuthToken", AuthToken}, {"FacebookUserId", FacebookUserId}});
}

void FacebookAccountConnectCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadConnection(answer, Session.AppId, response);
}

Json BindAdjustIdToPlayerCommand::PostBody() const {
    return SessionBody(Session, {{"AdId", AdId}});
}

Json BindAdvertisingIdToPlayerCommand::PostBody() const {
    return SessionBody(Session, {{"AdvertisingId", AdvertisingId}});
}

Json DeleteUserAccountCommand::PostBody() const {
    return SessionBody(Session, {{"AppId", Session.AppId}});
}

} // namespace glimmer
