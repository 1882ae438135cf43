#pragma once

#include "engine/core/Event.h"

#include <string>

/// What the system tells a running app, and what the app may ask of it.
namespace glimmer::Application {

/// True when the app goes to the background, false when it returns. A return is only raised after a pause.
inline Event<bool> PauseChanged;
inline Event<> Quitting;
inline Event<> LowMemory;
inline Event<std::string> UncaughtError;
/// The loop has come to rest after motion (see `FramePace`): nothing on screen changes, and frames come seldom until
/// something moves again. Raised once for each rest, at its start: a moment to tidy up, such as to give memory back,
/// without delaying a frame that the player would see.
inline Event<> CameToRest;

bool IsPaused();
void SetPaused(bool paused);

/// Ends the program after this frame, raising `Quitting` first. Safe to call from a signal handler.
void Quit();
bool IsQuitRequested();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Forgets a pause and a request to quit, without raising anything.
void Reset();

} // namespace glimmer::Application
