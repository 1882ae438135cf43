#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// Deals the offer of a daily bonus for the current period, or renews the one there is, whether or not it was due.
namespace UpdateDailyBonusStateCommand {
struct Args {
    int DailyBonusEntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace UpdateDailyBonusStateCommand

/// Pays one reward of a daily bonus: the next card, the free reward (index -1) or the next rung of the ladder.
/// Answers the grants to show, the summed resources first.
namespace ClaimDailyBonusCommand {
struct Args {
    int DailyBonusEntityTemplateId = 0;
    game::Grant ClaimedGrant;
    /// The tapped card, or the rung of the ladder (-1 for its free reward).
    int ClaimedIndex = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimDailyBonusCommand

} // namespace glimmer
