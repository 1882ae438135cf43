#pragma once

#include "backend/identity/Sessions.h"

#include <optional>

namespace glimmer::backend {

enum class CredentialType : std::int64_t { Device = 1, Email = 2, Apple = 3, Google = 4, Facebook = 5 };

/// One way of signing in to an account.
struct Credential {
    std::int64_t id = 0;
    AccountId account = 0;
    /// Empty except for an e-mail address.
    std::string passwordHash;
};

namespace accounts {

void CreateTables(Database& db);

AccountId Create(Call& call, const std::string& deviceKey);
/// Gives the account a game account of the application, unless it has one.
void EnsurePlayer(Call& call, AccountId account, std::int64_t appId);
std::vector<PlayerId> PlayersOf(Database& db, AccountId account);
std::optional<AccountId> OwnerOf(Database& db, PlayerId player);
/// Frees the account's address and sign-ins. The device key stays, so that its holder is told what happened.
void MarkDeleted(Database& db, AccountId account);

std::optional<Credential> FindCredential(Database& db, CredentialType type, const std::string& key);
/// Refuses when the account already has a credential of the type.
void Attach(Database& db, AccountId account, CredentialType type, const std::string& key,
            const std::string& passwordHash = {});
/// Sets the password after a mailed link was followed, which also proves the address.
void ResetPassword(Database& db, const Credential& credential, const std::string& passwordHash);

/// The key of the user whom a sign-in provider's token stands for. There is no provider to ask: each desktop
/// stand-in keeps one secret random token for its user, and whoever holds that token is the user.
std::string ProviderUserKey(const std::string& authToken);

/// The "Account" object of an answer, with the tokens of a new session.
Json Describe(const Call& call, AccountId account);

} // namespace accounts
} // namespace glimmer::backend
