#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Slides a repeating pattern, whose item has the offsets `u` and `v`. Its speeds are in patterns a frame.
class LoadingScreenBackdropImageScroller final : public Behaviour {
    void Start() override {
        _speed = {Setting<float>("xSpeed"), Setting<float>("ySpeed")};
        _offset = {Get<float>("u"), Get<float>("v")};
    }

    void Update() override {
        _offset = _offset + _speed;
        Set("u", _offset.X);
        Set("v", _offset.Y);
    }

    Vector2 _speed;
    Vector2 _offset;
};

GLIMMER_SCRIPT(LoadingScreenBackdropImageScroller);

} // namespace glimmer
