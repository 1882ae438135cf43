/*
 * Turns a press or drag along the track into a value from 0 to 1, stored in the layout's own value
 * setting. Without a track it only displays.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/PointerEvents.h"

namespace glimmer {

void Slider::Awake() {
    if (_track) {
        Pointer().Pressed.Subscribe(this, &Slider::Follow);
        Pointer().DragMoved.Subscribe(this, &Slider::Follow);
    }
}

void Slider::SetValue(float value) {
    // Comparing with NaN is false, so 0 / 0 from a track without width gives 0.
    const float clamped = value > 0 ? std::min(value, 1.f) : 0;
    if (clamped != Value()) {
        Set("value", clamped);
        ValueChanged.Raise(clamped);
    }
}

void Slider::Follow(const PointerEvent& finger) {
    const Rect track = _track->WorldRect();
    SetValue((finger.Position.X - track.Min.X) / track.Size.X);
}

} // namespace glimmer
