/*
 * Ties a player's profile to a social-network account through one row per player in
 * `network_users`, and answers the client's command that makes the tie. A connect reads the login,
 * checks who holds the account, may stop to ask for confirmation, and only then writes the row.
 * The user record and the friends list are read back from the same table, so both follow a connect
 * or a disconnect at once.
 */
#include "backend/social/SocialNetwork.h"

#include "backend/Services.h"
#include "backend/http/Router.h"
#include "backend/identity/Accounts.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {
namespace {

constexpr std::int64_t MaxFriends = 50;

Json UserFrom(const Fields& login) {
    return {{"FacebookId", login.Integer("FacebookUserId")},
            {"FirstName", login.Text("FirstName")},
            {"LastName", login.Text("LastName")},
            {"Email", login.Text("Email")},
            {"ProfilePicUrl", login.Text("ImageUrl")}};
}

/// A network account belongs to one profile. Taking it from another needs the player's confirmation.
Json Connect(Call& call) {
    const bool isLimited = call.body.Has("FacebookLimited");
    const Fields login = call.body.Object(isLimited ? "FacebookLimited" : "Facebook");
    const std::string userKey = accounts::ProviderUserKey(login.Text("AuthToken"));
    // The same account passes, so connecting again refreshes the stored record.
    Require(!call.db.Find("SELECT 1 FROM network_users WHERE player = ? AND user_key != ?", {call.player, userKey}),
            ErrorCode::SocialNetworkAlreadyConnected, "The profile is connected to another network account");

    Json answer{{"RequiresConfirm", false}};
    if (const auto holder = call.db.Find("SELECT player FROM network_users WHERE user_key = ? AND player != ?",
                                         {userKey, call.player})) {
        answer["ExistingProfile"] = profiles::Describe(call, profiles::Get(call.db, holder->Integer(0)));
        // A limited login is never asked to confirm: it takes the account over at once.
        if (!isLimited && !login.Flag("Confirm")) {
            answer["RequiresConfirm"] = true;
            return answer;
        }
    }

    const Json user = UserFrom(login);
    // `user_key` is unique, so REPLACE also removes the former holder's row: if player 7 holds the
    // key and player 9 connects with it, only 9's row remains.
    call.db.Execute("REPLACE INTO network_users VALUES (?, ?, ?)", {call.player, userKey, user.dump()});
    answer["FBMe"] = user;
    answer["NewProfile"] = profiles::DescribeOwn(call);
    // Must follow the write, since `Friends` gives an empty list to a caller without a row.
    answer["NewFriends"] = network::Friends(call);
    return answer;
}

} // namespace

Json network::UserOf(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT record FROM network_users WHERE player = ?", {player});
    return row ? Json::parse(row->Text(0)) : Json();
}

Json network::Friends(const Call& call) {
    Json friends = Json::array();
    if (UserOf(call.db, call.player).is_null()) {
        return friends;
    }
    // Lowest ids come first: of 60 others, the 10 highest are left out.
    for (const PlayerId player : call.db.Integers(
             "SELECT player FROM network_users WHERE player != ? ORDER BY player LIMIT ?", {call.player, MaxFriends})) {
        friends.push_back(profiles::Describe(call, profiles::Get(call.db, player)));
    }
    return friends;
}

void network::Disconnect(Database& db, PlayerId player) {
    db.Execute("DELETE FROM network_users WHERE player = ?", {player});
}

void InstallSocialNetwork(World& world, Service& social) {
    world.db.Script(R"(CREATE TABLE IF NOT EXISTS network_users (
                           player INTEGER PRIMARY KEY, user_key TEXT NOT NULL UNIQUE, record TEXT NOT NULL))");
    social.Add("SocialNetwork", Connect);
}

} // namespace glimmer::backend
