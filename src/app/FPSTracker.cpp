/*
 * Divides the frames since the last refresh by the real seconds between, and folds each rate into
 * a running minute. When the minute closes, its figures move to the public fields, which the
 * report then reads.
 */
#include "app/FPSTracker.h"

#include "base/analytics/Stats.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FPSTracker"};

constexpr double RefreshSeconds = 0.25;
constexpr double OneMinute = 60;

} // namespace

void FPSTracker::Init() {
    _hasInit = true;
    _lastRefreshTime = Clock::Realtime();
    _lastRefreshFrame = Clock::FrameCount();
    _minute = {.Start = _lastRefreshTime};
}

void FPSTracker::Update() {
    if (!_hasInit) {
        Init();
    }
    const double now = Clock::Realtime();
    if (now - _lastRefreshTime <= RefreshSeconds) {
        return;
    }
    // For example, 15 frames in 0.3 seconds give 50. The time is above RefreshSeconds here, so it
    // is never zero.
    const auto fps =
        static_cast<float>(static_cast<double>(Clock::FrameCount() - _lastRefreshFrame) / (now - _lastRefreshTime));
    _lastRefreshTime = now;
    _lastRefreshFrame = Clock::FrameCount();
    _minute.Sum += fps;
    ++_minute.Samples;
    _minute.Minimum = std::min(_minute.Minimum, fps);

    // The sample was added just before, so the average never divides by zero samples.
    if (now - _minute.Start > OneMinute) {
        MinuteFPSAverage = _minute.Sum / static_cast<float>(_minute.Samples);
        MinuteFPSMin = _minute.Minimum;
        // A whole new Minute also puts Minimum back to the largest float, so that the next sample
        // replaces it.
        _minute = {.Start = now};
        Report();
    }
}

void FPSTracker::Report() const {
    Log.Info("FPS Report. Average: {} Min: {}", MinuteFPSAverage.value(), MinuteFPSMin.value());
    Stats::Count(StatsAction::fps, {{StatsProp::average, static_cast<int>(*MinuteFPSAverage)},
                                    {StatsProp::min, static_cast<int>(*MinuteFPSMin)}});
}

} // namespace glimmer
