#pragma once

#include "backend/core/Refusal.h"
#include "backend/core/Settings.h"

#include <cstdint>
#include <map>
#include <string>

namespace glimmer::backend {

/// Counts what each key has done lately, under one `Rate`. It is kept in memory, so a restart forgets it, and it
/// holds a bounded number of keys: when full, it forgets the one that has been quiet longest.
class Throttle {
public:
    static constexpr std::size_t MaxKeys = 10'000;

    explicit Throttle(Rate rate) : _rate(rate) {}

    /// Seconds until the key may act again; 0 when it may now.
    std::int64_t WaitSeconds(const std::string& key, std::int64_t now) const;
    /// Refuses with the code while the key must wait, and otherwise counts this time.
    void Take(const std::string& key, std::int64_t now, ErrorCode code, const char* reason);
    /// Starts the key afresh, as after a success that ends a row of failures.
    void Forgive(const std::string& key) { _keys.erase(key); }

private:
    struct Record {
        int count = 0;
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    bool IsClosed(const Record& record, std::int64_t now) const;
    void MakeRoom();

    Rate _rate;
    std::map<std::string, Record> _keys;
};

/// The throttles of the running backend, one for each purpose, such as "sign-in by address".
class Throttles {
public:
    /// The purpose's throttle; the rate given first is the one that holds.
    Throttle& For(const std::string& purpose, const Rate& rate) {
        return _throttles.try_emplace(purpose, rate).first->second;
    }

private:
    std::map<std::string, Throttle> _throttles;
};

} // namespace glimmer::backend
