#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <string>
#include <vector>

namespace glimmer {

class Player;

/// Starts a league booster: the next tier while one runs (at most the last), else the first, paid in coins unless it
/// is free or a watched video pays for it. A running booster is replaced, its time left dropped.
namespace ActivateLeagueBoosterCommand {
struct Args {
    /// A rewarded video was just watched: a tier that allows it costs nothing.
    bool DidW2e = false;
    bool ForceFree = false;
    /// Seconds, when above 0, in place of the tier's duration.
    int OverrideDuration = 0;
    /// The tier from 1, when above 0, in place of the next one; a running higher tier stays.
    int OverrideTier = -1;
};
game::PlayerCommand Create(const Args& args);

/// The activation rule, which the grant engine also applies for a booster grant. A refusal changes nothing.
game::PlayerCommandResult ApplyBooster(Player& player, bool didW2E, bool forceFree, DateTime time, int overrideDuration,
                                       int overrideTier);
} // namespace ActivateLeagueBoosterCommand

/// Pays an ended season's rewards once, and records the claim under the season, for the league service to hear of
/// (`LeagueRewardClaimedModelEvent`). A later claim of that season pays nothing and answers with `already_claimed`.
namespace ClaimLeagueRewardsCommand {
struct Args {
    int SeasonId = 0;
    int Position = 0;
    /// The league service's note on the result, stored as it is.
    std::string Note;
    std::vector<game::Grant> BaseGrants;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimLeagueRewardsCommand

} // namespace glimmer
