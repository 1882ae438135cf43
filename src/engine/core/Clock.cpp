#include "engine/core/Clock.h"

#include "engine/internal/Phases.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include <time.h>

namespace glimmer {
namespace {

using std::chrono::system_clock;

/// The machine's time since it started, the time that it slept included: the game's clock, which counts from the
/// server's time with it, keeps in step with the server when the device wakes, where the monotonic clock would have
/// fallen behind by every sleep.
struct BootClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<BootClock>;

    static time_point now() {
        timespec reading{};
        clock_gettime(CLOCK_BOOTTIME, &reading);
        return time_point(std::chrono::seconds(reading.tv_sec) + std::chrono::nanoseconds(reading.tv_nsec));
    }
};

constexpr double LongestFrame = 1.0 / 3;

struct State {
    BootClock::time_point Started = BootClock::now();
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
                       : std::chrono::duration<double>(BootClock::now() - state.Started).count();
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
