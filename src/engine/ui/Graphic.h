#pragma once

#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Something drawn in one colour, or tinted by it: a label or an image.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return Get<Color>("color"); }
    void SetColor(Color color) { Set("color", color); }
};

} // namespace glimmer
