#include "ui/dialogs/NoMoreEnergyDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "base/services/RegeneratingResourceManager.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "ui/dialogs/AdReward.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {

GLIMMER_SCRIPT(NoMoreEnergyDialog);

Task<bool> NoMoreEnergyDialog::Display() {
    return Open({"UI/Dialogs/NoMoreEnergyDialog"});
}

void NoMoreEnergyDialog::Show() {
    // Until the store has loaded the button says "Buy", and a tap says that the store is still waking up.
    DrawStorePrices(*this, [this] { renewEnergyButton->SetText(PromptPriceText(KnownETs::RenewEnergyBundle)); });

    watchAdButton->SetText(Loc::alize("energy_renew_amount", {{"amt", FormatGrouped(watchAdsRenewEnergyAmount)}}));
    energyRefillText->SetText(Loc::alize("energy_refill", {{"amt", "10"}, {"time", "1"}}));
    Update();
}

// The count follows the energy while the dialog shows: the unit that comes as the countdown runs out is counted at
// once.
void NoMoreEnergyDialog::Update() {
    const int max = GameState::Player->GetResourceMaxValue(KnownETs::ResourceEnergy);
    const int current = GameState::Player->GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now());
    if (current != _shownEnergy) {
        _shownEnergy = current;
        currentEnergyCount->SetText(FormatGrouped(current));
        energyProgressBarFill->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0);
    }
    // Negative once the energy is full: no unit is coming, so the line does not count down to one.
    const int seconds =
        ServiceLocator::RegeneratingResourceManager->GetSecondsUntilNextResource(KnownETs::ResourceEnergy);
    nextRenewLine->SetActive(seconds >= 0);
    if (seconds >= 0) {
        nextRenewTimeText->SetText(StringUtils::FormatTime(TimeSpan::FromSeconds(seconds), /*maxParts=*/2));
    }
}

Task<> NoMoreEnergyDialog::BeginShowAd() {
    if (_isRefilling) {
        co_return;
    }
    const ScopeGuard refilling = HoldFlag(_isRefilling);
    if (co_await ShowAdForReward(SOURCE)) {
        co_await GrantAdReward(KnownETs::ResourceEnergy, watchAdsRenewEnergyAmount, "no_more_energy_rv_dialog");
        Close();
    }
}

Task<> NoMoreEnergyDialog::BeginPurchase() {
    if (_isRefilling) {
        co_return;
    }
    const ScopeGuard refilling = HoldFlag(_isRefilling);
    if (co_await BuyFromPrompt(KnownETs::RenewEnergyBundle, {.Location = SOURCE, .AlertWhenCancelled = true})) {
        CloseWith(true);
    }
}

} // namespace glimmer
