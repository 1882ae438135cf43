/*
 * Turns a tap on a hint button into a callback and a yes or no answer. Display packs the callbacks
 * and the video count as parameters; Show sets the layout and the price, and Update redraws the
 * buttons on each tick while the dialog is open. Either hint button sets _didHint, runs its
 * callback and closes. Close copies that flag into the result, so surrendering answers false.
 */
#include "ui/dialogs/daily/DailyChallengeHintPromptDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {

GLIMMER_SCRIPT(DailyChallengeHintPromptDialog);

Task<bool> DailyChallengeHintPromptDialog::Display(int numRvs, std::function<void()> onRvCallback,
                                                   std::function<void()> onPaidCallback) {
    return Open({"UI/Dialogs/DailyChallengeHintPromptDialog"},
                {std::move(onRvCallback), std::move(onPaidCallback), numRvs});
}

void DailyChallengeHintPromptDialog::Show() {
    _didHint = false;
    // Set before RenderHintButtons, which reads it to decide on the paid button.
    _isMeta = GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeMeta) > 0;
    RenderHintButtons();
    PaidHintCostLabel->SetText(
        FormatGrouped(DailyChallengeManager::DailyChallengeComponent(*GameState::Player).hint_gem_cost()));
    stateSwitch.Set(_isMeta ? Form::Calendar : Form::Plain);
}

// A video that loads while the prompt shows is offered, and one that goes is offered no more.
void DailyChallengeHintPromptDialog::Update() {
    if (!IsClosed() && _videoTicker.Tick()) {
        RenderHintButtons();
    }
}

void DailyChallengeHintPromptDialog::RenderHintButtons() {
    // With a daily limit of 3, a NumRvs of 2 still offers an available video and 3 does not.
    const bool offersVideo = Parameters().NumRvs < DailyChallengeManager::GetRvLimitPerDay() && IsVideoAvailable();
    RvHintButton->SetActive(offersVideo);
    // The plain form shows exactly one of the two buttons; the calendar form keeps the paid one
    // beside the video.
    PaidHintButton->SetActive(_isMeta || !offersVideo);
}

void DailyChallengeHintPromptDialog::OnRvHintClicked() {
    if (IsClosed()) {
        return;
    }
    _didHint = true;
    if (Parameters().OnRvCallback) {
        Parameters().OnRvCallback();
    }
    Close();
}

void DailyChallengeHintPromptDialog::OnPaidHintClicked() {
    if (IsClosed()) {
        return;
    }
    _didHint = true;
    if (Parameters().OnPaidCallback) {
        Parameters().OnPaidCallback();
    }
    Close();
}

void DailyChallengeHintPromptDialog::Close() {
    if (!IsClosed()) {
        Result() = _didHint;
        Dialog::Close();
    }
}

} // namespace glimmer
