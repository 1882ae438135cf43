#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

/// The lobby's pill of the progressive offer, with the time left in its window. Shown while the offer is open and not
/// complete; a tap opens the offer.
class ProgressiveIAPHudButton final : public Behaviour {
public:
    static bool CanShow();
    /// Shows or hides it, and answers whether it shows.
    bool Render();

private:
    void Update() override;
    void RenderTime();
    Task<> OnClicked();

    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Tap _openButton{this, "button", &ProgressiveIAPHudButton::OnClicked};
    Ticker _ticker{1s};
    bool _isOpening = false;
};

} // namespace glimmer
