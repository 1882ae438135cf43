#pragma once

#include "engine/core/Waits.h"

#include <functional>
#include <optional>
#include <vector>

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

/// Runs frames for a while as a phone does while the backend holds the answers to some requests: the game's other
/// requests are answered. `held` tells how many are held now. Throws if another request is not answered in time.
void RunFramesWhileHeld(Seconds duration, const std::function<int()>& held);

/// Runs frames until the condition holds, for what a peer sends unasked and the screen then shows, such as a rival's
/// move: each frame waits a moment in real time for it first, so that a busy machine, which delivers it late in real
/// time, does not fail a limit of game time. Tells whether it held within the limit of real time.
[[nodiscard]] bool RunUntilHeard(const std::function<bool()>& condition, Seconds realLimit = 20s);

/// Records the main thread's work in each frame while it lives: the engine's frame, the events pumped before it, and
/// the input sent since the last one. What the test itself does between frames, such as finding its targets or
/// choosing a word, is left out, as a player's finger costs the game nothing.
class FrameWorkRecorder {
public:
    FrameWorkRecorder();
    ~FrameWorkRecorder();
    FrameWorkRecorder(const FrameWorkRecorder&) = delete;
    FrameWorkRecorder& operator=(const FrameWorkRecorder&) = delete;

    /// The work of each frame that ended, in milliseconds of the thread's processor time.
    const std::vector<double>& Frames() const { return _frames; }

private:
    friend class CountedAsFrameWork;
    friend void Jump(Seconds duration);

    std::vector<double> _frames;
    double _pending = 0;
};

/// Counts what happens during its life as work of the coming frame, while a recorder lives.
class CountedAsFrameWork {
public:
    CountedAsFrameWork();
    ~CountedAsFrameWork();
    CountedAsFrameWork(const CountedAsFrameWork&) = delete;
    CountedAsFrameWork& operator=(const CountedAsFrameWork&) = delete;

private:
    std::optional<double> _start;
};

/// Runs frames until the task finishes, and gives its result or raises its error.
template <class T>
T Await(const Task<T>& task, Seconds limit = 60s) {
    if (!RunUntil([&] { return task.IsCompleted(); }, limit)) {
        throw std::runtime_error("The task did not finish in time");
    }
    return task.Result();
}

} // namespace glimmer::test
