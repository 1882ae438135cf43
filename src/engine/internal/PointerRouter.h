#pragma once

#include "engine/scene/Geometry.h"

/// Turns one finger's presses and moves into the `PointerEvents` of scene objects. While a finger is down, the
/// others' moves and releases are ignored; a press ends the touch that is down, whose release was lost.
namespace glimmer::PointerRouter {

void Press(Vector2 position, int pointerId = 0);
void Move(Vector2 position, int pointerId = 0);
void Release(Vector2 position, int pointerId = 0);
void Scroll(Vector2 position, Vector2 distance);

/// Whether the latest press landed on a text field.
bool IsOnTextField();
/// Whether a text field takes what is typed.
bool IsTextFieldFocused();

void Reset();

} // namespace glimmer::PointerRouter
