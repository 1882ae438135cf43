#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Geometry.h"

namespace glimmer {

/// Positions are world positions.
struct PointerEvent {
    Vector2 Position;
    Vector2 PressPosition;
    /// The movement since the last event.
    Vector2 Delta;
    /// Which finger, as the platform numbers them: the same from its press to its release.
    int PointerId = 0;
};

/// What a finger does to one object. An object takes input once it has a subscriber here; a touch goes to the topmost
/// such object under the finger, and from there up to the nearest parent that listens for that kind of event.
struct PointerEvents {
    enum class Axis { Any, Horizontal, Vertical };

    /// Pressed and released on the object. A touch that became a drag is no tap.
    Event<PointerEvent> Tapped;
    Event<PointerEvent> Pressed;
    /// Ends every `Pressed`, wherever the finger is by then.
    Event<PointerEvent> Released;

    Event<PointerEvent> DragBegan;
    Event<PointerEvent> DragMoved;
    Event<PointerEvent> DragEnded;
    /// A drag that starts along the other axis is left to a parent.
    Axis DragAxis = Axis::Any;

    /// A finger that is down came over the object or left it, whatever it pressed first.
    Event<PointerEvent> Entered;
    Event<PointerEvent> Exited;

    /// The mouse wheel, with the distance in `Delta`.
    Event<PointerEvent> Scrolled;
};

} // namespace glimmer
