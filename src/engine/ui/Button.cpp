/*
 * Turns the finger's events on the object into the layout's `pressed` and into clicks; taps and
 * simulated clicks pass the same checks.
 */
#include "engine/ui/Button.h"

#include "engine/scene/PointerEvents.h"

namespace glimmer {

void Button::Awake() {
    const auto hold = [this](bool held) {
        _held = held;
        Set("pressed", held && Interactable());
    };
    Pointer().Pressed.Subscribe(this, [hold] { hold(true); });
    Pointer().Released.Subscribe(this, [hold] { hold(false); });
    // Leaves `_held` alone, so a finger that slides back shows the button pressed again.
    Pointer().Exited.Subscribe(this, [this] { Set("pressed", false); });
    Pointer().Entered.Subscribe(this, [this, hold] { hold(_held); });
    Pointer().Tapped.Subscribe(this, &Button::SimulateClick);
}

void Button::SimulateClick() {
    if (ActiveInHierarchy() && Enabled() && Interactable() && GameObject::Interactable()) {
        Clicked.Raise();
    }
}

} // namespace glimmer
