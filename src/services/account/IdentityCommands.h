/*
 * Describes the requests to the identity service as plain structs: the fields are the input,
 * PostBody turns them into JSON, and ParseResponse, where there is one, fills a Response from the
 * answer. A caller sets the fields and hands the struct to PostCommand, as UserAccountManager
 * does. Reading belongs to the command because picking the game account needs the app id that was
 * sent. The structs have no constructors, so they can be built with designated initialisers; these
 * must follow the order of declaration, so moving a field can break callers.
 */
#pragma once

#include "services/account/AccountResults.h"

// The commands of the identity service. An empty token or address stands for none.

namespace glimmer {

// With an empty Email the password is not sent either, and the account rests on the device key
// alone.
struct CreateUserAccountCommand {
    using Response = CreateUserAccountResult;
    static constexpr char ActionName[] = "CreateAccount";

    int64_t AppId = 0;
    std::string Email;
    std::string Password;
    std::string ExperimentState;
    std::string AppVersion;

    /// Makes up a new device key each time.
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

// Adds a game account to the user account that SessionToken belongs to. BeginGameAccount sends it
// when that user has none for the app yet.
struct CreateGameAccountCommand {
    using Response = CreateGameAccountResult;
    static constexpr char ActionName[] = "CreateGameAccount";

    int64_t AppId = 0;
    std::string SessionToken;
    std::string ExperimentState;
    std::string AppVersion;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct LoginToAccountCommand {
    using Response = LoginUserAccountResult;
    static constexpr char ActionName[] = "Login";

    int64_t AppId = 0;
    std::string Email;
    std::string Password;
    /// The key of a device credential. When it is given, address and password are not sent.
    std::string DeviceId;
    // Left out of the body when empty, as in RecoverUserAccount, which signs in with the device
    // key alone.
    std::string SessionToken;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct RefreshAccountCommand {
    using Response = RefreshAccountResult;
    static constexpr char ActionName[] = "RefreshAccount";

    int64_t AppId = 0;
    std::string SessionToken;
    // Sent when above zero, and copied into the response either way.
    int64_t ImpersonateId = 0;
    std::string ExperimentState;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct AttachCredentialsCommand {
    using Response = AttachCredentialsResult;
    static constexpr char ActionName[] = "AttachCredentials";

    int64_t AppId = 0;
    // Sent unchecked along with the key and the value, so the three must be set together.
    UserAccountCredentialType CredentialType = UserAccountCredentialType::UnknownCredentialType;
    std::string CredentialKey;
    std::string CredentialValue;
    std::string SessionToken;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct ResetPasswordCommand {
    using Response = ResetPasswordResult;
    static constexpr char ActionName[] = "ResetPassword";

    int64_t AppId = 0;
    std::string Email;
    /// The game's language, which the mail speaks.
    std::string Language;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct ChangePasswordWithTokenCommand {
    using Response = ChangePasswordResult;
    static constexpr char ActionName[] = "ChangePasswordWithToken";

    std::string Token;
    std::string Hash;
    std::string NewPassword;
    int64_t AppId = 0;
    // May be empty, in which case the body has no sessionToken key.
    std::string SessionToken;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct AppleAccountConnectCommand {
    using Response = ConnectUserAccountResult;
    static constexpr char ActionName[] = "AppleConnect";

    // A copy held by the command. After a session is renewed, a command must be built anew to
    // carry the new tokens.
    ServiceSession Session;
    std::string AuthToken;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct GoogleAccountConnectCommand {
    using Response = ConnectUserAccountResult;
    static constexpr char ActionName[] = "GoogleConnect";

    ServiceSession Session;
    std::string AuthToken;
    // Goes through TextOrNull, so its key is in the body even when there is no code.
    std::string AuthCode;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

struct FacebookAccountConnectCommand {
    using Response = FacebookConnectUserAccountResult;
    static constexpr char ActionName[] = "FacebookConnect";

    ServiceSession Session;
    std::string AuthToken;
    int64_t FacebookUserId = 0;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

// Sends the same body under another action. The name is hidden, not overridden, so code that
// handles this as a FacebookAccountConnectCommand gets "FacebookConnect". The inherited fields
// cannot be named in a designated initialiser of this type.
struct FacebookLimitedConnectCommand : FacebookAccountConnectCommand {
    static constexpr char ActionName[] = "FacebookConnectLimited";
};

struct BindAdjustIdToPlayerCommand {
    using Response = BindAdIdResult;
    static constexpr char ActionName[] = "BindAdId";

    ServiceSession Session;
    std::string AdId;

    Json PostBody() const;
};

struct BindAdvertisingIdToPlayerCommand {
    using Response = BindAdvertisingIdResult;
    static constexpr char ActionName[] = "BindAdvertisingId";

    ServiceSession Session;
    std::string AdvertisingId;

    Json PostBody() const;
};

struct DeleteUserAccountCommand {
    using Response = DeleteUserAccountResult;
    static constexpr char ActionName[] = "DeleteAccount";

    // The account to delete is told by these tokens; the body holds no account id.
    ServiceSession Session;

    Json PostBody() const;
};

} // namespace glimmer
