#pragma once

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace glimmer {

namespace Scene {

constexpr float CanvasWidth = 1080;
constexpr float LeastCanvasHeight = 1920;

/// The canvas: the parent of everything.
GameObject& Root();

/// At the end of the frame, destroys everything on the canvas and puts the layout there instead.
void Load(std::string path);

/// Lets every row, column and grid place its children now rather than at the end of the frame.
void RebuildLayouts();

} // namespace Scene

namespace Input {

/// The device's back key: Escape on a desktop.
inline Event<> BackPressed;
/// Five fingers come down on the screen together: F12 on a desktop.
inline Event<> FiveFingerTouch;

/// A key of a desktop's keyboard that types, while no text field takes it: a character, Backspace or Return.
struct TypedKey {
    enum class Kind { Character, Backspace, Return };

    Kind What = Kind::Character;
    /// The character, for a `Character`.
    std::string Text;
};
inline Event<TypedKey> KeyTyped;

/// A Shift key of a desktop's keyboard is held down in the game's window.
bool IsShiftHeld();

bool IsPointerDown();
/// The finger that is down on something within `root` taps nothing when it lifts: what it pressed now shows
/// something else, such as a list's cell filled anew.
void ForgetTapWithin(const GameObject& root);

/// What a touch at a world position would land on.
Ref<GameObject> ObjectAt(Vector2 position);

} // namespace Input
} // namespace glimmer
