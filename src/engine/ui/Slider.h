#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

struct PointerEvent;

/// The kit's `Slider` and `ProgressBar`: a value from 0 to 1, which the player can drag if the layout has a `track`.
class Slider : public Behaviour {
public:
    Event<float> ValueChanged;

    float Value() const { return Get<float>("value"); }
    /// Clamps the value.
    void SetValue(float value);

protected:
    void Awake() override;

private:
    void Follow(const PointerEvent& finger);

    Element<> _track{this, "track", Presence::Optional};
};

} // namespace glimmer
