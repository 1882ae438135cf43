/*
 * Shows events on the lobby's bar and a score widget for one running event, and opens the dialog
 * that fits an event's state. SimpleEventHUD::Render fills free places with running, ended and
 * upcoming events, in that order, and builds a button for each one it adds. It then looks for
 * prizes to hand out, which may open dialogs of their own. Each button refreshes itself on a timer
 * after Init. EventHUDScore picks its event once and then counts arriving points locally on top of
 * the score it last read. Clicks on a button or on the score widget both end in
 * DisplayEventDetails.
 */
#include "ui/events/EventHUD.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "game/events/GameEventManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/EventViews.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SimpleEventHUD"};

// One pulse takes a quarter of a second: 0.15 seconds up to 1.2 times the size, then 0.1 seconds
// back to 1.
constexpr float PulseScale = 1.2f;
constexpr float PulseUpSeconds = 0.15f;
constexpr float PulseDownSeconds = 0.1f;

/// The bar is the lobby's, though it stays on its own canvas over every screen: what it finds opens over the lobby
/// only, never over a game, and not over a lesson or another dialog.
bool CanOpenADialog() {
    // The UI is tested before it is asked about dialogs, so a call made while there is none
    // answers false.
    return !Tutorial::IsScriptActive() && ServiceLocator::UI && !ServiceLocator::UI->IsDialogOpen() &&
           LobbyScreenView::Active();
}

} // namespace

GLIMMER_SCRIPT(EventHUDButton);
GLIMMER_SCRIPT(SimpleEventHUD);
GLIMMER_SCRIPT(EventHUDScore);

Task<bool> DisplayEventDetails(std::shared_ptr<EventInstance> event) {
    if (!event->IsRegistered() || !event->HasStarted()) {
        return EventNotRegisteredDialog::Display(std::move(event));
    }
    if (event->Configuration.Scope.IsSolo()) {
        return SoloEventDetailsDialog::Display(std::move(event));
    }
    return EventDetailsDialog::Display(std::move(event));
}

// The button

void EventHUDButton::Init(std::shared_ptr<EventInstance> instance) {
    _instance = std::move(instance);
    EventNameLabel->SetText(EventViews::ShortName(*_instance));
    Render();
}

void EventHUDButton::Update() {
    // Until Init has set an instance there is nothing to draw, and Render dereferences it
    // unchecked.
    if (_instance && Clock::Realtime() > _lastTick + TickSeconds) {
        Render();
    }
}

void EventHUDButton::Render() {
    // Stamped here and not in Update, so that the render made by Init also starts a fresh
    // interval.
    _lastTick = Clock::Realtime();
    const EventInstance& event = *_instance;
    // The check box is optional on a button. No claimed threshold counts as 0 and leaves it off.
    if (event.Configuration.Scope.IsSolo() && RewardsClaimedCheckBox) {
        RewardsClaimedCheckBox->SetActive(EventViews::HighestThresholdClaimed(event).value_or(0) > 0);
    }
    const bool hasStarted = event.HasStarted();
    const bool hasEnded = event.HasEnded();
    // Exactly one of the three states is on. An event that has not started shows as starting soon
    // whatever its end says, and the countdown is written only while the event runs.
    StartingSoonState->SetActive(!hasStarted);
    OverState->SetActive(hasStarted && hasEnded);
    ActiveState->SetActive(hasStarted && !hasEnded);
    if (hasStarted && !hasEnded) {
        TimeRemainingLabel->SetText(StringUtils::FormatTimeDigital(event.TimeRemainingToEnd()));
    }
    const std::optional<EventLeaderboardMember> me =
        event.IsRegistered() ? EventViews::MyRow(event) : std::optional<EventLeaderboardMember>();
    PositionNameLabel->SetActive(me.has_value());
    SafeSetActive(PositionContainer, me.has_value());
    if (me) {
        // Ranks count from 0, so the leader's rank of 0 reads as 1.
        PositionNameLabel->SetText(FormatGrouped(me->Rank + 1));
    }
}

void EventHUDButton::OnClick() {
    WrapErrors(DisplayEventDetails(_instance));
}

// The bar's place

std::vector<int64_t> SimpleEventHUD::CurrentEventIds() const {
    std::vector<int64_t> ids;
    for (const auto& event : _currentEvents) {
        ids.push_back(event->UniqueId);
    }
    return ids;
}

// The daily boards, the team events and the journey are events too, with screens of their own and no button here.
// Once a long absence has ended the events on show, the next ones in the catalog would otherwise take their places
// and ask for a button that does not exist.
bool SimpleEventHUD::HasHudIcon(const EventInstance& event) {
    return !event.Configuration.Presentation.HudIconPrefab.empty();
}

bool SimpleEventHUD::IsCurrent(const EventInstance& event) const {
    // Compares ids and not pointers, so another instance of an event already on the bar is not
    // added a second time.
    return std::ranges::any_of(_currentEvents,
                               [&](const auto& current) { return current->UniqueId == event.UniqueId; });
}

// The order of the loops is the order of priority. Running events may push others out through
// PruneEvents; ended and upcoming ones only take places that are still free. If the bar is full of
// running events, a further one is passed over until a later Render.
void SimpleEventHUD::Render() {
    if (!ServiceLocator::Events) {
        return;
    }
    const GameEventManager& events = *ServiceLocator::Events;
    for (const auto& event : events.GetActiveEvents()) {
        if (IsCurrent(*event) || !HasHudIcon(*event)) {
            continue;
        }
        if (IsFull()) {
            PruneEvents();
        }
        if (!IsFull()) {
            Add(event);
        }
    }
    if (!IsFull()) {
        for (const auto& event : events.GetEndedEvents()) {
            if (!event->IsRegistered() || IsCurrent(*event) || EventViews::IsEndSeen(*event) || !HasHudIcon(*event)) {
                continue;
            }
            if (IsFull()) {
                break;
            }
            Add(event);
        }
    }
    for (const auto& event : events.GetUpcomingEvents()) {
        if (IsFull()) {
            break;
        }
        if (!IsCurrent(*event) && HasHudIcon(*event)) {
            Add(event);
        }
    }
    // Both searches run again with each Render, so a prize held back because a dialog or a lesson
    // was open gets another chance later.
    LookForAndSpawnEventRewards();
    WrapErrors(LookForThresholdRewards());
    SetActive(!_renderedButtons.empty());
}

void SimpleEventHUD::Add(std::shared_ptr<EventInstance> event) {
    // The list takes its copy before the pointer is moved on; the other way round it would store a
    // null pointer.
    _currentEvents.push_back(event);
    BuildEventButton(std::move(event));
}

// Room is made for a running event only: first from ended events that I never entered, then from those that have not
// begun, and last from ended ones that I played.
void SimpleEventHUD::PruneEvents() {
    const auto steps = std::array<std::function<bool(const EventInstance&)>, 3>{
        [](const EventInstance& event) { return event.HasEnded() && !event.IsRegistered(); },
        [](const EventInstance& event) { return !event.HasStarted(); },
        [](const EventInstance& event) { return event.HasEnded() && event.IsRegistered(); },
    };
    for (const auto& shouldGo : steps) {
        if (IsFull()) {
            PruneEventList(shouldGo);
        }
    }
}

// Removes every event that matches, not just one, so a single step may free several places. The
// button goes with its event, since a button left behind would keep showing an event that the bar
// no longer counts as current.
void SimpleEventHUD::PruneEventList(const std::function<bool(const EventInstance&)>& shouldGo) {
    std::erase_if(_currentEvents, [&](const std::shared_ptr<EventInstance>& event) {
        if (!shouldGo(*event)) {
            return false;
        }
        if (const auto button = _renderedButtons.find(event->UniqueId); button != _renderedButtons.end()) {
            if (button->second) {
                button->second->CleanUp();
            }
            _renderedButtons.erase(button);
        }
        return true;
    });
}

// An event whose asset or button component cannot be had stays in _currentEvents without a button,
// so later renders do not try to build it again.
void SimpleEventHUD::BuildEventButton(std::shared_ptr<EventInstance> event) {
    const Ref<GameObject> object =
        ServiceLocator::AssetManager->CreateAsset(event->Configuration.Presentation.HudIconPrefab, *EventLayoutGroup);
    if (!object) {
        return;
    }
    const Ref<EventHUDButton> button = object->GetComponent<EventHUDButton>();
    if (!button) {
        object->DestroyImmediate();
        Log.Error("Building event button for {} - {}", event->UniqueId, event->TemplateName);
        return;
    }
    button->Init(event);
    _renderedButtons[event->UniqueId] = button;
}

void SimpleEventHUD::LookForAndSpawnEventRewards() {
    if (!CanOpenADialog()) {
        return;
    }
    std::vector<int64_t> claimable = ServiceLocator::Events->CheckForClaimableEvents(/*checkTeamEvents=*/false);
    // An event stays in this set from its claim until the booking is made. Without the filter, a
    // Render in between could offer the same prize twice.
    std::erase_if(claimable, &EventRewardsDialog::IsBeingClaimed);
    if (!claimable.empty()) {
        // One dialog at a time: further claimable events wait for a later Render.
        WrapErrors(EventRewardsDialog::Display(claimable.front()));
    }
}

Task<> SimpleEventHUD::LookForThresholdRewards() {
    const auto claimed = co_await ServiceLocator::Events->CheckForClaimableThresholdRewards();
    // Claimed all the same, a prize answered once the player has gone into a game shows nothing over it.
    if (claimed.empty() || !CanOpenADialog()) {
        co_return;
    }
    for (const auto& [eventId, tier] : claimed) {
        // Only tiers that hide their quantity open a dialog here; the other claimed ones are
        // passed over.
        if (!tier.HideQuantity) {
            continue;
        }
        const std::shared_ptr<EventInstance> event = EventViews::FindEvent(eventId);
        if (event && event->Configuration.Scope.IsSolo()) {
            // Awaited inside the loop, so that several prizes show one after another and not on
            // top of each other.
            co_await SoloEventDetailsDialog::Display(event, tier);
        }
    }
}

// The score widget

void EventHUDScore::Init(LevelType levelType) {
    _levelType = levelType;
    if (_levelType == LevelType::Daily) {
        DisplayContainer->SetActive(false);
        return;
    }
    FindRelevantEvent();
}

void EventHUDScore::FindRelevantEvent() {
    // The first event found is kept, and later calls return here even after it has ended.
    if (_eventInstance || !ServiceLocator::Events) {
        return;
    }
    const auto active = ServiceLocator::Events->GetActiveEvents();
    const auto running = [](const auto& event) { return event->HasStarted() && !event->HasEnded(); };
    auto found =
        std::ranges::find_if(active, [&](const auto& event) { return event->IsRegistered() && running(event); });
    if (found == active.end()) {
        found = std::ranges::find_if(active, running);
    }
    if (found == active.end()) {
        DisplayContainer->SetActive(false);
        return;
    }
    _eventInstance = *found;
    DisplayContainer->SetActive(true);
    UIManager::SetIcon(ScoreIcon, EventViews::Asset(_eventInstance->Configuration.Presentation.ScoreIconPrefab));
    Render();
    SyncScoreNow();
}

void EventHUDScore::Render() {
    if (!_eventInstance) {
        return;
    }
    if (_levelType == LevelType::Daily) {
        DisplayContainer->SetActive(false);
    }
    // Remembering that the end is on show stops Update from rendering it again every tick.
    _showsOver = _eventInstance->HasEnded();
    if (_showsOver) {
        AmountLabel->SetText(Loc::alize("event_hud_over"));
    }
}

// The event may end while the widget shows: it says so within a second.
void EventHUDScore::Update() {
    if (_eventInstance && !_showsOver && _ticker.Tick() && _eventInstance->HasEnded()) {
        Render();
    }
}

int EventHUDScore::GetScore() const {
    return _eventInstance ? EventViews::MyScore(*_eventInstance) : 0;
}

// Replaces the local count with the event's own score, dropping whatever ReceiveSingleScoreDoober
// had added.
void EventHUDScore::SyncScoreNow() {
    _syncScore = GetScore();
    AmountLabel->SetText(FormatGrouped(_syncScore));
}

void EventHUDScore::ReceiveSingleScoreDoober(int /*numInSeq*/) {
    // Stops a shrink still running from the last pulse, which would otherwise pull the scale back
    // towards 1 while the new pulse grows.
    _scoreSectionTweener.Kill();
    ++_syncScore;
    // The label is written at the top of the pulse from the count at that moment. If two points
    // arrive within 0.15 seconds at a count of 100, it goes straight to 102.
    Tweens::Scale(DisplayContainer, PulseScale, PulseUpSeconds).OnComplete(Guarded(this, [this] {
        _scoreSectionTweener = Tweens::Scale(DisplayContainer, 1, PulseDownSeconds);
        AmountLabel->SetText(FormatGrouped(_syncScore));
    }));
}

void EventHUDScore::OnClicked() {
    WrapErrors(BeginDisplayEventDetails());
}

Task<> EventHUDScore::BeginDisplayEventDetails() {
    if (_eventInstance) {
        co_await DisplayEventDetails(_eventInstance);
    }
}

} // namespace glimmer
