#pragma once

#include "backend/core/Call.h"

#include <optional>

namespace glimmer::backend {

/// The id of a user account, which holds the credentials and one game account (a player) for each application.
using AccountId = std::int64_t;

/// Session tokens. Each answer that signs in begins a session, whose user token and game tokens belong together. The
/// checks refuse a token that is forged, expired, of a deleted account or of a session that was ended.
namespace sessions {

struct Caller {
    AccountId account = 0;
    PlayerId player = 0;
    std::string session;
};

void CreateTables(Database& db);

/// The id of a new session.
std::string Begin();
std::int64_t Expiry(const Call& call);
std::string IssueUserToken(const Call& call, AccountId account, const std::string& session);
std::string IssueGameToken(const Call& call, const Caller& caller);

AccountId CheckUserToken(World& world, std::string_view token);
Caller CheckGameToken(World& world, std::string_view token);
/// Checks the body's "UserSessionToken" and "GameSessionToken", which must belong together.
Caller Authenticate(const Call& call);
void RequireLiveAccount(Database& db, AccountId account);

/// What a token says of the caller's session, for whatever else should last only as long as that session: the
/// account, the session, the generation of its sessions, and the times of issue and expiry.
Json ClaimsOf(const Call& call);
/// Why a session of such claims no longer holds: it has expired, its account is gone, or a change of password has
/// ended it. Nothing while it holds.
std::optional<Refusal> Lapse(World& world, const Json& claims);

/// The session of a user token that still holds for the account, if it is one.
std::optional<std::string> SessionOf(World& world, std::string_view userToken, AccountId account);
/// Ends every session of the account but the one to keep, if any, and closes their chat sockets.
void EndOthers(Call& call, AccountId account, const std::optional<std::string>& kept);

} // namespace sessions
} // namespace glimmer::backend
