#pragma once

#include "engine/core/Task.h"
#include "services/social/teams/TeamRecords.h"

#include <string>

namespace glimmer {

/// What a team screen asks the team service to do for the player.
enum class TeamAction {
    Approve,
    /// Approving, where my team as the game holds it has no room left.
    ApproveIntoFullTeam,
    Ignore,
    Kick,
    Abdicate,
    Leave,
};

namespace TeamViews {

/// The service's answer to what a screen asked: false when it refused, and also when it could not be reached, so that
/// a screen tells the one as it tells the other.
Task<bool> Answer(Task<bool> action);
/// Tells the player that the service did not do what they asked, naming the team-mate (or, on leaving, the team).
Task<> TellRefusal(TeamAction action, std::string name);
/// Approves or ignores a join request: true when the service did.
Task<bool> SendJoinDecision(TeamJoinRequest request, bool approve);
/// Tells that the service did not approve (or ignore) the request of the player of that name; the approval into a
/// team that is full as the game holds it says so.
Task<> TellJoinDecisionRefused(bool approve, std::string name);
/// Both, for rows that show no decision of their own, which the team's update takes away.
Task<> DecideJoinRequest(TeamJoinRequest request, std::string name, bool approve);

} // namespace TeamViews

} // namespace glimmer
