/*
 * Keeps the clock, the play button and the list rows of an event screen, while the derived screen
 * supplies the rules through virtual methods. The derived screen draws itself, sets _isShowing and
 * calls RestartClock; from then on Update refreshes the time left about once a second. When the
 * event no longer runs, UpdateTime closes the play button and starts the claim. Rows come from
 * _cellData, and their heights from templates that InitTemplate must have measured beforehand.
 */
#include "ui/events/EventScreenBase.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EventScreenBase"};

constexpr double TickSeconds = 1.0;

} // namespace

// Update checks _isShowing, so a hidden screen neither ticks nor starts a claim.
void EventScreenBase::OnHidding(bool back) {
    ScreenView::OnHidding(back);
    _isShowing = false;
}

void EventScreenBase::Back(TransitionType transitionType) {
    LobbyScreenView::SetAutoOpenTab(LobbyTab());
    ScreenView::Back(transitionType);
}

void EventScreenBase::OnHomeClicked() {
    LobbyScreenView::SetAutoOpenTab(LobbyTab());
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId);
}

// The first case that holds wins, so an ended event shows Ended even with free tries left. An
// unfinished game is counted as free before IsRvPlay is asked, and so comes before a video.
void EventScreenBase::RenderPlayButton(bool hasScore) {
    const bool freePlay = IsFreePlay(hasScore) || HasUnfinishedGame();
    const bool rv = IsRvPlay(freePlay);
    const bool ended = !_eventInstance || _eventInstance->HasEnded() || _isOver;
    PlayButtonSwitch.Set(ended                 ? PlayButton::Ended
                         : !PlaysForTheEvent() ? PlayButton::NoTeam
                         : freePlay            ? PlayButton::Free
                         : rv                  ? PlayButton::Rv
                                               : PlayButton::Ticket);
}

// Updates at once instead of a second later; for an event that is already over, this is what
// starts the claim.
void EventScreenBase::RestartClock() {
    _lastTick = Clock::Realtime();
    UpdateTime();
}

bool EventScreenBase::HasUnfinishedGame() const {
    const std::string key = GetEventLocalMatchId();
    if (!_eventInstance || key.empty()) {
        return false;
    }
    const game::Player& record = GameState::Player->Record();
    // The key alone does not tell which event the match was played in, hence the comparison of
    // event ids below.
    const game::LocalMatch* const match = FindOrNull(record.local_matches(), key);
    // A game entered whose first turn the game screen had not yet taken (the game stopped between the two) has no turn
    // yet, and is resumed for free all the same: only its end, which resolves it, makes the next game cost.
    return match && match->event_id() == _eventInstance->UniqueId && match->status() != "Complete" &&
           (record.player_turn_states().contains(key) || !Contains(record.resolved_matches(), key));
}

// Makes a copy just to read its height, once per type; a copy that fails is remembered as 0 and
// not tried again. The type must be one that TemplateOf knows.
void EventScreenBase::InitTemplate(int type) {
    if (_templateSizes.contains(type) || !ResultsScroller) {
        return;
    }
    const Ref<GameObject> sample = TemplateOf(type)->Instantiate(*ResultsScroller);
    _templateSizes[type] = sample ? sample->Size().Y : 0;
    if (sample) {
        sample->DestroyImmediate();
    }
}

float EventScreenBase::RowSize(int type) const {
    return ValueOr(_templateSizes, type, 0.0f);
}

float EventScreenBase::GetCellViewSize(int dataIndex) {
    return RowSize(_cellData.at(dataIndex)->Type);
}

Ref<ListCell> EventScreenBase::GetCellView(RecyclingList& list, int dataIndex) {
    const int type = _cellData.at(dataIndex)->Type;
    const Prefab* const cell = TemplateOf(type);
    if (!cell) {
        Log.Error("Unknown cell type: {}", type);
        return nullptr;
    }
    const Ref<IScrollerCellView> view = list.GetCellView<IScrollerCellView>(*cell);
    if (!view) {
        Log.Error("Cell view is not a IScrollerCellView, type: {}", type);
        return nullptr;
    }
    view->Setup(_cellData.at(dataIndex));
    return view;
}

void EventScreenBase::Update() {
    if (_isShowing && !_isOver && _eventInstance && Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        UpdateTime();
    }
}

void EventScreenBase::UpdateTime() {
    if (!_eventInstance) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (RunsAt(now)) {
        TimeLabel->SetText(StringUtils::FormatTime(_eventInstance->EndsOn - now, std::numeric_limits<int>::max()));
        return;
    }
    // Set before the claim starts, so that the next Update does not start a second one.
    _isOver = true;
    // The event's games are over with it, also for a player with nothing to claim, whose screen no claim renders again.
    PlayButtonSwitch.Set(PlayButton::Ended);
    WrapErrors(ClaimAsync());
    TimeLabel->SetText(Loc::alize("event_ended"));
}

} // namespace glimmer
