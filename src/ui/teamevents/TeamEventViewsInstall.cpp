/*
 * Registers the team-event views with the rest of the app: the reward presenter, a reward check
 * for the home screen, a developer command and the rows of the lobby list. InstallTeamEventViews
 * itself only hands over callbacks; the work happens when these are called. They look the event
 * manager up at that moment and do nothing if it is absent, so registering does not depend on the
 * services being up.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "game/events/GameEventManager.h"
#include "game/teamevents/TeamEventManager.h"
#include "services/social/events/EventManager.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/lobby/list/LobbyListOffers.h"
#include "ui/teamevents/TeamEventDialogs.h"
#include "ui/teamevents/TeamEventLobbyItems.h"

namespace glimmer {
namespace {

class TeamEventRewards final : public TeamEventPresenter {
public:
    Task<> DisplayReward(std::vector<game::Grant> grants, int rank, std::string chestType) override {
        return Show(std::move(grants), rank, std::move(chestType));
    }

private:
    // Static and with parameters by value, so the coroutine's frame owns the grants and needs
    // nothing from the presenter while the dialog is open.
    static Task<> Show(std::vector<game::Grant> grants, int rank, std::string chestType) {
        co_await TeamEventRewardDialog::Display(std::move(grants), rank, std::move(chestType));
    }
};

/// Adds 50 to my best game in the running best-score event, and 50 to my team's treasure.
Task<> AddTeamEventScore() {
    TeamEventManager* manager = ServiceLocator::TeamEventManager.Get();
    if (!manager) {
        co_return;
    }
    using Scope = EventScopeConfiguration::EventType;
    constexpr int Step = 50;
    if (const EventInstancePtr best =
            manager->TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest)) {
        // Stays 0 when there is no service, no player, no state for this event or no score under
        // the primary name, so the first use submits 50.
        int current = 0;
        const EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
        if (const EventState* mine =
                service && service->Me() ? service->Me()->GetEventState(best->UniqueId) : nullptr) {
            current = ValueOr(mine->Scores, best->Configuration.Scoring.PrimaryScoreName, 0);
        }
        // The best-score event is sent the whole new score: a stored 120 is submitted as 170. The
        // treasure below is sent the step of 50 alone.
        co_await manager->SubmitLeaderboardScore(KnownETs::TeamEventHighScore, Scope::TeamEventBest,
                                                 EventActionType::TeamEventBest, current + Step);
    }
    co_await manager->SubmitLeaderboardScore(KnownETs::TeamEventTreasure, Scope::TeamEventTotal,
                                             EventActionType::TeamEventTotal, Step);
}

Task<bool> ClaimEndedEvents(std::vector<TeamEventManager::ExpiredEvent> due) {
    // The manager is tested again because this runs from a stored callback, some time after
    // FindEndedEventRewards tested it.
    co_return ServiceLocator::TeamEventManager&& co_await ServiceLocator::TeamEventManager->ClaimExpiredEvents(
        std::move(due));
}

/// The rewards of my team's ended events come first; having shown one, nothing else pops up.
Task<HomeShowing> FindEndedEventRewards() {
    if (!ServiceLocator::TeamEventManager) {
        co_return nullptr;
    }
    std::vector<TeamEventManager::ExpiredEvent> due = co_await ServiceLocator::TeamEventManager->FindExpiredEvents();
    if (due.empty()) {
        co_return nullptr;
    }
    // The closure keeps its own list of ended events and passes on a copy, so the claiming
    // coroutine does not depend on how long the closure lives.
    co_return [due = std::move(due)] { return ClaimEndedEvents(due); };
}

/// The list's rows of my team's running events, treasure first.
LobbyRows RunningTeamEventRows() {
    // Either event may be null and then simply has no row; with neither running the list is empty.
    const RunningTeamEvents team = FindRunningTeamEvents();
    LobbyRows rows;
    if (team.Treasure) {
        rows.push_back(std::make_shared<LobbyTeamEventCellData>(LobbyCellType::TeamTreasureEvent, team.Treasure));
    }
    if (team.HighScore) {
        rows.push_back(std::make_shared<LobbyTeamEventCellData>(LobbyCellType::TeamHighScoreEvent, team.HighScore));
    }
    return rows;
}

} // namespace

void InstallTeamEventViews(Installation& install) {
    namespace SL = ServiceLocator;
    // The presenter is created when the Bootstrap callback runs, not during this call.
    install.At(Moment::Bootstrap, SL::TeamEventPresenter, [] { SL::TeamEventPresenter.Emplace<TeamEventRewards>(); });
    HomeAutoDialogs.Offer("TeamEventRewards", {.FindDue = &FindEndedEventRewards});
    AllDeveloperTools.Offer("TeamEvents", {{"+Team Event Score", [] { WrapErrors(AddTeamEventScore()); }}});
    // An event starts or ends, and a team is joined or left, with no command and no match.
    LobbyListOffers.Offer("TeamEvents", {.Layout = "UI/TeamEvents/TeamEventListRow",
                                         .Rows = [] { return CompletedTask(RunningTeamEventRows()); },
                                         .Follows = &RunningTeamEventIds});
}

} // namespace glimmer
