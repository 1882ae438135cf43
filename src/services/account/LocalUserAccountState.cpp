/*
 * Turns the accounts known to the device into JSON text and back, throwing for damaged lists
 * instead of returning part of a state; both directions must use the same three key names.
 */
#include "services/account/LocalUserAccountState.h"

#include "common/Parse.h"

namespace glimmer {
namespace {

void RequireIntact(bool intact, std::string_view key) {
    if (!intact) {
        throw std::invalid_argument(fmt::format("\"{}\" is missing or malformed", key));
    }
}

} // namespace

LocalUserAccountState LocalUserAccountState::Parse(const Json& data) {
    LocalUserAccountState state;
    const Json* users = SafeGetList(data, "KnownUserAccounts");
    // The pointer is tested first, as it may be null, and the entries are checked before the first
    // one is parsed.
    RequireIntact(users && std::ranges::all_of(*users, &Json::is_object), "KnownUserAccounts");
    for (const Json& user : *users) {
        const auto account = UserAccount::Parse(user);
        // Of two entries with the same id, the later one stays.
        state.KnownUserAccounts[account->UserAccountId] = account;
    }

    // Falls back to -1, which Identify takes for no active account.
    state.ActiveUserAccount = SafeGetLong(data, "ActiveUserAccount", NoAccount);

    const Json* games = SafeGetDict(data, "ActiveGameAccounts");
    RequireIntact(games && std::ranges::all_of(*games, &Json::is_number_integer), "ActiveGameAccounts");
    for (const auto& [appId, gameAccountId] : games->items()) {
        state.ActiveGameAccounts[ParseLong(appId)] = gameAccountId.get<int64_t>();
    }
    return state;
}

std::string LocalUserAccountState::Serialize() const {
    Json users = Json::array();
    for (const auto& [id, account] : KnownUserAccounts) {
        users.push_back(account->Serialize());
    }
    Json games = Json::object();
    for (const auto& [appId, gameAccountId] : ActiveGameAccounts) {
        // JSON keys are text, so app id 12 is written as "12", and Parse turns it back with
        // ParseLong.
        games[std::to_string(appId)] = gameAccountId;
    }
    return ToJsonText(
        {{"KnownUserAccounts", users}, {"ActiveUserAccount", ActiveUserAccount}, {"ActiveGameAccounts", games}});
}

} // namespace glimmer
