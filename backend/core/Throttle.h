#pragma once

#include "backend/core/Database.h"
#include "backend/core/Refusal.h"
#include "backend/core/Settings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::backend {

/// The network that an address belongs to, as one flood tends to come from: its /24 for IPv4, its /64 for IPv6.
std::string NetworkOf(std::string_view address);

class Throttles;
struct Call;

/// What a throttle does with the keys whose window is still open once it holds as many as it may.
enum class KeyRoom {
    /// It holds a bounded number of keys, shared out among networks, and forgets some of them to make room.
    Shared,
    /// It forgets a key only once its window has closed, for keys whose number the store bounds otherwise, such as the
    /// addresses of accounts.
    Kept,
};

/// Counts what each key has done lately, under one `Rate`, in the store, so that a restart forgets nothing. A shared
/// throttle holds a bounded number of keys, and each key is held for the network that last counted it (or, in a chat
/// frame, for the player). When full, it forgets those whose window has closed, the oldest first. Past that, a
/// network that holds the most keys makes room only among its own, forgetting the one that has been quiet longest of
/// those that may act now; any other forgets that of the network that holds the most, or else anyone's, and failing
/// that the key of the network that holds the most that may act soonest. So a flood that fills the table with keys
/// that must wait shuts out only itself, but a second network that floods makes it forget the keys of the first that
/// must still wait: what must never be forgotten while its window is open, such as an account's lock, is counted in
/// a kept throttle.
class Throttle {
public:
    Throttle(Throttles& owner, std::string purpose, Rate rate, KeyRoom room)
        : _owner(owner), _purpose(std::move(purpose)), _rate(rate), _room(room) {}

    /// Seconds until the key may act again; 0 when it may now.
    std::int64_t WaitSeconds(const std::string& key, std::int64_t now) const;
    /// The times that the key has been counted in its open window.
    int Count(const std::string& key, std::int64_t now) const;
    /// Refuses with the code while the key must wait, or when it is new and finds no room, and otherwise counts this
    /// time of the caller with the request's other changes, so that a request that is undone counts nothing.
    void Take(const std::string& key, const Call& call, ErrorCode code, const char* reason);
    /// As `Take`, but the count stays also when the request is then refused or undone, as a failed attempt's must.
    void TakeForGood(const std::string& key, const Call& call, ErrorCode code, const char* reason);
    /// Starts the key afresh, as after a success that ends a row of failures.
    void Forgive(const std::string& key);

private:
    friend class Throttles;

    struct Record {
        int count = 0;
        std::int64_t first = 0;
        std::int64_t last = 0;
        /// Whose share of the table the key takes.
        std::string holder;
    };

    std::optional<Record> Find(const std::string& key) const;
    /// When the window closes and the key starts afresh.
    std::int64_t ClosesOn(const Record& record) const;
    /// When the key may act again.
    std::int64_t FreeOn(const Record& record) const;
    /// Counts one more time and stores the record; refuses with the code when a new key finds no room.
    Record Counted(const std::string& key, const Call& call, ErrorCode code, const char* reason);
    void Store(const std::string& key, const Record& record);
    /// Makes room for one more key of the holder; false when there is none for it.
    bool MakeRoom(std::int64_t now, const std::string& holder);

    Throttles& _owner;
    std::string _purpose;
    Rate _rate;
    KeyRoom _room;
};

/// The throttles of the running backend, one for each purpose, such as "sign-in by address", in one table of the
/// store, each shared one holding at most `maxKeys` keys.
class Throttles {
public:
    Throttles(Database& db, std::int64_t maxKeys);

    /// The purpose's throttle; the rate and the room given first are those that hold.
    Throttle& For(const std::string& purpose, const Rate& rate, KeyRoom room = KeyRoom::Shared) {
        return _throttles.try_emplace(purpose, *this, purpose, rate, room).first->second;
    }

    /// Stores again, in a transaction of its own, what `TakeForGood` counted in the one that was just rolled back.
    void KeepAfterRollBack() noexcept;
    /// Called once the request's transaction is committed, with all that it counted.
    void Committed() { _kept.clear(); }

private:
    friend class Throttle;

    struct Kept {
        Throttle* throttle;
        std::string key;
        Throttle::Record record;
    };

    Database& _db;
    const std::int64_t _maxKeys;
    std::map<std::string, Throttle> _throttles;
    std::vector<Kept> _kept;
};

} // namespace glimmer::backend
