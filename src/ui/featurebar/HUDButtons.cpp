/*
 * Twice a second gives the place to the first of `HudButtons` that can show, and hides the others.
 */
#include "ui/featurebar/HUDButtons.h"

#include "engine/core/Clock.h"

namespace glimmer {
namespace {

constexpr double TickSeconds = 0.5;

} // namespace

GLIMMER_SCRIPT(HUDButtonLayout);

void HUDButtonLayout::Evaluate() {
    _lastTick = Clock::Realtime();
    bool isTaken = false;
    for (BaseHUDButton* button : HudButtons) {
        // Once the place is taken, later buttons are hidden without being asked.
        if (!isTaken && button->CanShow()) {
            isTaken = true;
            button->Render();
        } else {
            button->Hide();
        }
    }
}

void HUDButtonLayout::Update() {
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        Evaluate();
    }
}

} // namespace glimmer
