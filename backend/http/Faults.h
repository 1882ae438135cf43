#pragma once

#include "backend/LocalBackend.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::backend {

/// The mishaps that a test has ordered, and a record of the latest requests. Both outlast a restart.
class Faults {
public:
    void Inject(std::string pattern, Fault fault, int times) { _rules.push_back({std::move(pattern), fault, times}); }
    void Clear() { _rules.clear(); }

    /// Notes the arrival of a request and tells what is to go wrong with it.
    std::optional<Fault> OnRequest(const std::string& target);
    int RequestCount(const std::string& pattern) const;

private:
    struct Rule {
        std::string pattern;
        Fault fault;
        int timesLeft;
    };

    std::vector<Rule> _rules;
    std::deque<std::string> _recentTargets;
};

} // namespace glimmer::backend
