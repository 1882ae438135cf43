#pragma once

#include "backend/core/Database.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace glimmer::backend {

/// Creates the table in which the allowances outlast a restart.
void CreateAllowanceTables(Database& db);

/// What each key, such as a player or a network address, may still do now: up to `burst` at once, refilled at
/// `perSecond`, on the real clock. A key whose allowance has filled up again is forgotten, as it is as good as new, so
/// only the keys that have been busy lately take memory. What the keys have left is kept in the store under a purpose,
/// those changed since it was last kept each time, so that a restart gives nobody a new allowance.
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
        _changed.insert(key);
        return true;
    }

    std::size_t Keys() const { return _allowances.size(); }
    /// Whether some key has changed since the store last kept them.
    bool HasChanged() const { return !_changed.empty(); }
    /// What `Store` wrote has been committed.
    void Kept() { _changed.clear(); }

    /// Takes what the store kept of the purpose's keys. The store holds when each was counted by the wall clock, which
    /// outlasts a restart as the real one does not; a time to come, as after the wall clock was set back, counts as
    /// now.
    void Load(Database& db, const std::string& purpose, Clock::time_point now = Clock::now(),
              std::chrono::system_clock::time_point wallNow = std::chrono::system_clock::now()) {
        const std::int64_t wallMs = MillisecondsOf(wallNow);
        for (const Row& row :
             db.Query("SELECT key, left_millionths, counted_ms FROM allowances WHERE purpose = ?", {purpose})) {
            const auto since = std::chrono::milliseconds(std::max<std::int64_t>(0, wallMs - row.Integer(2)));
            Allowance allowance{double(row.Integer(1)) / Millionths,
                                now - std::chrono::duration_cast<Clock::duration>(since)};
            const Key key = KeyOf(row.Text(0));
            if (Refilled(allowance, now) < _burst) {
                _allowances.insert_or_assign(key, allowance);
            } else {
                _changed.insert(key); // As good as new: the store forgets it at the next `Store`.
            }
        }
    }

    /// Writes to the store what the keys changed since they were last kept have left, and forgets those that have
    /// filled up; `Kept` once the transaction is committed.
    void Store(Database& db, const std::string& purpose, Clock::time_point now = Clock::now(),
               std::chrono::system_clock::time_point wallNow = std::chrono::system_clock::now()) {
        const std::int64_t wallMs = MillisecondsOf(wallNow);
        for (const Key& key : _changed) {
            const std::string text = TextOf(key);
            const auto found = _allowances.find(key);
            if (found == _allowances.end()) {
                db.Execute("DELETE FROM allowances WHERE purpose = ? AND key = ?", {purpose, text});
                continue;
            }
            const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - found->second.counted);
            db.Execute("REPLACE INTO allowances VALUES (?, ?, ?, ?)",
                       {purpose, text, std::llround(found->second.left * Millionths), wallMs - since.count()});
        }
    }

private:
    struct Allowance {
        double left = 0;
        Clock::time_point counted;
    };

    static constexpr double Millionths = 1e6;

    static std::int64_t MillisecondsOf(std::chrono::system_clock::time_point time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }
    static std::string TextOf(const Key& key) {
        if constexpr (std::is_integral_v<Key>) {
            return std::to_string(key);
        } else {
            return key;
        }
    }
    static Key KeyOf(const std::string& text) {
        if constexpr (std::is_integral_v<Key>) {
            return static_cast<Key>(std::stoll(text));
        } else {
            return text;
        }
    }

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
        std::erase_if(_allowances, [&](const auto& entry) {
            if (Refilled(entry.second, now) < _burst) {
                return false;
            }
            _changed.insert(entry.first);
            return true;
        });
    }

    int _burst;
    double _perSecond;
    std::map<Key, Allowance> _allowances;
    /// The keys taken from or forgotten since the store last kept them.
    std::set<Key> _changed;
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
