#pragma once

#include "engine/ui/Image.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

/// The player's energy as a bar, with the time until the next unit when there is too little for a match, or the time
/// that unlimited energy has left.
class ResourceEnergyWidget final : public ResourceWidget {
public:
    void Init();

private:
    void Start() override { Init(); }
    void Update() override;
    void OnAmountChanged() override;
    void OnCurrencyClicked() override;

    void RefreshEnergyWidgetDisplay();
    void RefreshUnlimitedEnergyState();
    void ShowTime(int seconds);
    bool IsShortOfAMatch() const;

    Element<Image> Bar{this, "progressBar"};
    Element<TextLabel> ProgressBarText{this, "progressBarText"};
    Element<> ButtonPlus{this, "buttonPlus"};
    Element<> UnlimitedIcon{this, "unlimitedIcon"};

    bool _shouldShowNextFillTime = false;
    bool _refreshAfterUnlimitedExpires = false;
    double _lastTick = 0;
};

} // namespace glimmer
