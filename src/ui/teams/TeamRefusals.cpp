#include "ui/teams/TeamRefusals.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "game/teams/GameTeamManager.h"
#include "ui/dialogs/AlertDialog.h"

#include <exception>

namespace glimmer {
namespace {

constexpr Logger Log{"TeamRefusals"};

const char* BodyKey(TeamAction action) {
    switch (action) {
    case TeamAction::Approve:
        return "team_refused_approve";
    case TeamAction::ApproveIntoFullTeam:
        return "team_refused_approve_full";
    case TeamAction::Ignore:
        return "team_refused_ignore";
    case TeamAction::Kick:
        return "team_refused_kick";
    case TeamAction::Abdicate:
        return "team_refused_abdicate";
    case TeamAction::Leave:
        return "team_refused_leave";
    }
    throw std::invalid_argument("No such team action");
}

} // namespace

Task<bool> TeamViews::Answer(Task<bool> action) {
    try {
        co_return co_await action;
    } catch (const std::exception& error) {
        // The transport has logged what went wrong; the screen tells the player.
        Log.Warn("A team action did not reach the service: {}", error.what());
        co_return false;
    }
}

Task<> TeamViews::TellRefusal(TeamAction action, std::string name) {
    const std::string body =
        Loc::alize(BodyKey(action), {{action == TeamAction::Leave ? "teamName" : "playerName", std::move(name)}});
    co_await AlertDialog::Display(Loc::alize("team_refused_header"), body, {}, /*systemLayer=*/true);
}

Task<bool> TeamViews::SendJoinDecision(TeamJoinRequest request, bool approve) {
    GameTeamManager& teams = *ServiceLocator::Teams;
    co_return co_await Answer(approve ? teams.ApproveJoinRequest(std::move(request))
                                      : teams.IgnoreJoinRequests({std::move(request)}));
}

Task<> TeamViews::TellJoinDecisionRefused(bool approve, std::string name) {
    const TeamPtr team = ServiceLocator::Teams->MyTeam();
    const bool full = team && std::ssize(team->Roster) >= team->MaxCapacity;
    co_await TellRefusal(!approve ? TeamAction::Ignore
                         : full   ? TeamAction::ApproveIntoFullTeam
                                  : TeamAction::Approve,
                         std::move(name));
}

Task<> TeamViews::DecideJoinRequest(TeamJoinRequest request, std::string name, bool approve) {
    if (!co_await SendJoinDecision(std::move(request), approve)) {
        co_await TellJoinDecisionRefused(approve, std::move(name));
    }
}

} // namespace glimmer
