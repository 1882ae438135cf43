#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

namespace glimmer {

// The two request commands pay a list of grants that the team service has signed. A wrong signature, a request that
// was paid before and an unreadable list are logged, and succeed without grants.

/// Rewards the player for answering a team-mate's request.
namespace RecordRequestClickedCommand {
game::PlayerCommand Create(const std::string& requestId, const std::string& clickerPayload, std::int64_t owningPlayer,
                           const std::string& signature);
}

/// Pays what an answer to the player's own request has earned.
namespace RecordRequestClaimedCommand {
game::PlayerCommand Create(const std::string& requestId, const std::string& receiverPayload, std::int64_t clickedPlayer,
                           const std::string& signature);
}

/// Notes the time of the latest dealings with a friend.
namespace FriendsListInteractionCommand {
game::PlayerCommand Create(std::int64_t playerId);
}

/// Charges the cost of founding a team.
namespace RecordTeamCreatedCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
