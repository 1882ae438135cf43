/*
 * Small helpers for scene objects: clearing out children, a pulse animation and turning a vector.
 */
#include "ui/helpers/GameObjectExtensions.h"

#include "engine/animation/Tween.h"

#include <numbers>

namespace glimmer {

void DestroyAllChildren(GameObject& parent, const GameObject* exclude) {
    for (const Ref<GameObject>& child : parent.Children()) {
        if (!exclude || !child->IsSameObject(*exclude)) {
            child->Destroy();
        }
    }
}

// Empty entries are skipped, and the children are gone by the time this returns.
void DestroyImmediateAllChildren(GameObject& parent) {
    for (const Ref<GameObject>& child : parent.Children()) {
        if (child) {
            child->DestroyImmediate();
        }
    }
}

void DoPulse(GameObject& object, float scaleFactor, float duration, Ease ease) {
    // The scale at the call is the one returned to: from 0.8, a factor of 1.5 over 0.4 seconds
    // reaches 1.2 at 0.2 and 0.8 again at 0.4.
    const float rest = object.Scale();
    Sequence(object)
        .Append(Tweens::Scale(object, rest * scaleFactor, duration / 2).SetEase(ease))
        .Append(Tweens::Scale(object, rest, duration / 2).SetEase(ease));
}

// The standard rotation matrix: (1, 0) turned by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 vector, float degrees) {
    const float radians = degrees * (std::numbers::pi_v<float> / 180);
    const float sin = std::sin(radians);
    const float cos = std::cos(radians);
    return {vector.X * cos - vector.Y * sin, vector.X * sin + vector.Y * cos};
}

} // namespace glimmer
