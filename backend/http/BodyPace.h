#pragma once

#include <chrono>
#include <cstdint>

namespace glimmer::backend {

/// How fast a request's body comes: after a grace time, at the least rate at least, from when it began, and whole by
/// the request's own end or, if that is later, by the time that its size needs at the least rate. It is told the time,
/// and does no I/O.
class BodyPace {
public:
    /// The least rate, in bytes a second (none when not above 0), and the grace time before it counts.
    BodyPace(std::int64_t bytesPerSecond, std::chrono::seconds grace) : _rate(bytesPerSecond), _grace(grace) {}

    /// A body of `size` bytes begins to come, or begins anew with none of it come, as when its client was told to send.
    void Begin(std::chrono::nanoseconds now, std::int64_t size);
    void Came(std::int64_t bytes) { _received += bytes; }
    std::int64_t Received() const { return _received; }
    /// When the body must be whole, the request's own time ending at `requestEnds`.
    std::chrono::nanoseconds Ends(std::chrono::nanoseconds requestEnds) const;
    /// When more of it must have come: by its end, and sooner while what has come keeps no more than the least rate.
    std::chrono::nanoseconds Deadline(std::chrono::nanoseconds requestEnds) const;
    /// Whether it has so far come more slowly than the least rate.
    bool IsBehind(std::chrono::nanoseconds now) const;

private:
    std::chrono::nanoseconds AtTheLeastRate(std::int64_t bytes) const {
        return std::chrono::nanoseconds(bytes * std::nano::den / _rate);
    }

    const std::int64_t _rate;
    const std::chrono::seconds _grace;
    std::chrono::nanoseconds _began{};
    std::int64_t _size = 0;
    std::int64_t _received = 0;
};

} // namespace glimmer::backend
