#pragma once

#include "engine/scene/Geometry.h"

/// Turns one finger's presses and moves into the `PointerEvents` of scene objects.
namespace glimmer::PointerRouter {

void Press(Vector2 position);
void Move(Vector2 position);
void Release(Vector2 position);
void Scroll(Vector2 position, Vector2 distance);

/// Whether the latest press landed on a text field.
bool IsOnTextField();
/// Whether a text field takes what is typed.
bool IsTextFieldFocused();

void Reset();

} // namespace glimmer::PointerRouter
