#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/GameObject.h"

namespace glimmer {

inline void AddChild(GameObject& parent, GameObject& child) {
    child.SetParent(parent);
}

/// At the end of the frame.
void DestroyAllChildren(GameObject& parent, const GameObject* exclude = nullptr);
void DestroyImmediateAllChildren(GameObject& parent);

/// Swells by the factor and shrinks back, in `duration` seconds all told.
void DoPulse(GameObject& object, float scaleFactor, float duration, Ease ease = Ease::OutQuad);

/// Counter-clockwise.
Vector2 Rotate(Vector2 vector, float degrees);

} // namespace glimmer
