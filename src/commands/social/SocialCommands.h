#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

namespace glimmer {

// The two request commands pay a list of grants that the team service has signed. A wrong signature, a request that
// was paid before and an unreadable list are logged, and succeed without grants.

/// Rewards the player for answering a team-mate's request.
namespace RecordRequestClickedCommand {
struct Args {
    std::string RequestId;
    /// The owner of the request.
    std::int64_t PlayerId = 0;
    /// A GenericGrantList as JSON.
    std::string Payload;
    /// Hexadecimal MD5.
    std::string Signature;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordRequestClickedCommand

/// Pays what an answer to the player's own request has earned.
namespace RecordRequestClaimedCommand {
struct Args {
    std::string RequestId;
    /// The member who answered.
    std::int64_t PlayerId = 0;
    /// A GenericGrantList as JSON.
    std::string Payload;
    /// Hexadecimal MD5.
    std::string Signature;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordRequestClaimedCommand

/// Notes the time of the latest dealings with a friend.
namespace FriendsListInteractionCommand {
struct Args {
    std::int64_t FriendId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace FriendsListInteractionCommand

/// Charges the cost of founding a team.
namespace RecordTeamCreatedCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
