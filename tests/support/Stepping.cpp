/*
 * Moves game time on in frames and real time by pumping events. `Jump` is the basic step: it waits
 * for pending requests, advances the clock, runs one frame and files the frame's measured work.
 * The recorder and the nesting depth are globals that these functions share without a lock, so
 * they belong to one thread.
 */
#include "support/Stepping.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace glimmer::test {
namespace {

constexpr Seconds LongestRequest = 120s;

FrameWorkRecorder* recorder = nullptr;
int counting = 0;

// Processor time of this thread alone, so time spent asleep or waiting adds nothing.
double ThreadMilliseconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

void FinishIo() {
    if (!PumpUntil([] { return !PendingIo::Any(); }, LongestRequest)) {
        throw std::runtime_error("A request never ended");
    }
}

// Rounds to the nearest frame, so that floating-point error cannot lose one: half a second is 30
// frames, and less than half a frame is none.
int FramesIn(Seconds duration) {
    return static_cast<int>(std::lround(duration / FrameLength));
}

} // namespace

FrameWorkRecorder::FrameWorkRecorder() {
    if (recorder) {
        throw std::logic_error("Only one recorder of frame work may live at a time");
    }
    recorder = this;
}

FrameWorkRecorder::~FrameWorkRecorder() {
    recorder = nullptr;
}

// Only the outermost counts, so that work is never counted twice.
CountedAsFrameWork::CountedAsFrameWork() {
    if (counting++ == 0 && recorder) {
        _start = ThreadMilliseconds();
    }
}

CountedAsFrameWork::~CountedAsFrameWork() {
    // The start is empty for a nested count, or when no recorder lived at the beginning; then
    // nothing is added.
    if (--counting == 0 && recorder && _start) {
        recorder->_pending += ThreadMilliseconds() - *_start;
    }
}

void Jump(Seconds duration) {
    {
        // The inner block ends this count before the frame is filed below, so the frame's own work
        // is already in the pending sum.
        const CountedAsFrameWork frame;
        FinishIo();
        Clock::Advance(duration.count());
        Engine::RunFrame();
    }
    // Inside an outer count no frame is filed; the work joins the pending sum when that count
    // ends.
    if (recorder && counting == 0) {
        recorder->_frames.push_back(std::exchange(recorder->_pending, 0));
    }
}

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Jump(FrameLength);
    }
}

void RunFor(Seconds duration) {
    RunFrames(FramesIn(duration));
}

bool RunUntil(const std::function<bool()>& condition, Seconds limit) {
    for (int frame = 0; frame < FramesIn(limit) && !condition(); ++frame) {
        FinishIo();
        // Finishing the requests may already have met the condition, and then no further frame
        // runs.
        if (!condition()) {
            RunFrames();
        }
    }
    return condition();
}

bool RunUntilHeard(const std::function<bool()>& condition, Seconds realLimit) {
    const auto deadline = std::chrono::steady_clock::now() + realLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Engine::PumpEvents(5);
        FinishIo();
        RunFrames();
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& condition, Seconds realLimit) {
    const auto deadline = std::chrono::steady_clock::now() + realLimit;
    // Events are pumped once before the first check, so the condition sees what was already
    // waiting.
    for (Engine::PumpEvents(); !condition(); Engine::PumpEvents(5)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return true;
}

// Does not go through `Jump`, which waits until no request is pending and would throw over a held
// one. `held` is asked again at each check, so its count may change on the way.
void RunFramesWhileHeld(Seconds duration, const std::function<int()>& held) {
    for (int frame = 0; frame < duration / FrameLength; ++frame) {
        if (!PumpUntil([&] { return PendingIo::Count() <= held(); })) {
            throw std::runtime_error("A request that is not held was not answered");
        }
        Clock::Advance(FrameLength.count());
        Engine::RunFrame();
    }
}

} // namespace glimmer::test
