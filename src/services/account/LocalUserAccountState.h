#pragma once

#include "base/UserAccount.h"

#include <map>

namespace glimmer {

/// The accounts that this device knows, so that it can sign the player in again without asking.
struct LocalUserAccountState {
    static constexpr int64_t NoAccount = -1;

    /// Throws std::invalid_argument for a damaged state.
    static LocalUserAccountState Parse(const Json& data);
    /// The JSON text that is stored.
    std::string Serialize() const;

    std::map<int64_t, std::shared_ptr<UserAccount>> KnownUserAccounts;
    int64_t ActiveUserAccount = NoAccount;
    /// The id of the active game account, by application id.
    std::map<int64_t, int64_t> ActiveGameAccounts;
};

} // namespace glimmer
