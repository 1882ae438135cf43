/*
 * Drives the ladder's lobby button as a choice between two looks: active, or inactive with a
 * countdown. Init copies the ladder's config and leaves the first draw to the end of the frame.
 * From then on Update redraws at the ticker's pace, and Refresh works everything out anew from the
 * player's state and the game clock.
 */
#include "ui/adladder/W2ELadderButton.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "common/Timestamps.h"
#include "engine/core/Waits.h"
#include "monetization/adladder/AdLadderManager.h"
#include "player/Player.h"
#include "ui/adladder/AdLadderDialog.h"

namespace glimmer {
namespace {

/// The badge asks the player back once the ladder has gone unopened this long.
constexpr std::int64_t UnviewedSeconds = 86'400;

} // namespace

GLIMMER_SCRIPT(W2ELadderButton);

void W2ELadderButton::Init(int entityTemplateId) {
    _entityTemplateId = entityTemplateId;
    if (const game::AdLadderComponent* ladder = AdLadder::FindComponent(*GameState::Player, entityTemplateId)) {
        _config = *ladder;
    }
    WrapErrors(SetUp());
}

Task<> W2ELadderButton::SetUp() {
    co_await EndOfFrame();
    // Until this is set Update does not redraw, so the ticker cannot run ahead of the first
    // Refresh here.
    _hasInit = true;
    Refresh();
}

void W2ELadderButton::Update() {
    if (_hasInit && _ticker.Tick()) {
        Refresh();
    }
}

void W2ELadderButton::Refresh() {
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    // A missing flag reads as -1, which makes the gap far longer than a day, so a ladder never
    // viewed wears the badge.
    BadgeState->SetActive(ToUnixSeconds(now) - player.GetFlag("W2E_Viewed", -1) > UnviewedSeconds);
    const game::AdLadderState* state = player.GetAdLadderState(_entityTemplateId);
    if (state) {
        const double elapsed = (now.ToUniversalTime() - ToDateTime(state->begin_claim_time())).TotalSeconds();
        // Both must hold: the run has not outlasted its duration, and the claimed tiers have
        // reached the last. With a duration of 3,600 seconds and 600 elapsed, the label shows
        // 3,000 seconds.
        if (elapsed <= static_cast<double>(_config.duration_seconds()) &&
            state->current_tier() >= _config.tiers_size()) {
            // Overrides the badge set above, since there is nothing to claim during the countdown.
            BadgeState->SetActive(false);
            InactiveState->SetActive(true);
            ActiveState->SetActive(false);
            TimeRemainingLabel->SetText(StringUtils::FormatTimeDigital(
                TimeSpan::FromSeconds(static_cast<double>(_config.duration_seconds()) - elapsed)));
            return;
        }
    }
    InactiveState->SetActive(false);
    ActiveState->SetActive(true);
}

void W2ELadderButton::OnClick() {
    WrapErrors(AdLadderDialog::Display(_entityTemplateId));
}

} // namespace glimmer
