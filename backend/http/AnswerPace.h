#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace glimmer::backend {

/// How fast a client takes the answers written to it, as its system acknowledges them: from when they began to be
/// written, it has a grace time and then must keep the least rate, and one that has taken none of them for a second is
/// behind whatever the rate. It is told the time and what the system holds unacknowledged, and does no I/O.
class AnswerPace {
public:
    /// The least rate, in bytes a second (none when not above 0), and the grace time before it counts.
    AnswerPace(std::int64_t bytesPerSecond, std::chrono::seconds grace) : _rate(bytesPerSecond), _grace(grace) {}

    /// Begins to time what is written from here on, unless it has begun.
    void Begin(std::chrono::nanoseconds now);
    /// Times nothing more until it begins again: the client has taken all, or the connection is no longer timed.
    void End() { _deadline.reset(); }
    bool IsTiming() const { return _deadline.has_value(); }
    /// The system has taken this many bytes more of what was written.
    void Took(std::int64_t bytes) { _taken += bytes; }
    /// Counts what the client's system has acknowledged, the system holding `unacknowledged` of what it took, and
    /// moves the time by which the client must have taken it on at the least rate; ends the timing when there is none.
    void Move(std::int64_t unacknowledged, std::chrono::nanoseconds now);
    /// When the client must have taken what it has, if it is timed.
    std::optional<std::chrono::nanoseconds> Deadline() const { return _deadline; }
    /// Whether the client has so far taken what was written more slowly than the least rate, or none of it for a
    /// while; false when it is not timed.
    bool IsBehind(std::int64_t unacknowledged, std::chrono::nanoseconds now) const;

private:
    void Count(std::int64_t unacknowledged, std::chrono::nanoseconds now) const;

    const std::int64_t _rate;
    const std::chrono::seconds _grace;
    std::chrono::nanoseconds _began{};
    std::int64_t _taken = 0;
    /// What the client's system has acknowledged since the timing began, and when it last acknowledged some.
    mutable std::int64_t _acknowledged = 0;
    mutable std::chrono::nanoseconds _lastTaken{};
    std::optional<std::chrono::nanoseconds> _deadline;
};

} // namespace glimmer::backend
