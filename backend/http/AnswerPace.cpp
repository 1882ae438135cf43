#include "backend/http/AnswerPace.h"

#include <algorithm>
#include <ratio>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// A client that has taken none of its answer for this long is behind, whatever the rate: it gives way first.
constexpr auto StalledTime = 1s;

} // namespace

void AnswerPace::Begin(std::chrono::nanoseconds now) {
    if (_deadline) {
        return;
    }
    // The client has the time that the answers written from here on need at the least rate.
    _began = _lastTaken = now;
    _taken = 0;
    _acknowledged = 0;
    _deadline = _began + _grace;
}

void AnswerPace::Count(std::int64_t unacknowledged, std::chrono::nanoseconds now) const {
    // What the system holds of earlier answers counts against the first bytes of these.
    const std::int64_t acknowledged = std::max<std::int64_t>(_taken - unacknowledged, 0);
    if (acknowledged > _acknowledged) {
        _acknowledged = acknowledged;
        _lastTaken = now;
    }
}

void AnswerPace::Move(std::int64_t unacknowledged, std::chrono::nanoseconds now) {
    if (!_deadline || _rate <= 0) {
        _deadline.reset();
        return;
    }
    // What the system has taken but the client's has not acknowledged is not read: a system's buffers hold far more
    // than the least rate brings in a second.
    Count(unacknowledged, now);
    _deadline = _began + _grace + std::chrono::nanoseconds(_acknowledged * std::nano::den / _rate);
}

bool AnswerPace::IsBehind(std::int64_t unacknowledged, std::chrono::nanoseconds now) const {
    if (!_deadline) {
        return false;
    }
    Count(unacknowledged, now);
    const double seconds = std::chrono::duration<double>(now - _began).count();
    return now - _lastTaken >= StalledTime || double(_acknowledged) < seconds * double(_rate);
}

} // namespace glimmer::backend
