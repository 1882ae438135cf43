/*
 * Keeps accounts, their players and their sign-in credentials in three database tables, and builds
 * the JSON that answers a sign-in. A sign-in looks up a credential to reach its account, or
 * creates one, then ensures a player for the application and describes the account with fresh
 * session tokens. The description comes last because it lists the players found at that moment.
 * Deletion flags the account and removes credentials other than the device key.
 */
#include "backend/identity/Accounts.h"

#include "backend/social/Profiles.h"

namespace glimmer::backend::accounts {
namespace {

/// Lower ids are left to the bots.
constexpr PlayerId FirstPlayerId = 1001;
// Measured in bytes: a token of 15 is refused and one of 16 passes.
constexpr std::size_t MinProviderTokenLength = 16;

// The enum's number is what the type column stores, for example 2 for Email, so renumbering
// CredentialType would misread existing rows.
std::int64_t Number(CredentialType type) {
    return static_cast<std::int64_t>(type);
}

Json DescribePlayers(const Call& call, AccountId account, const std::string& session) {
    Json players = Json::array();
    for (const Row& row : call.db.Query("SELECT id, app_id FROM players WHERE account = ? ORDER BY id", {account})) {
        players.push_back({{"GameAccountId", row.Integer(0)},
                           {"AppId", row.Integer(1)},
                           {"sessionToken", sessions::IssueGameToken(call, {account, row.Integer(0), session})}});
    }
    return players;
}

Json DescribeCredentials(Database& db, AccountId account) {
    // Starting from an array makes an account without rows answer [] instead of null.
    Json credentials = Json::array();
    for (const Row& row :
         db.Query("SELECT id, type, key, verified FROM credentials WHERE account = ? ORDER BY id", {account})) {
        credentials.push_back({{"credentialId", row.Integer(0)},
                               {"credentialType", row.Integer(1)},
                               {"credentialKey", row.Text(2)},
                               {"verified", row.Integer(3) != 0}});
    }
    return credentials;
}

} // namespace

void CreateTables(Database& db) {
    // UNIQUE (type, key) lets a key lead to one account only, and UNIQUE (account, type) gives an
    // account at most one credential of a type. IF NOT EXISTS makes a rerun harmless, but it also
    // leaves an existing table's columns as they are.
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            id INTEGER PRIMARY KEY, created_on INTEGER NOT NULL, deleted INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE IF NOT EXISTS players (
            id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts, app_id INTEGER NOT NULL,
            attribution_id TEXT NOT NULL DEFAULT '', advertising_id TEXT NOT NULL DEFAULT '',
            UNIQUE (account, app_id));
        CREATE TABLE IF NOT EXISTS credentials (
            id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts, type INTEGER NOT NULL,
            key TEXT NOT NULL, password_hash TEXT NOT NULL, verified INTEGER NOT NULL,
            UNIQUE (type, key), UNIQUE (account, type));
    )");
    sessions::CreateTables(db);
}

AccountId Create(Call& call, const std::string& deviceKey) {
    const AccountId account = call.db.Insert("INSERT INTO accounts (created_on) VALUES (?)", {call.now});
    // The device key must not be in use yet, or UNIQUE (type, key) rejects the row. CreateAccount
    // looks it up first, and Connect passes a new id.
    Attach(call.db, account, CredentialType::Device, deviceKey);
    return account;
}

void EnsurePlayer(Call& call, AccountId account, std::int64_t appId) {
    // Checked before the lookup, so a wrong application is refused even for an account that
    // already has a player.
    Require(appId == call.world.settings.AppId, ErrorCode::BadRequest, "Unknown application");
    if (call.db.Find("SELECT 1 FROM players WHERE account = ? AND app_id = ?", {account, appId})) {
        return;
    }
    // On an empty table MAX(id) + 1 is NULL, so IFNULL yields 1001; with 1001 as the highest id,
    // the next is 1002.
    const PlayerId player = call.db.Scalar("SELECT IFNULL(MAX(id) + 1, ?) FROM players", {FirstPlayerId});
    call.db.Execute("INSERT INTO players (id, account, app_id) VALUES (?, ?, ?)", {player, account, appId});
    // Reached only when the player is new, since the early return above skips it.
    profiles::Create(call.world, player);
}

std::vector<PlayerId> PlayersOf(Database& db, AccountId account) {
    return db.Integers("SELECT id FROM players WHERE account = ?", {account});
}

// Players of a deleted account still have an owner here; SignIn refuses such an account through
// RequireLiveAccount.
std::optional<AccountId> OwnerOf(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT account FROM players WHERE id = ?", {player});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

void MarkDeleted(Database& db, AccountId account) {
    // The row is flagged and not removed, because players and the device credential still refer to
    // it.
    db.Execute("UPDATE accounts SET deleted = 1 WHERE id = ?", {account});
    db.Execute("UPDATE players SET attribution_id = '', advertising_id = '' WHERE account = ?", {account});
    // Removing the row is what frees an address, as UNIQUE (type, key) would otherwise block its
    // use by another account.
    db.Execute("DELETE FROM credentials WHERE account = ? AND type != ?", {account, Number(CredentialType::Device)});
}

std::optional<Credential> FindCredential(Database& db, CredentialType type, const std::string& key) {
    const auto row =
        db.Find("SELECT id, account, password_hash FROM credentials WHERE type = ? AND key = ?", {Number(type), key});
    return row ? std::optional(Credential{row->Integer(0), row->Integer(1), row->Text(2)}) : std::nullopt;
}

void Attach(Database& db, AccountId account, CredentialType type, const std::string& key,
            const std::string& passwordHash) {
    // Covers only the account's own credentials. A key held by another account would fail on the
    // table's UNIQUE (type, key), so callers look the key up first.
    Require(!db.Find("SELECT 1 FROM credentials WHERE account = ? AND type = ?", {account, Number(type)}),
            ErrorCode::CredentialTypeAlreadyAttached, "The account already has a credential of this type");
    // Only an e-mail address starts unverified; ResetPassword later sets it to 1.
    db.Execute("INSERT INTO credentials (account, type, key, password_hash, verified) VALUES (?, ?, ?, ?, ?)",
               {account, Number(type), key, passwordHash, type != CredentialType::Email});
}

void ResetPassword(Database& db, const Credential& credential, const std::string& passwordHash) {
    db.Execute("UPDATE credentials SET password_hash = ?, verified = 1 WHERE id = ?", {passwordHash, credential.id});
}

std::string ProviderUserKey(const std::string& authToken) {
    Require(authToken.size() >= MinProviderTokenLength, ErrorCode::BadRequest, "The provider's token is not valid");
    // Equal tokens give equal keys, so a returning user is found again, while the table and the
    // described credentials hold the hash and not the token.
    return Sha256Hex(authToken);
}

Json Describe(const Call& call, AccountId account) {
    // One session value goes into the user token and every player's game token, tying them
    // together.
    const std::string session = sessions::Begin();
    return {{"AccountId", account},
            {"sessionToken", sessions::IssueUserToken(call, account, session)},
            {"sessionTokenExpires", sessions::Expiry(call)},
            {"gameAccounts", DescribePlayers(call, account, session)},
            {"credentials", DescribeCredentials(call.db, account)}};
}

} // namespace glimmer::backend::accounts
