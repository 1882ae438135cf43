#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

namespace glimmer {

/// Says that the energy for a new match has run out, and offers a refill. It answers whether one was bought.
class NoMoreEnergyDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr auto SOURCE = "no_more_energy_dialog";
    static constexpr int watchAdsRenewEnergyAmount = 20;

    static Task<bool> Display();

private:
    void Show() override;
    void Update() override;
    Task<> BeginShowAd();
    Task<> BeginPurchase();

    Element<Button> renewEnergyButton{this, "purchaseButton"};
    /// "More energy in", with the time; gone while the energy is full and no unit is coming.
    Element<> nextRenewLine{this, "nextRenewLine"};
    Element<TextLabel> nextRenewTimeText{this, "nextRenewTimeText"};
    Element<TextLabel> currentEnergyCount{this, "currentEnergyCount"};
    Element<Slider> energyProgressBarFill{this, "energyBar"};
    Element<TextLabel> energyRefillText{this, "energyRefillText"};
    Element<Button> watchAdButton{this, "watchAdButton"};
    Tap _watch{this, "watchAdButton", &NoMoreEnergyDialog::BeginShowAd};
    Tap _purchase{this, "purchaseButton", &NoMoreEnergyDialog::BeginPurchase};
    bool _isRefilling = false;
    /// The energy that the count shows; none before the first frame.
    std::optional<int> _shownEnergy;
};

} // namespace glimmer
