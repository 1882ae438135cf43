/*
 * Draws the day's chest meter from the player's record and keeps its countdown going. Render
 * chooses between a fresh first chest and the recorded state, and RenderToday turns that state
 * into either a chest with its progress or the timer. The icon switch also serves as the memory of
 * which mode is on: Tick asks it through IsShowingTimer before the countdown is touched. When the
 * countdown runs out, UpdateTimer goes back to Render.
 */
#include "ui/matchend/TurnProgressChestView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "game/TurnProgressChestManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/matchend/ChestRewardOffers.h"

namespace glimmer {
namespace {

/// The chest's icon while the last one counts down to the next day.
constexpr std::string_view TimerIcon = "timer";
constexpr double TickSeconds = 0.5;
constexpr float PulseScale = 1.3f;
constexpr float PulseSeconds = 0.2f;
constexpr float FillSeconds = 0.5f;

// The share of the bar to fill, capped at 1, so 130 of 100 gives 1. A threshold of zero or less
// gives 0 instead of a division by zero.
float FillOf(int progress, int threshold) {
    return threshold > 0 ? std::min(static_cast<float>(progress) / static_cast<float>(threshold), 1.f) : 0;
}

} // namespace

GLIMMER_SCRIPT(TurnProgressChestView);

void TurnProgressChestView::Show() {
    SetActive(true);
    Render();
}

bool TurnProgressChestView::IsShowingTimer() const {
    return ChestIconSwitch->State() == TimerIcon;
}

void TurnProgressChestView::Render() {
    const Player& player = *GameState::Player;
    const auto& chests = GetTurnProgressChestComponent().tuning();
    if (!player.Record().has_turn_progress_chest_state() ||
        TurnProgressChestManager::IsStateProgressExpired(player, GameTime::NowLocal())) {
        RenderChest(At(chests, 0).chest_type());
        RenderProgress(0, chests[0].goal());
    } else {
        RenderToday(player.Record().turn_progress_chest_state());
    }
    // Puts back the resting size, which AnimateTurnProgress changes while it pulses.
    SetScale(RestingScale());
    Tick();
}

void TurnProgressChestView::RenderToday(const game::TurnProgressChestState& state) {
    const auto& chests = GetTurnProgressChestComponent().tuning();
    const int lastIndex = chests.size() - 1;
    const bool isLast = state.current_chest_index() >= lastIndex;
    const int surplus = state.current_progress() - state.current_threshold();
    // With a threshold of 100, a progress of 130 is full with a surplus of 30, and the next chest
    // shows that 30 against its own goal. The last chest has no next one, so when full it shows 0.
    const bool isFull = surplus >= 0;
    // A full chest gives way to the next one at once.
    const auto& chest = At(chests, std::min(state.current_chest_index() + (isFull ? 1 : 0), lastIndex));

    // The timer takes the chest's place here. For day index 4 it ends five days after the start
    // date.
    if (isLast && !state.current_rewards().empty()) {
        _timerExpiry = MatchPlayerTurnEndCommand::TURN_PROGRESS_CHEST_START_DATE.AddDays(state.current_day_index() + 1);
        TimerContainerSwitch.Set(Meter::Timer);
        ChestIconSwitch->SetState(TimerIcon);
    } else {
        RenderChest(chest.chest_type());
    }
    if (isFull) {
        RenderProgress(isLast ? 0 : surplus, chest.goal());
    } else {
        RenderProgress(state.current_progress(), state.current_threshold());
    }
}

void TurnProgressChestView::RenderChest(const std::string& chestType) {
    TimerContainerSwitch.Set(Meter::Progress);
    ChestIconSwitch->SetState(chestType);
}

void TurnProgressChestView::RenderProgress(int progress, int threshold) {
    ProgressText->SetText(fmt::format("{}/{}", FormatGrouped(progress), FormatGrouped(threshold)));
    ProgressSlider->Set("value", FillOf(progress, threshold));
}

void TurnProgressChestView::Tick() {
    if (Clock::Realtime() - _lastTick > TickSeconds) {
        // First, because the timer may render, which ticks.
        _lastTick = Clock::Realtime();
        UpdateTimer();
    }
}

void TurnProgressChestView::UpdateTimer() {
    if (!IsShowingTimer()) {
        return;
    }
    const TimeSpan remaining = _timerExpiry - GameTime::NowLocal();
    // If the record still calls for the timer, Render sets it again and the next try comes a tick
    // later.
    if (remaining.TotalSeconds() <= 0) {
        Render();
    } else if (remaining.TotalHours() <= 1) {
        TimerSwitch.Set(Countdown::Soon);
    } else {
        TimerSwitch.Set(Countdown::Time);
        TimerText->SetText(StringUtils::FormatTime(remaining, /*maxParts=*/2));
    }
}

Task<> TurnProgressChestView::AnimateTurnProgress() {
    const float resting = RestingScale();
    co_await Tweens::Scale(*this, resting * PulseScale, PulseSeconds).SetEase(Ease::OutBack);
    // Read after the pulse, so the fill uses the record as it stands then. A full chest stops at 1
    // here; the step to the next chest comes with Render.
    const auto& state = GameState::Player->Record().turn_progress_chest_state();
    const float fill = FillOf(state.current_progress(), state.current_threshold());
    co_await Tweens::Property(ProgressSlider, "value", fill, FillSeconds).SetEase(Ease::OutExpo);
    co_await Tweens::Scale(*this, resting, PulseSeconds).SetEase(Ease::InBack);
}

Task<> TurnProgressChestView::OnTapped() {
    const auto prompts = [](const std::function<bool()>* prompt) { return (*prompt)(); };
    // The prompts are asked in order and the asking stops at the first that returns true. HasSeen
    // is consulted only when none did.
    if (std::ranges::any_of(ChestHelpPrompts.InOrder(), prompts) || ChestHelpDialog::HasSeen()) {
        co_await ChestHelpDialog::Display();
        ChestHelpDialogClosed.Raise();
    }
}

} // namespace glimmer
