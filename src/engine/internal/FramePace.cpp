#include "engine/internal/FramePace.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/internal/Phases.h"
#include "engine/internal/QtInternals.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace glimmer {
namespace {

// A wait due a hair after a slot is met at that slot, as sums of frame times fall a hair short.
constexpr double Tolerance = 1e-6;

struct Pace {
    int QuietFrames = 0;
    bool Woken = false;
    /// The QML animations' current pause, as first seen: its length, and when it ends in `Clock::Time`.
    std::optional<int> PauseMilliseconds;
    double PauseEnds = 0;
};

Pace pace;
void (*onWake)() = nullptr;

/// Seconds of animation time until the QML animations next move, if they are all pausing.
std::optional<double> TimeToPauseEnd(const QmlAnimations& animations) {
    if (animations.PauseMilliseconds != pace.PauseMilliseconds) {
        // Qt tells a pause's length when it begins to be all that runs, which is during this frame's animation step.
        pace.PauseMilliseconds = animations.PauseMilliseconds;
        pace.PauseEnds = Clock::Time() + animations.PauseMilliseconds.value_or(0) / 1000.0;
    }
    const double left = pace.PauseEnds - Clock::Time();
    // A pause that should have ended, and still runs, is a new one of the same length: its end is not known.
    return pace.PauseMilliseconds && left > 0 ? std::optional(left) : std::nullopt;
}

bool IsMoving(const QmlAnimations& animations) {
    return std::exchange(pace.Woken, false) || !animations.Still || phases::AnyTweenRunning() ||
           Input::IsPointerDown() || (Stage::Exists() && HasChangesToDraw(Stage::Window()));
}

} // namespace

int FramePace::SlotsToNextFrame(double slotSeconds) {
    const QmlAnimations animations = ReadQmlAnimations();
    const std::optional<double> pauseLeft = TimeToPauseEnd(animations);
    if (IsMoving(animations)) {
        pace.QuietFrames = 0;
        return 1;
    }
    if (++pace.QuietFrames < QuietFramesBeforeRest) {
        return 1;
    }
    if (pace.QuietFrames == QuietFramesBeforeRest) {
        RunGuarded([] { Application::CameToRest.Raise(); });
    }
    double rest = RestSlots * slotSeconds;
    if (const std::optional<double> due = phases::NextDelayDue()) {
        rest = std::min(rest, *due - Clock::Realtime());
    }
    if (pauseLeft) {
        // Its length may be told before the frame's step has reached into it: woken a slot early, the loop meets the
        // pause's end at its own slot.
        rest = std::min(rest, *pauseLeft - slotSeconds);
    }
    return std::clamp(static_cast<int>(std::ceil(rest / slotSeconds - Tolerance)), 1, RestSlots);
}

void FramePace::Wake() {
    pace.Woken = true;
    if (onWake) {
        onWake();
    }
}

void FramePace::OnWake(void (*wake)()) {
    onWake = wake;
}

void FramePace::Reset() {
    pace = {};
}

} // namespace glimmer
