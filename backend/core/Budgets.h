#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// What each key, such as a player or a network address, may still do now: up to `burst` at once, refilled at
/// `perSecond`, on the real clock. A key whose allowance has filled up again is forgotten, as it is as good as new, so
/// only the keys that have been busy lately take memory.
template <typename Key>
class Allowances {
public:
    using Clock = std::chrono::steady_clock;

    Allowances(int burst, double perSecond) : _burst(burst), _perSecond(perSecond) {}

    /// Takes one from the key's allowance; false, taking nothing, when it is used up.
    bool Take(const Key& key, Clock::time_point now = Clock::now()) {
        ForgetFull(now);
        const auto [found, isNew] = _allowances.try_emplace(key, Allowance{double(_burst), now});
        Allowance& allowance = found->second;
        allowance.left = Refilled(allowance, now);
        allowance.counted = now;
        if (allowance.left < 1) {
            return false;
        }
        allowance.left -= 1;
        return true;
    }

    std::size_t Keys() const { return _allowances.size(); }

private:
    struct Allowance {
        double left = 0;
        Clock::time_point counted;
    };

    double Refilled(const Allowance& allowance, Clock::time_point now) const {
        const double seconds = std::chrono::duration<double>(now - allowance.counted).count();
        return std::min<double>(_burst, allowance.left + seconds * _perSecond);
    }

    /// At most once a second, as each key takes some seconds to fill up again.
    void ForgetFull(Clock::time_point now) {
        if (now - _forgotten < std::chrono::seconds(1)) {
            return;
        }
        _forgotten = now;
        std::erase_if(_allowances, [&](const auto& entry) { return Refilled(entry.second, now) >= _burst; });
    }

    int _burst;
    double _perSecond;
    std::map<Key, Allowance> _allowances;
    Clock::time_point _forgotten;
};

/// Logs what the backend turns away under a flood as counts: each kind at most once a second, with the address of
/// the latest and how many there were since the last line, so that an attack cannot fill the log.
class RefusalLog {
public:
    /// `what` says what was done, as in "turned a connection away"; `context` is added to the line.
    void Note(std::string_view what, const std::string& address, std::string_view context = {});

private:
    struct Count {
        int times = 0;
        std::chrono::steady_clock::time_point logged;
    };
    std::map<std::string, Count, std::less<>> _counts;
};

} // namespace glimmer::backend
