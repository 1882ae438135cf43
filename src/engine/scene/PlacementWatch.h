#pragma once

#include "engine/scene/GameObject.h"

#include <memory>

namespace glimmer {

/// Tells cheaply whether an object's rectangle in the world may have changed since it was last asked. A behaviour that
/// follows another object's place each frame asks it first, and maps the rectangle up to the window (a walk through
/// the transform of every item above it) only in the frames in which something on the way moved, resized, scaled,
/// turned or was reparented, an offset changed, or the window did.
///
/// It errs only towards "moved": an offset set anywhere counts for every watch, and an object with an item above it
/// that has a transform other than the engine's own offset has always moved, since such a transform changes unseen.
class PlacementWatch {
public:
    explicit PlacementWatch(const GameObject& object);
    ~PlacementWatch();
    PlacementWatch(const PlacementWatch&) = delete;
    PlacementWatch& operator=(const PlacementWatch&) = delete;

    /// True the first time, and after any change that can move the object's rectangle in the world since the last
    /// call. A destroyed object has always moved.
    bool HasMoved();
    bool Watches(const GameObject& object) const;

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

} // namespace glimmer
