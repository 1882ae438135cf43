#pragma once

// What the kill tests compare of a player from one start to the next, as JSON: by the save check, which reads a
// device's files, and by the soak, which tells what its start loaded.
#include "common/Json.h"
#include "schema/player.pb.h"

#include <string>

namespace glimmer::test {

/// What the player holds of each resource, by template id; an absent resource is at its initial value.
inline Json WalletFacts(const game::Player& record) {
    Json wallet = Json::object();
    for (const auto& [etid, amount] : record.wallet()) {
        wallet[std::to_string(etid)] = amount;
    }
    return wallet;
}

/// The resources that grow back by themselves with time, and so may differ from one save to the next without play.
inline Json RegeneratingFacts(const game::Player& record) {
    Json regenerating = Json::array();
    for (const auto& entry : record.regenerating_resource_state()) {
        regenerating.push_back(std::to_string(entry.first));
    }
    return regenerating;
}

/// The prize of a paid spin that the game ended before granting, which the next start's load grants.
inline Json UnclaimedPrizeFacts(const game::Grant& grant) {
    return Json{{"type", static_cast<int>(grant.grant_type())},
                {"subject", std::to_string(grant.grant_subject_id())},
                {"amount", grant.grant_amount()},
                {"isRandom", grant.min_amount() != grant.max_amount()}};
}

/// The save's version and what the wallet holds, with what may change it without play.
inline Json HoldingsFacts(const game::Player& record) {
    Json found{{"saveVersion", record.save_version()},
               {"wallet", WalletFacts(record)},
               {"regenerating", RegeneratingFacts(record)}};
    if (record.has_unclaimed_prize_wheel_prize()) {
        found["unclaimedPrize"] = UnclaimedPrizeFacts(record.unclaimed_prize_wheel_prize().grant());
    }
    return found;
}

} // namespace glimmer::test
