#pragma once

#include "common/DateTime.h"
#include "common/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

struct UserAccount;

/// Sent and stored by number.
enum class UserAccountCredentialType : int32_t {
    /// On old accounts only.
    UnknownCredentialType = 0,
    DeviceCredentials = 1,
    EmailCredentials = 2,
    AppleCredentials = 3,
    GoogleCredentials = 4,
    FacebookCredentials = 5,
};

/// Its name, or its number for a value that has none.
std::string ToString(UserAccountCredentialType type);

/// One way of signing in to a user account.
struct UserAccountCredentials {
    static UserAccountCredentials Parse(const Json& data);
    /// Leaves out `CredentialValue`, which must never reach the disk.
    Json Serialize() const;

    /// A line for the player about how they are signed in.
    std::string GetAccountDescriptionText() const;

    int64_t CredentialId = 0;
    UserAccountCredentialType CredentialType = UserAccountCredentialType::UnknownCredentialType;
    /// The e-mail address, or the provider's key for its user. A device credential's key is a guest's only secret.
    std::string CredentialKey;
    std::string CredentialValue;
    bool IsVerified = false;
    std::weak_ptr<UserAccount> Account;
};

/// The player's account in one application.
struct GameAccount {
    static std::shared_ptr<GameAccount> Parse(const Json& data);
    Json Serialize() const;

    /// The player's id with every other service.
    int64_t GameAccountId = 0;
    int64_t AppId = 0;
    /// What services expect as "GameSessionToken".
    std::string SessionToken;
    /// The service does not send it at present.
    DateTime CreatedOn;
    std::weak_ptr<glimmer::UserAccount> UserAccount;
};

/// A player, as the identity service knows them.
struct UserAccount {
    static constexpr char STAT_CREDENTIAL_TYPE_FACEBOOK[] = "facebook";
    static constexpr char STAT_CREDENTIAL_TYPE_EMAIL[] = "email";
    static constexpr char STAT_CREDENTIAL_TYPE_GOOGLE[] = "google";
    static constexpr char STAT_CREDENTIAL_TYPE_APPLE[] = "apple";
    static constexpr char STAT_CREDENTIAL_TYPE_GUEST[] = "guest";

    static std::shared_ptr<UserAccount> Parse(const Json& data);
    Json Serialize() const;

    std::vector<std::shared_ptr<GameAccount>> GetAccountsByAppId(int64_t appId) const;

    // Null when there is none.
    std::shared_ptr<GameAccount> FindGameAccount(int64_t gameAccountId) const;
    std::shared_ptr<GameAccount> GetMostRecentAccountForGameId(int64_t gameId) const;
    const UserAccountCredentials* GetFirstCredential(UserAccountCredentialType type) const;

    /// "None" for an account without an address.
    std::string Email() const;
    /// By the device's clock. An unknown expiry has passed.
    bool TokenExpired() const;
    bool HasActiveNonDeviceCredential() const;
    std::string GetAccountCredentialsTypeForStats() const;
    std::string GetActiveAccountDescriptionText() const;

    int64_t UserAccountId = 0;
    /// What services expect as "UserSessionToken".
    std::string SessionToken;
    DateTime SessionTokenExpires;
    // In the service's order, each id once.
    std::vector<std::shared_ptr<GameAccount>> GameAccounts;
    std::vector<UserAccountCredentials> AccountCredentials;
};

} // namespace glimmer
