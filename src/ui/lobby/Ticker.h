#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Waits.h"

namespace glimmer {

/// Paces work that `Update` need not do in every frame, such as redrawing a countdown.
class Ticker {
public:
    explicit Ticker(Seconds interval) : _interval(interval) {}

    /// True the first time, and then whenever more than the interval has passed since it last was.
    bool Tick() {
        const Seconds now(Clock::Realtime());
        if (_lastTick && now - *_lastTick <= _interval) {
            return false;
        }
        _lastTick = now;
        return true;
    }

private:
    Seconds _interval;
    std::optional<Seconds> _lastTick;
};

} // namespace glimmer
