#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/model_events.pb.h"
#include "ui/featurebar/HUDButtons.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

/// The lobby's pill of the progressive offer: whether its next step is free, and the time left in its window. Shown
/// while the offer is open and not complete; a tap opens the offer.
class ProgressiveHUDButton final : public BaseHUDButton {
public:
    bool CanShow() const override;
    void Render() override;
    /// Reads the offer's step again, and hides the pill once the offer is complete.
    void Setup();

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnProgressiveIapEvent(const game::ClaimedNextProgressiveIapRewardsModelEvent& event);
    void RenderTime();
    Task<> OnClicked();

    Element<TextLabel> Label{this, "label"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Tap _openButton{this, "button", &ProgressiveHUDButton::OnClicked};
    Ticker _ticker{1s};
    bool _isOpening = false;
};

} // namespace glimmer
