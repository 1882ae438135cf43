#include "backend/identity/Sessions.h"

namespace glimmer::backend::sessions {
namespace {

constexpr std::string_view UserPurpose = "user-session";
constexpr std::string_view GamePurpose = "game-session";

Json CheckToken(World& world, std::string_view purpose, std::string_view token) {
    Json claims =
        Required(world.signer.Verify(purpose, token), ErrorCode::InvalidSessionToken, "The session token is not valid");
    Require(world.Now() <= claims.at("expires").get<std::int64_t>(), ErrorCode::ExpiredSessionToken,
            "The session token has expired");
    RequireLiveAccount(world.db, claims.at("account"));
    return claims;
}

} // namespace

std::int64_t Expiry(const Call& call) {
    return call.now + call.world.settings.SessionSeconds;
}

std::string IssueUserToken(const Call& call, AccountId account) {
    return call.world.signer.Issue(UserPurpose, {{"account", account}, {"expires", Expiry(call)}});
}

std::string IssueGameToken(const Call& call, Caller caller) {
    return call.world.signer.Issue(GamePurpose,
                                   {{"account", caller.account}, {"player", caller.player}, {"expires", Expiry(call)}});
}

AccountId CheckUserToken(World& world, std::string_view token) {
    return CheckToken(world, UserPurpose, token).at("account");
}

Caller CheckGameToken(World& world, std::string_view token) {
    const Json claims = CheckToken(world, GamePurpose, token);
    return {claims.at("account"), claims.at("player")};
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

} // namespace glimmer::backend::sessions
