/*
 * Turns a body's size and the bytes received into deadlines at the least rate; without a rate,
 * only the request's own end counts.
 */
#include "backend/http/BodyPace.h"

#include <algorithm>

namespace glimmer::backend {

void BodyPace::Begin(std::chrono::nanoseconds now, std::int64_t size) {
    _began = now;
    _size = size;
    _received = 0;
}

std::chrono::nanoseconds BodyPace::Ends(std::chrono::nanoseconds requestEnds) const {
    if (_rate <= 0) {
        return requestEnds;
    }
    return std::max(requestEnds, _began + AtTheLeastRate(_size));
}

std::chrono::nanoseconds BodyPace::Deadline(std::chrono::nanoseconds requestEnds) const {
    const std::chrono::nanoseconds ends = Ends(requestEnds);
    if (_rate <= 0) {
        return ends;
    }
    // At 1000 bytes a second with 5 s of grace, 3000 bytes received put this 8 s after the
    // beginning, unless `ends` is sooner.
    return std::min(ends, _began + _grace + AtTheLeastRate(_received));
}

bool BodyPace::IsBehind(std::chrono::nanoseconds now) const {
    if (_rate <= 0) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(now - _began).count();
    return double(_received) < seconds * double(_rate);
}

} // namespace glimmer::backend
