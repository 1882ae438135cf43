#include "ui/dialogs/prompts/AdInterruptDialog.h"

#include "base/GameState.h"
#include "engine/core/Clock.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr float WarningSeconds = 3;

/// Nothing for a variant that keeps the layout's own look.
std::optional<AdInterruptDialog::Look::State> ChooseState(const Player& player) {
    using Look = AdInterruptDialog::Look;
    if (player.GetExperimentVariant("itt_interrupt_reward") == 1) {
        return Look::Reward;
    }
    switch (player.GetExperimentVariant("itt_interrupt")) {
    case 1:
        return Look::NoSkip;
    case 2:
        return Look::SkipWithSubscription;
    default:
        return std::nullopt;
    }
}

} // namespace

GLIMMER_SCRIPT(AdInterruptDialog);

Task<bool> AdInterruptDialog::Display() {
    return Open({"UI/Dialogs/AdInterruptDialog"});
}

void AdInterruptDialog::Show() {
    timerTicking = true;
    timeLeft = WarningSeconds;
    RenderTimeLeft();
    // TODO(subscriptions): show the layout's skipButton and subCostLabel (IapVipWeekly01's price, "/", its period). A
    // tap stops the timer and buys under "itt_interrupt" behind the overlay "activating_subscription": then the splash,
    // the subscriber's rewards and CloseWith(true), or else the timer runs on.
    if (const auto state = ChooseState(*GameState::Player)) {
        stateSwitch.Set(*state);
    }
}

void AdInterruptDialog::Update() {
    if (!timerTicking) {
        return;
    }
    timeLeft -= Clock::DeltaTime();
    RenderTimeLeft();
    if (timeLeft <= 0) {
        timerTicking = false;
        Close();
    }
}

void AdInterruptDialog::RenderTimeLeft() {
    timerLabel->SetText(std::to_string(std::lround(std::ceil(timeLeft))));
}

} // namespace glimmer
