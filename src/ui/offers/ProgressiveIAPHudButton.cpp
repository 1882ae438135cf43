/*
 * Keeps the offer's lobby pill in step with the offer: one check gates rendering, the ticking
 * countdown and the tap. A tick that finds the offer over hides the pill, and closing the dialog
 * renders it afresh.
 */
#include "ui/offers/ProgressiveIAPHudButton.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Timestamps.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "ui/offers/ProgressiveIAPDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(ProgressiveIAPHudButton);

bool ProgressiveIAPHudButton::CanShow() {
    return ServiceLocator::ProgressiveIap && ServiceLocator::ProgressiveIap->IsActive() &&
           !ServiceLocator::ProgressiveIap->IsComplete();
}

bool ProgressiveIAPHudButton::Render() {
    const bool canShow = CanShow();
    SetActive(canShow);
    if (canShow) {
        RenderTime();
    }
    return canShow;
}

void ProgressiveIAPHudButton::Update() {
    if (_ticker.Tick()) {
        if (!CanShow()) {
            SetActive(false);
            return;
        }
        RenderTime();
    }
}

void ProgressiveIAPHudButton::RenderTime() {
    const TimeSpan left = ToDateTime(ServiceLocator::ProgressiveIap->GetState().ends_at()) - GameTime::Now();
    // The window can end before a tick hides the pill; the clamp shows zero then, not a negative
    // time.
    TimerLabel->SetText(StringUtils::FormatTime(std::max(left, TimeSpan::Zero()), 2));
}

Task<> ProgressiveIAPHudButton::OnClicked() {
    if (_isOpening || !CanShow()) {
        co_return;
    }
    // Held until the dialog is done, so a second tap meanwhile returns early.
    const ScopeGuard opening = HoldFlag(_isOpening);
    co_await ProgressiveIAPDialog::Display(false);
    Render();
}

} // namespace glimmer
