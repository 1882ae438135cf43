#include "engine/core/Clock.h"

#include "engine/internal/Phases.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace glimmer {
namespace {

using std::chrono::steady_clock;
using std::chrono::system_clock;

constexpr double LongestFrame = 1.0 / 3;

struct State {
    steady_clock::time_point Started = steady_clock::now();
    std::optional<system_clock::time_point> SteppedFrom;
    double FrameBegan = 0;
    double Time = 0;
    double DeltaTime = 0;
    std::int64_t FrameCount = 0;
} state;

/// A test's backend reads the stepped date from its own thread.
std::atomic<double> steppedSeconds = 0;

std::function<void()> stepListener;

void Stepped() {
    if (stepListener) {
        stepListener();
    }
}

} // namespace

double Clock::Realtime() {
    return IsStepped() ? steppedSeconds.load()
                       : std::chrono::duration<double>(steady_clock::now() - state.Started).count();
}

double Clock::Time() {
    return state.Time;
}

float Clock::DeltaTime() {
    return static_cast<float>(state.DeltaTime);
}

std::int64_t Clock::FrameCount() {
    return state.FrameCount;
}

system_clock::time_point Clock::DeviceUtc() {
    if (!IsStepped()) {
        return system_clock::now();
    }
    return *state.SteppedFrom +
           std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(steppedSeconds.load()));
}

void Clock::UseStepped(system_clock::time_point deviceUtc) {
    state = {.SteppedFrom = deviceUtc};
    steppedSeconds = 0;
    Stepped();
}

bool Clock::IsStepped() {
    return state.SteppedFrom.has_value();
}

void Clock::Advance(double seconds) {
    steppedSeconds += seconds;
    Stepped();
}

void Clock::OnStep(std::function<void()> listener) {
    stepListener = std::move(listener);
}

void phases::BeginClockFrame() {
    const double now = Clock::Realtime();
    state.DeltaTime = std::min(now - std::exchange(state.FrameBegan, now), LongestFrame);
    state.Time += state.DeltaTime;
    ++state.FrameCount;
}

} // namespace glimmer
