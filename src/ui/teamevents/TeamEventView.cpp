/*
 * Draws the team-event panel and keeps its two boards up to date. The panel looks up a running
 * event, or else a coming one, and hands a running one to both tabs; a tab that is displayed gets
 * its board, collects the ids of its members and loads what the rows need before drawing them.
 * From then on the tab's Update compares the board with the one last drawn and follows it, while
 * _isLoading keeps that polling out of a load in progress. The panel's own Update drives the
 * countdowns and renders again once the event has started or ended, which looks both events up
 * afresh.
 */
#include "ui/teamevents/TeamEventView.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Containers.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "game/events/GameEventManager.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/tabs/TabButton.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {
namespace {

using Scope = EventScopeConfiguration::EventType;

// The best-score event takes precedence: the total event is looked up only when the first search
// finds nothing, so with both running the panel shows the best-score one.
EventInstancePtr EitherKind(bool active) {
    const TeamEventManager* manager = ServiceLocator::TeamEventManager.Get();
    if (!manager) {
        return nullptr;
    }
    const auto find = [&](Scope scope, EventActionType action) {
        return active ? manager->TryGetActiveEvent(scope, action) : manager->TryGetUpcomingEvent(scope, action);
    };
    EventInstancePtr event = find(Scope::TeamEventBest, EventActionType::TeamEventBest);
    return event ? event : find(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
}

std::shared_ptr<EventLeaderboardCellData> Cell(const EventLeaderboardMember& member, EventInstancePtr event) {
    auto cell = std::make_shared<EventLeaderboardCellData>();
    cell->Record = member;
    cell->Event = std::move(event);
    return cell;
}

} // namespace

GLIMMER_SCRIPT(TeamEventViewTab_TeamLeaderboardView);
GLIMMER_SCRIPT(TeamEventViewTab_GlobalLeaderboardView);
GLIMMER_SCRIPT(TeamEventView);

// The boards

void TeamEventViewTab::Init(Ref<TeamEventView> teamEventView, EventInstancePtr activeEventInstance) {
    _teamEventView = std::move(teamEventView);
    _activeEventInstance = std::move(activeEventInstance);
    // Forgetting the drawn time stops Update from following the board until CollectLoadAndRender
    // has drawn one for the new event, so a tab that was never displayed asks for nothing.
    _drawnBoardLoadedOn.reset();
}

void TeamEventViewTab::Display() {
    TabContent::Display();
    Render();
}

void TeamEventViewTab::Render() {
    if (_activeEventInstance) {
        WrapErrors(LoadAndRenderLeaderboard());
    }
}

Task<> TeamEventViewTab::LoadAndRenderLeaderboard() {
    // The guard lives in the coroutine's frame, so it holds across the awaits and is released on
    // the early return too.
    const ScopeGuard loading = HoldFlag(_isLoading);
    EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
    // A board that this run has not loaded yet is asked for before the tab gives up on it.
    if (!Board() && service) {
        _lastAsked = Clock::Realtime();
        co_await service->GetLeaderboardForEvent(_activeEventInstance);
    }
    // The board is looked up again because the request above may have supplied it. If there is
    // still none, the tab shows its failed look, and Update does nothing while the board is
    // missing.
    if (!Board()) {
        LoadedLeaderboardState.Set(Loaded::Failed);
        co_return;
    }
    // Whatever is at hand is drawn first, even if it is old, so the player sees rows while the
    // fresh board is on its way; the second drawing below replaces them.
    co_await CollectLoadAndRender();
    LoadedLeaderboardState.Set(Loaded::Loaded_);
    const std::shared_ptr<EventLeaderboard> board = Board();
    if (board && (board->IsDirty || board->IsStale())) {
        if (service) {
            _lastAsked = Clock::Realtime();
            co_await service->GetLeaderboardForEvent(_activeEventInstance);
        }
        co_await CollectLoadAndRender();
    }
}

void TeamEventViewTab::Update() {
    // The cheap tests come first, so a hidden, loading or eventless tab costs next to nothing per
    // frame, and a shown one looks at its board about once a second.
    if (!_activeEventInstance || _isLoading || !ActiveInHierarchy() ||
        Clock::Realtime() - _lastLook < LookEverySeconds) {
        return;
    }
    _lastLook = Clock::Realtime();
    const std::shared_ptr<EventLeaderboard> board = Board();
    if (!board || !_drawnBoardLoadedOn) {
        return;
    }
    // A board that could not be had again is asked for once a minute, not at every look.
    const bool isDue =
        (board->IsDirty || board->IsStale()) && Clock::Realtime() - _lastAsked > EventLeaderboard::StaleSeconds;
    // There are two reasons to act: the board is old and the last request lies far enough back, or
    // someone else refilled it and its LoadedOn no longer matches the rows. _lastAsked starts at
    // the lowest double, so a tab that has never asked does not have to wait.
    if (isDue || board->LoadedOn != *_drawnBoardLoadedOn) {
        WrapErrors(FollowBoard());
    }
}

// Unlike the first load, this leaves LoadedLeaderboardState alone: the rows stay in view during
// the request, and remain if no board is there afterwards.
Task<> TeamEventViewTab::FollowBoard() {
    const ScopeGuard loading = HoldFlag(_isLoading);
    const std::shared_ptr<EventLeaderboard> board = Board();
    EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
    if (board && (board->IsDirty || board->IsStale()) && service) {
        // Noted before the await, so a request that fails also counts towards the wait in Update
        // and is not repeated at the next look.
        _lastAsked = Clock::Realtime();
        co_await service->GetLeaderboardForEvent(_activeEventInstance);
    }
    co_await CollectLoadAndRender();
}

Task<> TeamEventViewTab::CollectLoadAndRender() {
    const std::shared_ptr<EventLeaderboard> board = Board();
    if (!board) {
        co_return;
    }
    // Taken before the await below. If the board is refilled while the profiles load, its LoadedOn
    // differs from this value and the next look in Update draws it again, with the ids of its new
    // members.
    _drawnBoardLoadedOn = board->LoadedOn;
    std::vector<int64_t> ids;
    for (const EventLeaderboardMember& member : board->Members) {
        ids.push_back(member.PlayerId);
    }
    co_await LoadAndRender(std::move(ids));
}

void TeamEventViewTab::Populate(std::vector<std::shared_ptr<EventLeaderboardCellData>> cells) {
    LeaderboardContents->Populate(cells);
}

std::shared_ptr<EventLeaderboard> TeamEventViewTab_TeamLeaderboardView::Board() const {
    return _activeEventInstance ? _activeEventInstance->Leaderboard() : nullptr;
}

Task<> TeamEventViewTab_TeamLeaderboardView::LoadAndRender(std::vector<int64_t> ids) {
    const ProfileMap profiles =
        ServiceLocator::Social ? co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(ids) : ProfileMap{};
    // Fetched anew, since the board may have changed during the await. A member who was not among
    // the requested ids still gets a row, with a null profile from ValueOr.
    if (const std::shared_ptr<EventLeaderboard> board = Board()) {
        RenderLeaderboard(board->Members, profiles);
    }
}

void TeamEventViewTab_TeamLeaderboardView::RenderLeaderboard(const std::vector<EventLeaderboardMember>& records,
                                                             const ProfileMap& loadedProfiles) {
    std::vector<std::shared_ptr<EventLeaderboardCellData>> cells;
    for (const EventLeaderboardMember& member : records) {
        cells.push_back(Cell(member, _activeEventInstance));
        cells.back()->LoadedProfile = ValueOr(loadedProfiles, member.PlayerId, PlayerProfilePtr());
    }
    Populate(std::move(cells));
}

std::shared_ptr<EventLeaderboard> TeamEventViewTab_GlobalLeaderboardView::Board() const {
    return _activeEventInstance ? _activeEventInstance->TeamLeaderboard() : nullptr;
}

Task<> TeamEventViewTab_GlobalLeaderboardView::LoadAndRender(std::vector<int64_t> ids) {
    _teamSummaries.clear();
    if (ServiceLocator::Teams) {
        // On this board the ids gathered from PlayerId are team ids, which is why they go to the
        // team service here and serve as keys into _teamSummaries when the rows are built.
        for (TeamSummaryPtr& summary : co_await ServiceLocator::Teams->GetTeamSummaries(ids)) {
            if (summary) {
                const int64_t id = summary->TeamId;
                _teamSummaries[id] = std::move(summary);
            }
        }
    }
    if (const std::shared_ptr<EventLeaderboard> board = Board()) {
        RenderLeaderboard(board->Members);
    }
}

void TeamEventViewTab_GlobalLeaderboardView::RenderLeaderboard(const std::vector<EventLeaderboardMember>& records) {
    std::vector<std::shared_ptr<EventLeaderboardCellData>> cells;
    for (const EventLeaderboardMember& member : records) {
        cells.push_back(Cell(member, _activeEventInstance));
        cells.back()->LoadedTeamProfile = ValueOr(_teamSummaries, member.PlayerId, TeamSummaryPtr());
    }
    Populate(std::move(cells));
}

// The panel

void TeamEventView::Init(Ref<Behaviour> dialog) {
    _containingDialog = std::move(dialog);
    if (ServiceLocator::Teams && ServiceLocator::Teams->MyTeam()) {
        // Team-mates move both boards without this device hearing of it, so an opening asks for them afresh.
        if (const EventInstancePtr active = EitherKind(true)) {
            // Either board may be null when it has not been loaded. One that is marked is still
            // drawn as it stands and then requested again by LoadAndRenderLeaderboard.
            for (const std::shared_ptr<EventLeaderboard>& board : {active->Leaderboard(), active->TeamLeaderboard()}) {
                if (board) {
                    board->MarkDirty();
                }
            }
        }
        Render();
    }
}

void TeamEventView::RefreshEventInstances() {
    _activeEventInstance = EitherKind(true);
    _upcomingEventInstance = EitherKind(false);
}

void TeamEventView::Render() {
    RefreshEventInstances();
    if (!_activeEventInstance) {
        TeamEventActiveState.Set(_upcomingEventInstance ? ActiveState::SoonEvent : ActiveState::NoEvent);
        return;
    }
    TeamEventActiveState.Set(ActiveState::Event);
    // Both tabs receive the event before the container is initialised, because a tab displayed
    // without an event draws nothing.
    TeamLeaderboardView->Init(this, _activeEventInstance);
    GlobalLeaderboardView->Init(this, _activeEventInstance);
    TabContainer_->Init();
    // An event without a team configuration counts as having no board between teams.
    const bool hasInterTeam = _activeEventInstance->Configuration.TeamConfiguration &&
                              _activeEventInstance->Configuration.TeamConfiguration->HasInterTeamLeaderboard;
    InterTeamTab->SetActive(hasInterTeam);
    // With its tab button hidden, the teams' board must not stay the selected one, so the
    // selection moves to the player's own team.
    if (!hasInterTeam) {
        TabContainer_->SetTabActive(TeamTab->TabName);
    }
}

void TeamEventView::Update() {
    // With the last tick at 10.0 s, the next one passes just after 10.5 s. The lowest double as
    // the starting value lets the first frame through.
    if (Clock::Realtime() <= _lastTick + TickSeconds) {
        return;
    }
    _lastTick = Clock::Realtime();
    const DateTime now = GameTime::Now();
    if (_activeEventInstance) {
        ActiveEventTimer->SetText(
            StringUtils::FormatTime(_activeEventInstance->EndsOn - now, std::numeric_limits<int>::max()));
        if (_activeEventInstance->HasEnded()) {
            Render();
        }
    } else if (_upcomingEventInstance) {
        UpcomingEventTimer->SetText(
            StringUtils::FormatTime(_upcomingEventInstance->StartsOn - now, std::numeric_limits<int>::max()));
        if (_upcomingEventInstance->HasStarted()) {
            Render();
        }
    }
}

} // namespace glimmer
