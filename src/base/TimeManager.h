#pragma once

#include "common/DateTime.h"
#include "engine/core/Object.h"

#include <string_view>

namespace glimmer {

/// The clock as the service clients see it: the server's time, never shifted by the developer offset.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual DateTime GetGameTime() const = 0;
};

/// Keeps the game's clock: the server's time at start-up plus the real time that has passed since.
class TimeManager final : public Object, public ITimeProvider {
public:
    TimeManager();

    /// Anchors the clock at the server's time, a decimal count of nanoseconds since 1970. Other text throws.
    void Synchronize(std::string_view timeInNanoSeconds);

    /// Advances the readings, which stand still between calls.
    void Update();

    DateTime GameTime() const { return _gameTime + _timeOffset; }
    DateTime LocalTime() const { return _localTime + _timeOffset; }
    DateTime GetGameTime() const override { return _gameTime; }
    bool HasBeenSynchronized() const { return _hasBeenSynchronized; }

    // The developer tools shift the game's time by whole seconds. The shift is kept in the device's preferences.
    void LoadTimeOffset();
    TimeSpan GetTimeOffset();
    void SetTimeOffset(TimeSpan offset);
    void ResetTimeOffset();

private:
    void SetGameTime(DateTime time);

    DateTime _syncTime;
    DateTime _gameTime;
    DateTime _localTime;
    bool _hasBeenSynchronized = false;
    /// Seconds since the device started, in full precision: a game left open for weeks still counts milliseconds.
    double _synchronizedTime = 0;
    TimeSpan _timeOffset;
};

} // namespace glimmer
