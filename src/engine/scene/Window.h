#pragma once

#include "engine/scene/Geometry.h"

#include <string_view>

namespace glimmer {

class Texture;

/// The game's window, made on first use.
namespace Window {

/// In device pixels.
Vector2 Size();
void Resize(int width, int height);
/// Of the phone that the window stands for.
float DotsPerInch();

/// What it shows now.
Texture Grab();

/// At a switch of screens: gives back, when it next draws, what its hidden items draw with (pictures' pixels, corner
/// images, glyphs), which a screen or a tab that no one looks at would otherwise keep as long as it lives, and at once
/// the fonts that no text holds any more and the fitted pictures that no view asked for through the last switches.
/// Each item is drawn again from its properties in the frame that shows it.
void ReleaseWhatNoScreenShows();

// Input as the window system would deliver it, for tests and tools.

enum class PointerAction { Press, Move, Release };
enum class Key { Escape, F12, Return, Backspace };

void SendPointer(PointerAction action, Vector2 worldPosition);
void SendKey(Key key);
void SendText(std::string_view text);
/// Presses a Shift key down, or lets it go.
void HoldShift(bool isHeld);

} // namespace Window
} // namespace glimmer
