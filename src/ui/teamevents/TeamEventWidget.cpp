/*
 * Shows one team event as coming, running or over, and moves between these looks by itself. Init
 * looks up the template and the event, Render chooses the look from them, and RenderTimer writes
 * the countdown and calls Init again when the event has started or ended. Changes of team status
 * take the same way through Init, so a transition rests on a new lookup and not on patched state.
 * The buttons act on the event that the latest lookup found.
 */
#include "ui/teamevents/TeamEventWidget.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/teamevents/TeamEventScreens.h"

namespace glimmer {
namespace {

bool HasTeam() {
    return ServiceLocator::Teams && ServiceLocator::Teams->MyTeam();
}

// Null for any other template, which OnGoClicked takes to mean that there is no screen to open.
const char* ScreenOf(int eventConfig) {
    switch (eventConfig) {
    case KnownETs::TeamEventHighScore:
        return MainScene::TeamEventHighScoreScreenViewId;
    case KnownETs::TeamEventTreasure:
        return MainScene::TeamEventTreasureScreenViewId;
    default:
        return nullptr;
    }
}

} // namespace

GLIMMER_SCRIPT(TeamEventWidget);

void TeamEventWidget::Init(int eventConfig) {
    _startsInTextLoc = Loc::alize(LocalizationSheet::Embedded, "eventnotregistereddialog_timetostart");
    _eventConfigId = eventConfig;
    const game::EntityTemplate* config = GameState::Player->GetEntityTemplateById(eventConfig);
    // The template is copied, so the widget holds no pointer into the player's data between calls.
    _eventConfig = config ? std::optional(*config) : std::nullopt;
    // A player without a team gets no event, even if one is running; Render turns that into the
    // invitation to join.
    _eventInstance = HasTeam() && ServiceLocator::TeamEventManager
                         ? ServiceLocator::TeamEventManager->GetEventForFeature(eventConfig)
                         : nullptr;
    Render();
}

void TeamEventWidget::Render() {
    // A missing template, like any type other than HighScore, gives the treasure look.
    const bool isHighScore =
        _eventConfig && _eventConfig->components().team_event().event_type() == game::TeamEventType_HighScore;
    EventTypeSwitch.Set(isHighScore ? EventType::HighScore : EventType::Treasure);
    // Reset first, because only the running branch sets it to active; an event that has ended
    // would otherwise keep the active background.
    BackgroundSwitch.Set(Background::Inactive);
    if (!_eventInstance) {
        TimerSwitch.Set(HasTeam() ? Timer::None : Timer::JoinTeam);
        return;
    }
    if (_eventInstance->HasStarted() && !_eventInstance->HasEnded()) {
        BackgroundSwitch.Set(Background::Active);
        // Must be set before RenderTimer, which calls Init for a running event whose switch is not
        // yet Active. In the other order Init, Render and RenderTimer would call each other
        // without end.
        TimerSwitch.Set(Timer::Active);
        RenderTimer();
    } else if (!_eventInstance->HasStarted()) {
        TimerSwitch.Set(Timer::ComingSoon);
        RenderTimer();
    } else {
        // An event that is over offers the collect button only if the player's result reaches a
        // tier with a reward.
        const bool hasTier =
            _eventConfig && ServiceLocator::TeamEventManager &&
            ServiceLocator::TeamEventManager->GetLeaderboardEventRewardTier(*_eventConfig, *_eventInstance).Reward;
        TimerSwitch.Set(hasTier ? Timer::Collect : Timer::None);
    }
}

void TeamEventWidget::RenderTimer() {
    if (!_eventInstance) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (_eventInstance->HasStarted()) {
        if (!_eventInstance->HasEnded() && !TimerSwitch.Is(Timer::Active)) {
            // It has just started while the widget showed it as coming.
            Init(_eventConfigId);
            return;
        }
        ActiveTimerText->SetText(StringUtils::FormatTime(_eventInstance->EndsOn - now, 2));
        if (now > _eventInstance->EndsOn) {
            if (ServiceLocator::TeamEventManager) {
                WrapErrors(
                    ServiceLocator::TeamEventManager->ClaimRewardsForEvent(_eventConfigId, _eventInstance->UniqueId));
            }
            Init(_eventConfigId);
        }
        return;
    }
    ComingSoonTimerText->SetText(_startsInTextLoc + " " + StringUtils::FormatTime(_eventInstance->StartsOn - now, 2));
    if (now > _eventInstance->StartsOn) {
        Init(_eventConfigId);
    }
}

void TeamEventWidget::Update() {
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        if (_eventInstance) {
            RenderTimer();
        }
    }
}

void TeamEventWidget::Subscribe() {
    // Removing the earlier subscription first keeps it to one, however often Subscribe is called.
    Unsubscribe();
    GameTeamManager::OnTeamStatusChanged.Subscribe(this, &TeamEventWidget::OnTeamStatusChanged);
}

void TeamEventWidget::Unsubscribe() {
    GameTeamManager::OnTeamStatusChanged.Unsubscribe(this, &TeamEventWidget::OnTeamStatusChanged);
}

void TeamEventWidget::OnTeamStatusChanged() {
    // The id is 0 until Init has been given a template, and until then a change of team has
    // nothing to redraw.
    if (_eventConfigId != 0) {
        Init(_eventConfigId);
    }
}

void TeamEventWidget::OnGoClicked() {
    const char* screen = ScreenOf(_eventConfigId);
    // The three tests belong together: the screen takes the event and a copy of the template, and
    // dereferencing an empty optional would be undefined.
    if (!_eventInstance || !_eventConfig || !screen) {
        return;
    }
    ServiceLocator::UI->ActiveScene->ShowScreen(
        screen, BaseTeamEventScreenView::Args{.EventInstance = _eventInstance, .EventConfigEt = *_eventConfig});
}

void TeamEventWidget::OnCollectClicked() {
    if (_eventInstance && ServiceLocator::TeamEventManager) {
        WrapErrors(ServiceLocator::TeamEventManager->ClaimRewardsForEvent(_eventConfigId, _eventInstance->UniqueId));
    }
}

} // namespace glimmer
