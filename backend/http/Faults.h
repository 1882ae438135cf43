#pragma once

#include "backend/LocalBackend.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::backend {

/// The mishaps that a test has ordered, and a record of the latest requests and of how many were answered. All outlast
/// a restart.
class Faults {
public:
    void Inject(std::string pattern, Fault fault, int times) { _rules.push_back({std::move(pattern), fault, times}); }
    void Clear() { _rules.clear(); }
    /// How long each request takes on its way there and back, in real time.
    void SetLatency(std::chrono::milliseconds latency) { _latency = latency; }
    std::chrono::milliseconds Latency() const { return _latency; }

    /// Notes the arrival of a request and tells what is to go wrong with it.
    std::optional<Fault> OnRequest(const std::string& target);
    int RequestCount(const std::string& pattern) const;
    /// Notes that a request has been answered, whether or not its caller is still there to read it.
    void OnAnswer() { ++_answers; }
    /// How many requests have come and how many have been answered, since the start. Chat sockets count as requests.
    std::uint64_t RequestsSeen() const { return _requests; }
    std::uint64_t AnswersGiven() const { return _answers; }

private:
    struct Rule {
        std::string pattern;
        Fault fault;
        int timesLeft;
    };

    std::vector<Rule> _rules;
    std::deque<std::string> _recentTargets;
    std::chrono::milliseconds _latency{0};
    std::uint64_t _requests = 0;
    std::uint64_t _answers = 0;
};

} // namespace glimmer::backend
