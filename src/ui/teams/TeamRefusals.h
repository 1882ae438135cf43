#pragma once

#include "engine/core/Task.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/framework/UIManager.h"

#include <string>

namespace glimmer {

/// What a team screen asks the team service to do for the player.
enum class TeamAction {
    Approve,
    Ignore,
    Kick,
    Abdicate,
    Leave,
};

namespace TeamViews {

/// The service's answer to what a screen asked: refused also when it could not be reached, so that a screen tells the
/// one as it tells the other, with no reason known.
Task<TeamAnswer> Answer(Task<TeamAnswer> action);
/// What the player reads where the service did not do what they asked, naming the team-mate (or, on leaving, the
/// team): the service's reason where the player can act on it, else that it did not go through just now.
std::string RefusalText(TeamAction action, int refusal, std::string name);
/// Tells the player that the service did not do what they asked, and why; or, where no answer came, that it may have.
Task<> TellRefusal(TeamAction action, int refusal, std::string name);
/// Whether the code tells of no answer, after which the service may or may not have done what was asked: the next
/// attempt is the same deed, and is told what it did.
bool IsUnanswered(int refusal);
/// Tells the player that no answer came, so that what they asked may or may not have been done.
Task<> TellUnanswered();
/// Approves or ignores a join request.
Task<TeamAnswer> SendJoinDecision(TeamJoinRequest request, bool approve);
/// Both, for rows that show no decision of their own, which the team's update takes away. A refusal is told only
/// while what showed when the player decided shows still; elsewhere the request waits to be decided again.
Task<> DecideJoinRequest(TeamJoinRequest request, std::string name, bool approve, UIManager::Shown asked);

} // namespace TeamViews

} // namespace glimmer
