#include "backend/identity/Sessions.h"

#include <algorithm>

namespace glimmer::backend::sessions {
namespace {

constexpr std::string_view UserPurpose = "user-session";
constexpr std::string_view GamePurpose = "game-session";
constexpr std::size_t SessionIdBytes = 16;

/// Tokens from before sessions could be ended have neither member, and count as of the first generation.
bool IsCurrent(Database& db, AccountId account, const Json& claims) {
    const auto row = db.Find("SELECT generation, kept_session FROM account_sessions WHERE account = ?", {account});
    if (!row) {
        return claims.value("generation", 0) == 0;
    }
    const std::string session = claims.value("session", "");
    return claims.value("generation", 0) == row->Integer(0) || (!session.empty() && session == row->Text(1));
}

/// A token lives as long as the settings say now, so that shortening the life ends the tokens already handed out.
Json CheckToken(World& world, std::string_view purpose, std::string_view token) {
    Json claims =
        Required(world.signer.Verify(purpose, token), ErrorCode::InvalidSessionToken, "The session token is not valid");
    std::int64_t end = claims.at("expires");
    if (claims.contains("issued")) {
        end = std::min(end, claims.at("issued").get<std::int64_t>() + world.settings.SessionSeconds);
    }
    Require(world.Now() <= end, ErrorCode::ExpiredSessionToken, "The session token has expired");
    RequireLiveAccount(world.db, claims.at("account"));
    Require(IsCurrent(world.db, claims.at("account"), claims), ErrorCode::ExpiredSessionToken,
            "The session was ended by a change of password");
    return claims;
}

std::int64_t Generation(Database& db, AccountId account) {
    const auto row = db.Find("SELECT generation FROM account_sessions WHERE account = ?", {account});
    return row ? row->Integer(0) : 0;
}

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS account_sessions (
            account INTEGER PRIMARY KEY REFERENCES accounts, generation INTEGER NOT NULL,
            kept_session TEXT NOT NULL);
    )");
}

std::string Begin() {
    return RandomHex(SessionIdBytes);
}

std::int64_t Expiry(const Call& call) {
    return call.now + call.world.settings.SessionSeconds;
}

std::string IssueUserToken(const Call& call, AccountId account, const std::string& session) {
    return call.world.signer.Issue(UserPurpose, {{"account", account},
                                                 {"session", session},
                                                 {"generation", Generation(call.db, account)},
                                                 {"issued", call.now},
                                                 {"expires", Expiry(call)}});
}

std::string IssueGameToken(const Call& call, const Caller& caller) {
    return call.world.signer.Issue(GamePurpose, {{"account", caller.account},
                                                 {"player", caller.player},
                                                 {"session", caller.session},
                                                 {"generation", Generation(call.db, caller.account)},
                                                 {"issued", call.now},
                                                 {"expires", Expiry(call)}});
}

AccountId CheckUserToken(World& world, std::string_view token) {
    return CheckToken(world, UserPurpose, token).at("account");
}

Caller CheckGameToken(World& world, std::string_view token) {
    const Json claims = CheckToken(world, GamePurpose, token);
    return {claims.at("account"), claims.at("player"), claims.value("session", "")};
}

Caller Authenticate(const Call& call) {
    const Caller caller = CheckGameToken(call.world, call.body.Text("GameSessionToken"));
    Require(CheckUserToken(call.world, call.body.Text("UserSessionToken")) == caller.account,
            ErrorCode::InvalidSessionToken, "The session tokens are of different accounts");
    return caller;
}

void RequireLiveAccount(Database& db, AccountId account) {
    const Row row = Required(db.Find("SELECT deleted FROM accounts WHERE id = ?", {account}), ErrorCode::UnknownPlayer,
                             "There is no such account");
    Require(row.Integer(0) == 0, ErrorCode::AccountDeleted, "The account was deleted");
}

std::optional<std::string> SessionOf(World& world, std::string_view userToken, AccountId account) {
    try {
        const Json claims = CheckToken(world, UserPurpose, userToken);
        if (claims.at("account") == account && claims.contains("session")) {
            return claims.at("session").get<std::string>();
        }
    } catch (const Refusal&) {
    }
    return std::nullopt;
}

void EndOthers(Call& call, AccountId account, const std::optional<std::string>& kept) {
    call.db.Execute(R"(
        INSERT INTO account_sessions (account, generation, kept_session) VALUES (?, 1, ?)
        ON CONFLICT (account) DO UPDATE SET generation = generation + 1, kept_session = excluded.kept_session)",
                    {account, kept.value_or("")});
    for (const Row& row : call.db.Query("SELECT id FROM players WHERE account = ?", {account})) {
        call.world.chat.HangUp(row.Integer(0), kept.value_or(""));
    }
}

} // namespace glimmer::backend::sessions
