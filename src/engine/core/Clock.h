#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

/// The source of all time in the game. It follows the machine's clocks unless a test steps it.
namespace glimmer::Clock {

/// Seconds since the engine started. It keeps running while the game is paused and while the device sleeps.
double Realtime();

/// The sum of all frames' `DeltaTime`: what animations run on.
double Time();

/// The length of the last frame in seconds, at most a third of a second however long the game stood still.
float DeltaTime();

std::int64_t FrameCount();

/// The date that the device shows, which a player can change. Game rules use `GameTime` instead.
std::chrono::system_clock::time_point DeviceUtc();

/// Starts over at time zero and at the given date; from here on, time passes only through `Advance`.
void UseStepped(std::chrono::system_clock::time_point deviceUtc);
bool IsStepped();
void Advance(double seconds);
/// Called after each start or step of the stepped clock, as for a backend in another process that keeps its time.
void OnStep(std::function<void()> listener);

} // namespace glimmer::Clock
