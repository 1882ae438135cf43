#include "support/Stepping.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"

#include <cmath>

namespace glimmer::test {
namespace {

constexpr Seconds LongestRequest = 120s;

void FinishIo() {
    if (!PumpUntil([] { return !PendingIo::Any(); }, LongestRequest)) {
        throw std::runtime_error("A request never ended");
    }
}

int FramesIn(Seconds duration) {
    return static_cast<int>(std::lround(duration / FrameLength));
}

} // namespace

void Jump(Seconds duration) {
    FinishIo();
    Clock::Advance(duration.count());
    Engine::RunFrame();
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
        if (!condition()) {
            RunFrames();
        }
    }
    return condition();
}

bool PumpUntil(const std::function<bool()>& condition, Seconds realLimit) {
    const auto deadline = std::chrono::steady_clock::now() + realLimit;
    for (Engine::PumpEvents(); !condition(); Engine::PumpEvents(5)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return true;
}

} // namespace glimmer::test
