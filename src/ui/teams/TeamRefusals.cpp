#include "ui/teams/TeamRefusals.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "game/Deeds.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/teams/TeamCommands.h"
#include "ui/dialogs/AlertDialog.h"

#include <exception>

namespace glimmer {
namespace {

constexpr Logger Log{"TeamRefusals"};

using namespace TeamErrorCodes;

/// The text of a refusal: the service decides, and its reason is told where it tells the player something to act on.
const char* BodyKey(TeamAction action, int refusal) {
    if (TeamViews::IsUnanswered(refusal)) {
        return "team_unreached_body";
    }
    if (refusal == TeamsBadPerms && action != TeamAction::Leave) {
        // My role changed on another screen: I am no longer an officer, or the team-mate no longer ranks below me.
        return "team_refused_rank";
    }
    switch (action) {
    case TeamAction::Approve:
        // The team filled up, or the player joined another team, before my screen heard of it.
        return refusal == TeamsCannotJoinFull     ? "team_refused_approve_full"
               : refusal == TeamsCannotJoinSecond ? "team_refused_approve_elsewhere"
                                                  : "team_refused_approve";
    case TeamAction::Ignore:
        return "team_refused_ignore";
    case TeamAction::Kick:
        return "team_refused_kick";
    case TeamAction::Abdicate:
        return "team_refused_abdicate";
    case TeamAction::Leave:
        // The team was handed to me on another screen.
        return refusal == TeamsAdminCantLeave ? "abdication_required_body" : "team_refused_leave";
    }
    throw std::invalid_argument("No such team action");
}

} // namespace

Task<TeamAnswer> TeamViews::Answer(Task<TeamAnswer> action) {
    try {
        co_return co_await action;
    } catch (const std::exception& error) {
        // The transport has logged what went wrong; the screen tells the player.
        Log.Warn("A team action did not reach the service: {}", error.what());
        co_return TeamAnswer{};
    }
}

std::string TeamViews::RefusalText(TeamAction action, int refusal, std::string name) {
    return Loc::alize(BodyKey(action, refusal),
                      {{action == TeamAction::Leave ? "teamName" : "playerName", std::move(name)}});
}

bool TeamViews::IsUnanswered(int refusal) {
    ServiceResponse response;
    response.Fail(refusal);
    return refusal != 0 && !Deeds::IsAnswered(response);
}

Task<> TeamViews::TellRefusal(TeamAction action, int refusal, std::string name) {
    co_await AlertDialog::Display(Loc::alize(IsUnanswered(refusal) ? "team_unreached_header" : "team_refused_header"),
                                  RefusalText(action, refusal, std::move(name)), {}, /*systemLayer=*/true);
}

Task<> TeamViews::TellUnanswered() {
    co_await AlertDialog::Display(Loc::alize("team_unreached_header"), Loc::alize("team_unreached_body"), {},
                                  /*systemLayer=*/true);
}

Task<TeamAnswer> TeamViews::SendJoinDecision(TeamJoinRequest request, bool approve) {
    GameTeamManager& teams = *ServiceLocator::Teams;
    co_return co_await Answer(approve ? teams.ApproveJoinRequest(std::move(request))
                                      : teams.IgnoreJoinRequests({std::move(request)}));
}

Task<> TeamViews::DecideJoinRequest(TeamJoinRequest request, std::string name, bool approve, UIManager::Shown asked) {
    const TeamAnswer answer = co_await SendJoinDecision(std::move(request), approve);
    if (answer) {
        co_return;
    }
    if (!ServiceLocator::UI->StillShows(asked)) {
        Log.Info("A refused decision on a join request is not told over what shows now");
        co_return;
    }
    co_await TellRefusal(approve ? TeamAction::Approve : TeamAction::Ignore, answer.Refusal, std::move(name));
}

} // namespace glimmer
