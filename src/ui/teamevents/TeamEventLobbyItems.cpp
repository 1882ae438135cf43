/*
 * Finds the team events that are running, opens their screens and runs the two list rows that show
 * them, one in the lobby and one in the events tab. Both rows work alike: Setup takes the cell
 * data, picks the look and draws the time, Update redraws it at intervals, and a tap goes through
 * ShowTeamEventScreen. Only the lobby row also acts on the end of its event, by refreshing its
 * list and asking the manager to claim expired rewards.
 */
#include "ui/teamevents/TeamEventLobbyItems.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/teamevents/TeamEventScreens.h"

namespace glimmer {
namespace {

using Scope = EventScopeConfiguration::EventType;

/// Every label shows the time to the end while the event runs; the timer hides once it is over.
void ShowTimeLeft(const EventInstance* event, const Elements<TextLabel>& labels, const Elements<>& containers) {
    // The clock is read once for both the check and the time shown, so a running event cannot show
    // zero or less. A null event counts as over. Once it is over the labels keep their last text,
    // as only the containers are hidden.
    const DateTime now = GameTime::Now();
    const bool running = event && event->EndsOn > now;
    for (GameObject* container : containers) {
        container->SetActive(running);
    }
    if (running) {
        const std::string left = StringUtils::FormatTime(event->EndsOn - now, 2);
        for (TextLabel* label : labels) {
            label->SetText(left);
        }
    }
}

} // namespace

GLIMMER_SCRIPT(LobbyTeamEventCellView);
GLIMMER_SCRIPT(TeamEventTabItem);

// Both fields stay unset unless there is a manager, the teams feature is unlocked and the player
// has a team. The two kinds are looked up independently, so both, one or neither may be set.
RunningTeamEvents FindRunningTeamEvents() {
    RunningTeamEvents running;
    const TeamEventManager* manager = ServiceLocator::TeamEventManager.Get();
    if (!manager || !Feature::IsUnlocked(KnownETs::FeatureTeams) || !ServiceLocator::Teams ||
        !ServiceLocator::Teams->MyTeam()) {
        return running;
    }
    running.Treasure = manager->TryGetActiveEvent(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
    running.HighScore = manager->TryGetActiveEvent(Scope::TeamEventBest, EventActionType::TeamEventBest);
    return running;
}

// The result has two places in a fixed order, treasure first, with 0 for a kind that is not
// running. With only a high score event of id 42 it is {0, 42}, so a caller can tell the kinds
// apart by position.
std::vector<int64_t> RunningTeamEventIds() {
    const RunningTeamEvents team = FindRunningTeamEvents();
    return {team.Treasure ? team.Treasure->UniqueId : 0, team.HighScore ? team.HighScore->UniqueId : 0};
}

void ShowTeamEventScreen(int eventConfigEtid, EventInstancePtr eventInstance) {
    const game::EntityTemplate* config = GameState::Player->GetEntityTemplateById(eventConfigEtid);
    // Without an instance or a template for the id, the call quietly does nothing, so callers need
    // not look up the template themselves.
    if (!eventInstance || !config) {
        return;
    }
    // Any id but the treasure one leads to the high score screen, so callers must pass one of the
    // two team event ids.
    const char* screen = eventConfigEtid == KnownETs::TeamEventTreasure ? MainScene::TeamEventTreasureScreenViewId
                                                                        : MainScene::TeamEventHighScoreScreenViewId;
    ServiceLocator::UI->ActiveScene->ShowScreen(
        screen, BaseTeamEventScreenView::Args{.EventInstance = std::move(eventInstance), .EventConfigEt = *config});
}

// The lobby's row

void LobbyTeamEventCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    // The base goes first, as Data is read straight after it.
    BaseScrollerCellView::Setup(std::move(cellData));
    if (Data) {
        StateSwitch.Set(Data->Kind() == LobbyCellType::TeamHighScoreEvent ? Kind::HighScore : Kind::Treasure);
    }
    // The time is drawn right here and the interval starts anew, so a row given other data does
    // not show the previous event's time until the next tick.
    _lastTick = Clock::Realtime();
    UpdateTime();
}

void LobbyTeamEventCellView::Update() {
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        UpdateTime();
    }
}

void LobbyTeamEventCellView::UpdateTime() {
    const EventInstance* event = Data ? Data->EventInstance.get() : nullptr;
    ShowTimeLeft(event, TimerLabel, TimerContainer);
    // The list holds running events only: once this one is over its row goes, and what it left is offered at once.
    if (event && event->HasEnded() && _endedEvent != event->UniqueId) {
        // Marked before the refresh: should the refresh set this row up again with the same event,
        // Setup comes back to UpdateTime, and the mark stops it from refreshing once more. Keeping
        // the id and not a flag lets a row reused for another event act on that one's end: with 7
        // marked, event 8 still passes the check.
        _endedEvent = event->UniqueId;
        if (const Ref<LobbyScrollerView> list = GetComponentInParent<LobbyScrollerView>()) {
            // The event pointer is borrowed from Data, which a refresh may replace, so it must not
            // be used past this call.
            list->Refresh(/*force=*/true, /*refreshAllMatches=*/false);
        }
        if (ServiceLocator::TeamEventManager) {
            // The claim does not depend on the list: it is asked for even when the row has no
            // scroller above it. It is started and not waited for.
            WrapErrors(ServiceLocator::TeamEventManager->ClaimAllExpiredEventRewards());
        }
    }
}

void LobbyTeamEventCellView::OnPlayClicked() {
    // The row can still be tapped between the event's end and its removal from the list, and such
    // a tap is ignored.
    if (!Data || !Data->EventInstance || Data->EventInstance->HasEnded()) {
        return;
    }
    if (Data->Kind() == LobbyCellType::TeamHighScoreEvent) {
        ShowTeamEventScreen(KnownETs::TeamEventHighScore, Data->EventInstance);
    } else if (Data->Kind() == LobbyCellType::TeamTreasureEvent) {
        ShowTeamEventScreen(KnownETs::TeamEventTreasure, Data->EventInstance);
    }
}

// The events tab's row

void TeamEventTabItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (Data) {
        StateSwitch.Set(Data->Kind() == EventsTabCellType::TeamHighScoreEvent ? Kind::HighScore : Kind::Treasure);
    }
    // Same order as in the lobby row: draw now, then wait a full interval.
    _lastTick = Clock::Realtime();
    UpdateTime();
}

void TeamEventTabItem::Update() {
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        UpdateTime();
    }
}

void TeamEventTabItem::UpdateTime() {
    // Missing data is passed on as a null event, which hides the timer.
    ShowTimeLeft(Data ? Data->TeamEventInstance.get() : nullptr, TimerLabel, TimerContainer);
}

void TeamEventTabItem::OnClick() {
    if (!Data || !Data->TeamEventInstance) {
        return;
    }
    // The kind is matched explicitly both times, so a row of any other kind opens nothing, though
    // Setup would give it the treasure look.
    if (Data->Kind() == EventsTabCellType::TeamHighScoreEvent) {
        ShowTeamEventScreen(KnownETs::TeamEventHighScore, Data->TeamEventInstance);
    } else if (Data->Kind() == EventsTabCellType::TeamTreasureEvent) {
        ShowTeamEventScreen(KnownETs::TeamEventTreasure, Data->TeamEventInstance);
    }
}

} // namespace glimmer
