/*
 * Draws the progressive offer's lobby pill from the offer manager's state, which it reads anew
 * each time instead of keeping a copy. The label changes with the offer's step, on a claim event
 * or a render, while the ticker refreshes the time left and hides the pill once the offer can no
 * longer be shown.
 */
#include "ui/offers/ProgressiveHUDButton.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Timestamps.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "player/Player.h"
#include "ui/offers/ProgressiveIAPDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(ProgressiveHUDButton);

bool ProgressiveHUDButton::CanShow() const {
    return ServiceLocator::ProgressiveIap && ServiceLocator::ProgressiveIap->IsActive() &&
           !ServiceLocator::ProgressiveIap->IsComplete();
}

void ProgressiveHUDButton::Render() {
    BaseHUDButton::Render();
    Setup();
    RenderTime();
}

void ProgressiveHUDButton::Start() {
    Setup();
    GameState::Player->Events().Subscribe<game::ClaimedNextProgressiveIapRewardsModelEvent>(
        this, &ProgressiveHUDButton::OnProgressiveIapEvent);
}

void ProgressiveHUDButton::OnDestroy() {
    // The player may already be gone when the pill is destroyed, and its event bus with it.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ClaimedNextProgressiveIapRewardsModelEvent>(this);
    }
}

void ProgressiveHUDButton::OnProgressiveIapEvent(const game::ClaimedNextProgressiveIapRewardsModelEvent& /*event*/) {
    Setup();
}

void ProgressiveHUDButton::Setup() {
    if (!ServiceLocator::ProgressiveIap) {
        Hide();
        return;
    }
    const ProgressiveIapManager& offer = *ServiceLocator::ProgressiveIap;
    const game::ProgressiveIapState state = offer.GetState();
    const int index = state.index();
    const std::vector<game::ProgressiveIapItem> items = offer.GetItems(state);
    // The index is checked first, since a finished ladder points past its last step; it then gets
    // the ordinary label. With 5 steps, index 5 is out of range.
    const bool isFree = index >= 0 && index < std::ssize(items) && items[static_cast<size_t>(index)].iap_etid() == 0;
    Label->SetText(Loc::alize(isFree ? "progressivehudbutton_freelabel" : "progressivehudbutton_label"));
    if (offer.IsComplete()) {
        Hide();
    }
}

void ProgressiveHUDButton::Update() {
    if (_ticker.Tick()) {
        if (!CanShow()) {
            Hide();
            return;
        }
        RenderTime();
    }
}

void ProgressiveHUDButton::RenderTime() {
    const TimeSpan left = ToDateTime(ServiceLocator::ProgressiveIap->GetState().ends_at()) - GameTime::Now();
    // The time is held at zero, so a window that has just ended never shows a negative time.
    TimerLabel->SetText(StringUtils::FormatTime(std::max(left, TimeSpan::Zero()), 2));
}

Task<> ProgressiveHUDButton::OnClicked() {
    if (_isOpening || !CanShow()) {
        co_return;
    }
    // The flag is held until the dialog has closed, so further taps do not open a second one.
    const ScopeGuard opening = HoldFlag(_isOpening);
    co_await ProgressiveIAPDialog::Display(false);
    CanShow() ? Render() : Hide();
}

} // namespace glimmer
