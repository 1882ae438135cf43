#pragma once

#include "engine/core/Waits.h"

#include <functional>

// Runs the engine on the stepped clock. No frame begins while a request is in flight, so an answer always arrives
// "within the frame", however slow the machine is.

namespace glimmer::test {

constexpr Seconds FrameLength{1.0 / 60};

void RunFrames(int count = 1);
void RunFor(Seconds duration);

/// Lets a long time pass in a single frame.
void Jump(Seconds duration);

/// Runs frames until the condition holds, and tells whether it did within the limit of game time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds limit = 60s);

/// Waits in real time, with the clock still, for what a peer sends unasked, such as a message on a socket.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, Seconds realLimit = 20s);

/// Runs frames until the task finishes, and gives its result or raises its error.
template <class T>
T Await(const Task<T>& task, Seconds limit = 60s) {
    if (!RunUntil([&] { return task.IsCompleted(); }, limit)) {
        throw std::runtime_error("The task did not finish in time");
    }
    return task.Result();
}

} // namespace glimmer::test
