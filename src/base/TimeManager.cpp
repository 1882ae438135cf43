/*
 * Reckons the game's clock from an anchor: a start time and the real-time reading taken with it.
 * Until Synchronize supplies the server's time, Update follows the device's clock instead. The
 * offset is kept apart from the readings and added only when GameTime or LocalTime is asked.
 */
#include "base/TimeManager.h"

#include "base/ServiceLocator.h"
#include "common/ExactMath.h"
#include "common/Parse.h"
#include "engine/core/Clock.h"
#include "engine/core/Preferences.h"
#include "events/ViewEventBus.h"

namespace glimmer {
namespace {

constexpr std::string_view TimeOffsetSecondsKey = "TimeOffsetSeconds";

double RealtimeSinceStartup() {
    return Clock::Realtime();
}

} // namespace

TimeManager::TimeManager() : _syncTime(DateTime::UtcNow()), _synchronizedTime(RealtimeSinceStartup()) {
    SetGameTime(_syncTime);
}

void TimeManager::Synchronize(std::string_view timeInNanoSeconds) {
    // Text that does not parse throws here, before any member changes.
    _syncTime = DateTime::UnixEpoch() + std::chrono::nanoseconds(ParseLong(timeInNanoSeconds));
    _hasBeenSynchronized = true;
    _synchronizedTime = RealtimeSinceStartup();
    SetGameTime(_syncTime);
    LoadTimeOffset();
}

void TimeManager::Update() {
    const double elapsedMilliseconds = (RealtimeSinceStartup() - _synchronizedTime) * 1000.0;
    SetGameTime(_hasBeenSynchronized ? _syncTime.AddMilliseconds(elapsedMilliseconds) : DateTime::UtcNow());
}

void TimeManager::LoadTimeOffset() {
    _timeOffset = std::chrono::seconds(Preferences::GetInt(TimeOffsetSecondsKey));
}

TimeSpan TimeManager::GetTimeOffset() {
    LoadTimeOffset();
    return _timeOffset;
}

void TimeManager::SetTimeOffset(TimeSpan offset) {
    // A fraction of a second is cut off, and reloading gives the memory the same value as the
    // store. Listeners are told only after that.
    Preferences::SetInt(TimeOffsetSecondsKey, TruncateToInt(offset.TotalSeconds()));
    LoadTimeOffset();
    ServiceLocator::ViewEvents->Raise(game::TimeOffsetViewEvent());
}

void TimeManager::ResetTimeOffset() {
    SetTimeOffset(TimeSpan::Zero());
}

void TimeManager::SetGameTime(DateTime time) {
    _gameTime = time;
    _localTime = time.ToLocalTime();
}

} // namespace glimmer
