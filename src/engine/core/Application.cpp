/*
 * Holds the pause, quit and frame rate state that the rest of the engine polls; only a change of
 * pause is announced from here.
 */
#include "engine/core/Application.h"

#include "engine/core/MainThread.h"

#include <algorithm>
#include <atomic>

namespace glimmer::Application {
namespace {

constexpr int DefaultFrameRate = 60;

bool isPaused = false;
std::atomic<bool> quitRequested = false;
int frameRate = DefaultFrameRate;

} // namespace

bool IsPaused() {
    return isPaused;
}

void SetPaused(bool paused) {
    // The flag changes before the event, so handlers read the new state, and repeating the current
    // state raises nothing.
    if (std::exchange(isPaused, paused) != paused) {
        RunGuarded([paused] { PauseChanged.Raise(paused); });
    }
}

void Quit() {
    quitRequested = true;
}

bool IsQuitRequested() {
    return quitRequested;
}

int TargetFrameRate() {
    return frameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    frameRate = std::max(framesPerSecond, 1);
}

void Reset() {
    isPaused = false;
    quitRequested = false;
    frameRate = DefaultFrameRate;
}

} // namespace glimmer::Application
