/*
 * Shows the time played on a daily challenge day and the stars it still earns. Init binds a day,
 * and OnUpdate adds the open stretch of play to the booked time. RenderTimer stores the sum in
 * `_lastPlayedMs`, from which RenderRewards derives the stars and the time of the next drop. That
 * drop time in turn tells RenderTimer when to pulse.
 */
#include "ui/game/parts/DailyChallengeMetaTimerView.h"

#include "base/GameState.h"
#include "base/TimeFormat.h"
#include "common/ExactMath.h"
#include "common/ProtoContainers.h"
#include "game/daily/DailyChallengeManager.h"
#include "player/Player.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"

namespace glimmer {
namespace {

constexpr int MillisecondsPerSecond = 1000;
// The window before a star is lost in which the stars pulse, in milliseconds.
constexpr int PulseFrom = 9'999;
constexpr int PulseUntil = 1'000;
constexpr float PulseGrowth = 1.2f;
constexpr float PulseSeconds = 1;

} // namespace

GLIMMER_SCRIPT(DailyChallengeMetaTimerView);

const game::DailyChallengeGameState* DailyChallengeMetaTimerView::Day() const {
    return _dayIndex < 0 ? nullptr
                         : FindOrNull(GameState::Player->Record().daily_challenge_state().day_states(), _dayIndex);
}

void DailyChallengeMetaTimerView::Init(int dayIndex) {
    // A negative index leaves the view as it was, with any day bound earlier.
    if (dayIndex < 0) {
        return;
    }
    _dayIndex = dayIndex;
    StarsContainerRestingScale = Setting<float>("starsRestingScale", 1);
    _starTuning = DailyChallengeManager::DailyChallengeComponent(*GameState::Player).daily_meta_tuning();
    TimerText->SetScale(1);
    _pulseTweener.Kill();
    _pulseTweener = {};
    _hasEnteredLowMode = false;
    // Goes before RenderRewards, which reads the `_lastPlayedMs` that is set here.
    RenderTimer(0);
    RenderRewards();
}

void DailyChallengeMetaTimerView::OnUpdate(float secondsPlayed) {
    const game::DailyChallengeGameState* const day = Day();
    // Once the day is no longer in play, the display stays at its last values.
    if (!day || !DailyChallengeManager::IsDayInPlay(*GameState::Player, *day)) {
        return;
    }
    RenderTimer(secondsPlayed);
    if (_lastPlayedMs >= _nextStarUpdateMs) {
        RenderRewards();
    }
}

void DailyChallengeMetaTimerView::RenderTimer(float additionalSeconds) {
    const game::DailyChallengeGameState* const day = Day();
    // 61,000 ms on record and 2.5 open seconds make 63,500 ms.
    const double played = static_cast<double>(day ? day->time_played_ms() : 0) +
                          static_cast<double>(additionalSeconds) * MillisecondsPerSecond;
    TimerText->SetText(StringUtils::FormatTimeDigitalTwoParts(TimeSpan::FromMilliseconds(played)));
    _lastPlayedMs = TruncateToInt(played);

    const int left = _nextStarUpdateMs - _lastPlayedMs;
    // With a drop at 120,000 ms, the pulse can start from 110,001 ms on. The flag lets it start
    // once for each drop. Without it, every update would add a tween that grows from an already
    // enlarged scale. With no further drop `left` is negative, so nothing starts.
    if (left >= PulseUntil && left <= PulseFrom && !_hasEnteredLowMode) {
        _hasEnteredLowMode = true;
        _pulseTweener = Tweens::Scale(StarsContainer, StarsContainer->Scale() * PulseGrowth, PulseSeconds)
                            .SetLoops(Tween::Endless, LoopType::Restart);
    }
}

void DailyChallengeMetaTimerView::RenderRewards() {
    // The timer shows the stars that the day books for this time, and loses one when the booking would.
    _rating = DailyChallengeManager::StarsOfTime(_lastPlayedMs, _starTuning);
    const int64_t drop = DailyChallengeManager::NextStarDropMs(_lastPlayedMs, _starTuning);
    // Capped before the cast, as a larger 64-bit time would not fit an int.
    _nextStarUpdateMs = drop < 0 ? NoFurtherDrop : static_cast<int>(std::min<int64_t>(drop, INT32_MAX));
    // Arms the pulse for the next drop.
    _hasEnteredLowMode = false;
    if (_pulseTweener.IsActive()) {
        _pulseTweener.Kill();
        TimerText->SetScale(1);
        // Killing the tween may leave the stars partly grown, so their scale is put back.
        StarsContainer->SetScale(StarsContainerRestingScale);
    }
    for (int star = 0; star < StarsFilled.Count(); ++star) {
        StarsFilled[star]->SetActive(star < _rating);
    }
}

void DailyChallengeMetaTimerView::OnTimerTapped() {
    WrapErrors(DailyChallengeHelpDialog::Display());
}

} // namespace glimmer
