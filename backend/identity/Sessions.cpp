/*
 * Issues and checks the tokens that keep a player signed in. Each token carries its account,
 * session, times and the account's generation, a count in account_sessions that rises when
 * sessions are ended. Checks run through CheckToken, which verifies the token and then asks Lapse
 * whether its time, account and generation still hold. No list of tokens is kept here, so
 * EndOthers ends them by raising the generation and naming the one session to keep.
 */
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
        // No row means that EndOthers has not run for the account, so its generation is still 0.
        return claims.value("generation", 0) == 0;
    }
    const std::string session = claims.value("session", "");
    // The kept session passes by its name, as its tokens may still carry the older generation. A
    // token without a session must not pass that way, since EndOthers stores an empty name when it
    // keeps none.
    return claims.value("generation", 0) == row->Integer(0) || (!session.empty() && session == row->Text(1));
}

std::optional<Refusal> AccountLapse(Database& db, AccountId account) {
    const auto row = db.Find("SELECT deleted FROM accounts WHERE id = ?", {account});
    if (!row) {
        return Refusal(ErrorCode::UnknownPlayer, "There is no such account");
    }
    if (row->Integer(0) != 0) {
        return Refusal(ErrorCode::AccountDeleted, "The account was deleted");
    }
    return std::nullopt;
}

// Throws the refusal that Lapse only returns, so that callers get claims that hold or none.
Json CheckToken(World& world, std::string_view purpose, std::string_view token) {
    Json claims =
        Required(world.signer.Verify(purpose, token), ErrorCode::InvalidSessionToken, "The session token is not valid");
    if (auto lapse = Lapse(world, claims)) {
        throw *std::move(lapse);
    }
    return claims;
}

// A missing row counts as 0, the same rule as in IsCurrent; if the two differed, new tokens would
// lapse at once.
std::int64_t Generation(Database& db, AccountId account) {
    const auto row = db.Find("SELECT generation FROM account_sessions WHERE account = ?", {account});
    return row ? row->Integer(0) : 0;
}

/// Tokens and whatever else lasts as long as a session are checked by these, the generation as of now.
Json SessionClaims(const Call& call, AccountId account, const std::string& session) {
    return {{"account", account},
            {"session", session},
            {"generation", Generation(call.db, account)},
            {"issued", call.now},
            {"expires", Expiry(call)}};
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
    return call.world.signer.Issue(UserPurpose, SessionClaims(call, account, session));
}

std::string IssueGameToken(const Call& call, const Caller& caller) {
    Json claims = SessionClaims(call, caller.account, caller.session);
    claims["player"] = caller.player;
    return call.world.signer.Issue(GamePurpose, claims);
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
    if (auto lapse = AccountLapse(db, account)) {
        throw *std::move(lapse);
    }
}

Json ClaimsOf(const Call& call) {
    const Row player = Required(call.db.Find("SELECT account FROM players WHERE id = ?", {call.player}),
                                ErrorCode::UnknownPlayer, "There is no such player");
    return SessionClaims(call, player.Integer(0), call.session);
}

/// A session lives as long as the settings say now, so that shortening the life ends the tokens already handed out.
std::optional<Refusal> Lapse(World& world, const Json& claims) {
    std::int64_t end = claims.at("expires");
    if (claims.contains("issued")) {
        // Issued at 1000 for 3600 seconds, a token expires at 4600; with the setting cut to 600 it
        // ends at 1600. Raising the setting gains it nothing, as the smaller end wins.
        end = std::min(end, claims.at("issued").get<std::int64_t>() + world.settings.SessionSeconds);
    }
    // A token still holds at the very moment of its end.
    if (world.Now() > end) {
        return Refusal(ErrorCode::ExpiredSessionToken, "The session token has expired");
    }
    // Goes before the generation check, so that a deleted account gets its own error code.
    if (auto lapse = AccountLapse(world.db, claims.at("account"))) {
        return lapse;
    }
    if (!IsCurrent(world.db, claims.at("account"), claims)) {
        return Refusal(ErrorCode::ExpiredSessionToken, "The session was ended by a change of password");
    }
    return std::nullopt;
}

std::optional<std::string> SessionOf(World& world, std::string_view userToken, AccountId account) {
    // A token that fails a check counts as no session here, so the refusal is swallowed; other
    // exceptions pass on.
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
    // The first call inserts 1, not 0, because tokens issued without a row carry 0 and must now
    // fall behind. Later calls add 1 and replace the kept name, so a session kept earlier ends
    // unless it is kept again.
    call.db.Execute(R"(
        INSERT INTO account_sessions (account, generation, kept_session) VALUES (?, 1, ?)
        ON CONFLICT (account) DO UPDATE SET generation = generation + 1, kept_session = excluded.kept_session)",
                    {account, kept.value_or("")});
    for (const Row& row : call.db.Query("SELECT id FROM players WHERE account = ?", {account})) {
        call.world.chat.HangUp(row.Integer(0), kept.value_or(""));
    }
}

} // namespace glimmer::backend::sessions
