#pragma once

// When the loop runs its next frame. While anything on screen moves, a tween runs, a QML animation plays or a finger
// is down, frames come at every slot of the display's frame rate. Once the screen has stood still for a few frames,
// the loop rests: it lets up to `RestSlots` slots pass, and wakes at the slot of the next wait that is due or of the
// end of the QML animations' current pause, just as it would have reached it at the full rate, and at once when input
// arrives. What runs only in behaviours' updates, such as a countdown's text, then runs at a sixth of the rate. The
// first frame of each rest raises `Application::CameToRest`.

namespace glimmer::FramePace {

/// Frames that must pass with nothing to draw before the loop rests.
constexpr int QuietFramesBeforeRest = 4;
/// The longest rest, in the display's frame slots.
constexpr int RestSlots = 6;

/// Called after each frame: how many frame slots, of the given length, are to pass before the next frame. One while
/// anything moves. Raises `Application::CameToRest` when a rest begins.
int SlotsToNextFrame(double slotSeconds);

/// Input arrived: the next frame comes at the next slot. Tells the loop through `OnWake`.
void Wake();

/// What the loop does when a rest is to end early. Replaces the earlier one; an empty function stops it.
void OnWake(void (*wake)());

/// Forgets the frames seen, as at start.
void Reset();

} // namespace glimmer::FramePace
