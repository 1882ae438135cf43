#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// The behaviour of the kit's `Pressable` and of all its buttons. It keeps the layout's `pressed` up to date, and the
/// layout decides what that looks like.
class Button : public Behaviour {
public:
    Event<> Clicked;

    /// A button that is not interactable also looks it.
    bool Interactable() const override { return Get<bool>("interactable"); }
    void SetInteractable(bool interactable) override { Set("interactable", interactable); }

    /// The caption of a kit button.
    void SetText(const std::string& text) { Set("text", text); }

    /// Clicks it as a finger would, provided that it is shown, enabled and interactable.
    void SimulateClick();

protected:
    void Awake() override;
    void OnDisable() override { Set("pressed", false); }

private:
    bool _held = false;
};

} // namespace glimmer
