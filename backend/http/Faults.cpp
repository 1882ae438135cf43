/*
 * Matches each arriving target against the ordered rules, and remembers the latest targets for
 * later counting.
 */
#include "backend/http/Faults.h"

#include <algorithm>

namespace glimmer::backend {
namespace {

constexpr std::size_t RecordedRequests = 4096;
constexpr std::size_t RecordedBytes = 256;

bool Contains(const std::string& target, const std::string& pattern) {
    return target.find(pattern) != std::string::npos;
}

} // namespace

std::optional<Fault> Faults::OnRequest(const std::string& target) {
    ++_requests;
    _recentTargets.push_back(target.substr(0, RecordedBytes));
    if (_recentTargets.size() > RecordedRequests) {
        _recentTargets.pop_front();
    }

    // The earliest injected rule that matches and has times left wins and spends one; a spent rule
    // stays listed but is passed over.
    for (Rule& rule : _rules) {
        if (rule.timesLeft > 0 && Contains(target, rule.pattern)) {
            --rule.timesLeft;
            return rule.fault;
        }
    }
    return std::nullopt;
}

// Searches only the last 4096 targets, each by its first 256 bytes, so older arrivals no longer
// count.
int Faults::RequestCount(const std::string& pattern) const {
    return static_cast<int>(
        std::ranges::count_if(_recentTargets, [&](const std::string& target) { return Contains(target, pattern); }));
}

} // namespace glimmer::backend
