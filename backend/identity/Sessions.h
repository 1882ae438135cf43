#pragma once

#include "backend/core/Call.h"

namespace glimmer::backend {

/// The id of a user account, which holds the credentials and one game account (a player) for each application.
using AccountId = std::int64_t;

/// Session tokens. The checks refuse a token that is forged, expired or of a deleted account.
namespace sessions {

struct Caller {
    AccountId account = 0;
    PlayerId player = 0;
};

std::int64_t Expiry(const Call& call);
std::string IssueUserToken(const Call& call, AccountId account);
std::string IssueGameToken(const Call& call, Caller caller);

AccountId CheckUserToken(World& world, std::string_view token);
Caller CheckGameToken(World& world, std::string_view token);
/// Checks the body's "UserSessionToken" and "GameSessionToken", which must belong together.
Caller Authenticate(const Call& call);
void RequireLiveAccount(Database& db, AccountId account);

} // namespace sessions
} // namespace glimmer::backend
