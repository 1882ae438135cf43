/*
 * Runs the count-down of a turn: it decides whether turns are timed, shows the seconds left and
 * acts when they run out. The time lives in the match's turn state as an amount remaining and a
 * start stamp, changed through enqueued commands, while two flags of the view say whether this
 * screen is counting. StartTurnTimer sets the count going, UpdateTurnTimer redraws it and at zero
 * hands over to the timeout flow, and SetReaminingTurnTime stores what is left and halts it.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/match/TurnCommands.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/game/parts/TurnDialogs.h"

namespace glimmer {
namespace {

constexpr int DefaultWarningSeconds = 10;
constexpr float PauseAfterBuzzer = 0.5f;
constexpr float PulseScale = 1.5f;
constexpr float PulseSeconds = 0.25f;

} // namespace

bool GameScreenView::ShouldTimeTurns() const {
    return _match && !IsDuelJourneyMatch() && !IsEventGame() && Feature::IsUnlocked(KnownETs::FeatureTurnTimer);
}

bool GameScreenView::IsTurnTimerRunning() const {
    return _shouldUpdateTurnTimer && _turnTimerStampedRolled && TurnState() && TurnState()->is_turn_timer_started();
}

// The stored amount stays as it is during the count, and the time since the stamp is taken off on
// reading. Part seconds are dropped, so 60 remaining with 12.7 seconds gone gives 48.
int GameScreenView::GetTurnTimerTimeLeft() const {
    const game::PlayerTurnState* const turn = TurnState();
    if (!turn || !turn->has_turn_timer_started_at()) {
        return 0;
    }
    const TimeSpan elapsed = GameTime::Now() - ToDateTime(turn->turn_timer_started_at());
    return std::max(turn->turn_timer_remaining() - TruncateToInt(elapsed.TotalSeconds()), 0);
}

Task<> GameScreenView::StartTurnTimer() {
    // Starting a count-down that is running would give back the seconds gone. One stamped before the roll is not
    // running yet: the turn's time begins at the roll, however long the player looked at the board before it.
    if (ShouldTimeTurns() && TurnState() && _letterAreaActive && !_isDialogOpen && !IsTurnTimerRunning()) {
        _shouldUpdateTurnTimer = true;
        co_await Enqueue(TurnTimerStartCommand::Create(_match->UniqueId));
        // Read back from the state after the command, so the count runs only if the start was
        // stamped.
        _turnTimerStampedRolled = TurnState() && TurnState()->is_turn_timer_started();
    }
}

void GameScreenView::SetReaminingTurnTime() {
    // Must come before the flag is cleared: IsTurnTimerRunning reads that flag, so in the other
    // order nothing would be stored.
    if (IsTurnTimerRunning()) {
        WrapErrors(Enqueue(TurnTimerSetRemainingTimeCommand::Create(
            {.MatchId = _match->UniqueId, .RemainingTime = GetTurnTimerTimeLeft()})));
    }
    _shouldUpdateTurnTimer = false;
}

void GameScreenView::ResetTurnTimerPanel() {
    TimedTurnPanelContainer->SetActive(ShouldTimeTurns() && TurnState());
    TimedTurnPanelContainer->Set("runningOut", false);
    TimedTurnTimeLeftLabel->SetText(TurnState() ? FormatGrouped(TurnState()->turn_timer_remaining()) : "");
}

void GameScreenView::UpdateTurnTimer() {
    if (!IsTurnTimerRunning()) {
        return;
    }
    const int left = GetTurnTimerTimeLeft();
    TimedTurnPanelContainer->Set("runningOut", left <= Setting("turnTimerWarningTreshold", DefaultWarningSeconds));
    TimedTurnTimeLeftLabel->SetText(FormatGrouped(left));
    // The time left stays at 0 once reached, so a timeout that falls while the screen is busy
    // starts on a later update, when it is idle.
    if (left == 0 && IsIdle()) {
        Run(HandleTimedTurnTimeoutAsync());
    }
}

void GameScreenView::OnTurnTimerClick() {
    ServiceLocator::ViewEvents->Raise(game::TurnTimerClickViewEvent());
}

Task<> GameScreenView::HandleTimedTurnTimeoutAsync() {
    ScopeGuard timedOut = BeginAction(GameScreenActionState::TurnTimeout);
    // Halts the count first, so updates during the waits below return early instead of starting a
    // second timeout.
    SetReaminingTurnTime();
    SettingsOverlay->Hide();
    ServiceLocator::Sound->PlayClip("Buzzer");
    co_await Pause(PauseAfterBuzzer);
    co_await Step(TimesOutFeedback->Play());

    if (co_await Step(TurnTimerRanOutDialog::Display())) {
        // Saved at once: the video has been watched or the gems taken, and a crash before the next save would leave
        // the turn run out, to be bought again.
        const int seconds = GameState::Player->Tuning().turn_timer_seconds();
        co_await Step(EnqueueAndSave(
            TurnTimerSetRemainingTimeCommand::Create({.MatchId = _match->UniqueId, .RemainingTime = seconds})));
        // Two yoyo loops make one swell and one shrink: 0.25 seconds up to 1.5 and 0.25 back.
        Tweens::Scale(TimedTurnTimeLeftLabel, PulseScale, PulseSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(2, LoopType::Yoyo);
    } else {
        co_await SkipTurn();
    }
    // Ends the timeout action here rather than at the end of the scope, so ContinueAfterTurn does
    // not run inside it.
    timedOut.Release();
    co_await ContinueAfterTurn();
}

} // namespace glimmer
