/*
 * Counts attempts by purpose and key in one table and refuses keys that must wait. `Take` and
 * `TakeForGood` check the wait first, then `Counted` makes room for a new key or restarts a closed
 * window, and `Store` writes the count with the times derived from it. These writes belong to the
 * caller's transaction. What `TakeForGood` counts is also remembered in `_kept`, which
 * `KeepAfterRollBack` stores again after a rollback and `Committed` drops after a commit.
 */
#include "backend/core/Throttle.h"

#include "backend/core/Call.h"

#include <QHostAddress>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace glimmer::backend {
namespace {

// Bounds the shift in `FreeOn`, as a key's count can go on growing while its window stays open.
constexpr int MaxDoublings = 30;
/// The keys whose window has closed that each new key sheds, so that the table forgets them as fast as it learns.
constexpr std::int64_t ClosedShedPerNewKey = 2;
constexpr quint32 Ipv4NetworkMask = 0xFFFF'FF00;
constexpr std::size_t Ipv6NetworkBytes = 8;

/// Whose share of a throttle's keys the caller's count takes: their network's, or in a chat frame, which has no
/// address, their own.
std::string HolderOf(const Call& call) {
    // Player 7 becomes "player 7", a form that no /24 or /64 name takes.
    return call.peer.empty() ? "player " + std::to_string(call.player) : NetworkOf(call.peer);
}

} // namespace

std::string NetworkOf(std::string_view address) {
    const QHostAddress parsed(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
    bool isIpv4 = false;
    // IPv4 is tried first because this also accepts an IPv4 address mapped into IPv6. Such
    // addresses differ only in their last four bytes, so the IPv6 branch would put them all into
    // one network.
    const quint32 ipv4 = parsed.toIPv4Address(&isIpv4);
    if (isIpv4) {
        return QHostAddress(ipv4 & Ipv4NetworkMask).toString().toStdString() + "/24";
    }
    if (parsed.protocol() == QAbstractSocket::IPv6Protocol) {
        Q_IPV6ADDR bytes = parsed.toIPv6Address();
        // Clears the last 8 of the 16 bytes, so that addresses of one /64 give the same text.
        std::fill(std::begin(bytes.c) + Ipv6NetworkBytes, std::end(bytes.c), 0);
        return QHostAddress(bytes).toString().toStdString() + "/64";
    }
    // Whatever else a peer is, such as a local socket, it is a network of its own.
    return std::string(address);
}

Throttles::Throttles(Database& db, std::int64_t maxKeys) : _db(db), _maxKeys(maxKeys) {
    _db.Script(R"(
        CREATE TABLE IF NOT EXISTS throttles (
            purpose TEXT NOT NULL, key TEXT NOT NULL, count INTEGER NOT NULL, first INTEGER NOT NULL,
            last INTEGER NOT NULL, closes_on INTEGER NOT NULL, free_on INTEGER NOT NULL,
            PRIMARY KEY (purpose, key)) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS throttles_by_closing ON throttles (purpose, closes_on);
        CREATE INDEX IF NOT EXISTS throttles_by_quiet ON throttles (purpose, last);
    )");
    // A store from before keys were held for a network holds all its keys for one that is none.
    if (!_db.Find("SELECT 1 FROM pragma_table_info('throttles') WHERE name = 'holder'")) {
        // `CREATE TABLE IF NOT EXISTS` leaves an older table as it is. A new table gets the column
        // here too, since the statement above does not name it.
        _db.Script("ALTER TABLE throttles ADD COLUMN holder TEXT NOT NULL DEFAULT ''");
    }
    // These come after the column is added, because the first index names it.
    _db.Script(R"(
        CREATE INDEX IF NOT EXISTS throttles_by_holder ON throttles (purpose, holder, free_on);
        CREATE INDEX IF NOT EXISTS throttles_by_freedom ON throttles (purpose, free_on);
    )");
}

void Throttles::KeepAfterRollBack() noexcept {
    if (_kept.empty()) {
        return;
    }
    try {
        // SQLite does not nest transactions, so the failed one must have been rolled back before
        // this begins.
        _db.Script("BEGIN IMMEDIATE");
        for (const Kept& kept : _kept) {
            // The rollback also undid the room made for a new key, so it is made again, and the
            // count is dropped if there is none. Each record holds the whole count, not an
            // increment: if one request left records of 3 and 4 for a key, storing them in order
            // ends at 4.
            if (kept.throttle->Find(kept.key) || kept.throttle->MakeRoom(kept.record.last, kept.record.holder)) {
                kept.throttle->Store(kept.key, kept.record);
            }
        }
        _db.Script("COMMIT");
    } catch (const std::exception& error) {
        _db.RollBack();
        spdlog::error("The backend could not keep what a refused request counted: {}", error.what());
    }
    _kept.clear();
}

// Gives the record even when its window has closed; the callers judge that by `ClosesOn`.
std::optional<Throttle::Record> Throttle::Find(const std::string& key) const {
    const auto row = _owner._db.Find("SELECT count, first, last, holder FROM throttles WHERE purpose = ? AND key = ?",
                                     {_purpose, key});
    if (!row) {
        return std::nullopt;
    }
    return Record{static_cast<int>(row->Integer(0)), row->Integer(1), row->Integer(2), row->Text(3)};
}

std::int64_t Throttle::ClosesOn(const Record& record) const {
    // With a back-off the window runs from the latest count, without one from the first. For a
    // window of 60, a first count at 100 and a last at 130, it closes at 190 or at 160.
    return (_rate.BackOffSeconds > 0 ? record.last : record.first) + _rate.WindowSeconds;
}

// The count includes the latest attempt. With `Free` 3 and a back-off of 2 seconds, a count of 2
// brings no wait, 3 brings 2 seconds after `last`, and 5 brings 2 << 2 = 8.
std::int64_t Throttle::FreeOn(const Record& record) const {
    if (record.count < _rate.Free) {
        return 0;
    }
    if (_rate.BackOffSeconds <= 0) {
        return ClosesOn(record);
    }
    const int doublings = std::min(record.count - _rate.Free, MaxDoublings);
    const std::int64_t longest = _rate.MaxWaitSeconds > 0 ? _rate.MaxWaitSeconds : _rate.WindowSeconds;
    const std::int64_t wait = std::min(_rate.BackOffSeconds << doublings, longest);
    // A wait never outlasts the window, so `WaitSeconds` needs no test of its own for a closed
    // one.
    return std::min(record.last + wait, ClosesOn(record));
}

std::int64_t Throttle::WaitSeconds(const std::string& key, std::int64_t now) const {
    const auto record = Find(key);
    return record ? std::max<std::int64_t>(FreeOn(*record) - now, 0) : 0;
}

int Throttle::Count(const std::string& key, std::int64_t now) const {
    const auto record = Find(key);
    return record && ClosesOn(*record) > now ? record->count : 0;
}

void Throttle::Take(const std::string& key, const Call& call, ErrorCode code, const char* reason) {
    // Checked before counting, so an attempt refused for its wait does not move `last` and
    // lengthen that wait.
    Require(WaitSeconds(key, call.now) == 0, code, reason);
    Counted(key, call, code, reason);
}

void Throttle::TakeForGood(const std::string& key, const Call& call, ErrorCode code, const char* reason) {
    Require(WaitSeconds(key, call.now) == 0, code, reason);
    // The pointer stays valid because the throttles live in a `std::map`, whose elements do not
    // move.
    _owner._kept.push_back({this, key, Counted(key, call, code, reason)});
}

void Throttle::Forgive(const std::string& key) {
    _owner._db.Execute("DELETE FROM throttles WHERE purpose = ? AND key = ?", {_purpose, key});
}

Throttle::Record Throttle::Counted(const std::string& key, const Call& call, ErrorCode code, const char* reason) {
    const std::int64_t now = call.now;
    std::string holder = HolderOf(call);
    std::optional<Record> record = Find(key);
    // Only a key without a row needs room; one whose window has closed reuses its row.
    if (!record) {
        Require(MakeRoom(now, holder), code, reason);
    }
    // A window is closed already in the second of `ClosesOn`, as `Count` has it too. The fresh
    // record starts at 0 and becomes 1 below.
    if (!record || ClosesOn(*record) <= now) {
        record = Record{0, now, now, {}};
    }
    ++record->count;
    record->last = now;
    // The key passes to the share of whoever counted it last.
    record->holder = std::move(holder);
    Store(key, *record);
    return *record;
}

// `closes_on` and `free_on` are written for the searches in `MakeRoom`. Waits are worked out anew
// from the counts and times, so after a change of rate these two columns keep the old result until
// the key is counted again.
void Throttle::Store(const std::string& key, const Record& record) {
    _owner._db.Execute(
        "INSERT INTO throttles (purpose, key, count, first, last, closes_on, free_on, holder) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (purpose, key) DO UPDATE SET "
        "count = excluded.count, first = excluded.first, last = excluded.last, closes_on = excluded.closes_on, "
        "free_on = excluded.free_on, holder = excluded.holder",
        {_purpose, key, record.count, record.first, record.last, ClosesOn(record), FreeOn(record), record.holder});
}

bool Throttle::MakeRoom(std::int64_t now, const std::string& holder) {
    Database& db = _owner._db;
    db.Execute("DELETE FROM throttles WHERE (purpose, key) IN (SELECT purpose, key FROM throttles "
               "WHERE purpose = ? AND closes_on <= ? ORDER BY closes_on LIMIT ?)",
               {_purpose, now, ClosedShedPerNewKey});
    if (_room == KeyRoom::Kept) {
        return true;
    }
    // The new key is included: with 100 keys held and a bound of 100 the excess is 1. It is larger
    // when the bound was lowered between runs.
    std::int64_t excess =
        db.Scalar("SELECT COUNT(*) FROM throttles WHERE purpose = ?", {_purpose}) + 1 - _owner._maxKeys;
    if (excess <= 0) {
        return true;
    }
    // Those whose window has closed count for nothing.
    excess -= db.Execute("DELETE FROM throttles WHERE (purpose, key) IN (SELECT purpose, key FROM throttles "
                         "WHERE purpose = ? AND closes_on <= ? ORDER BY closes_on LIMIT ?)",
                         {_purpose, now, excess});
    while (excess > 0) {
        // Counted again in each round, since a deletion can change who holds the most.
        const std::int64_t mine =
            db.Scalar("SELECT count(*) FROM throttles WHERE purpose = ? AND holder = ?", {_purpose, holder});
        const auto most = db.Find("SELECT holder, count(*) AS held FROM throttles WHERE purpose = ? "
                                  "GROUP BY holder ORDER BY held DESC LIMIT 1",
                                  {_purpose});
        std::int64_t forgotten = 0;
        // A tie counts as holding the most: a holder of 40 keys, where the most is 40, gives up
        // its own, while one with 5 takes from the other.
        if (!most || mine >= most->Integer(1)) {
            // A holder of the most makes room only among its own keys, the quietest of those that may act now.
            forgotten = db.Execute("DELETE FROM throttles WHERE purpose = ?1 AND key = (SELECT key FROM throttles "
                                   "WHERE purpose = ?1 AND holder = ?2 AND free_on <= ?3 ORDER BY last LIMIT 1)",
                                   {_purpose, holder, now});
        } else {
            // Another takes room from the holder of the most first: its quietest key that may act now, or failing that
            // anyone's, or failing that the holder of the most's key that may act soonest.
            const std::string mostHolder = most->Text(0);
            forgotten = db.Execute("DELETE FROM throttles WHERE purpose = ?1 AND key = (SELECT key FROM throttles "
                                   "WHERE purpose = ?1 AND holder = ?2 AND free_on <= ?3 ORDER BY last LIMIT 1)",
                                   {_purpose, mostHolder, now});
            if (forgotten == 0) {
                forgotten = db.Execute("DELETE FROM throttles WHERE purpose = ?1 AND key = (SELECT key FROM throttles "
                                       "WHERE purpose = ?1 AND free_on <= ?2 ORDER BY last LIMIT 1)",
                                       {_purpose, now});
            }
            // Tried last, as it forgets a key that must still wait.
            if (forgotten == 0) {
                forgotten = db.Execute("DELETE FROM throttles WHERE purpose = ?1 AND key = (SELECT key FROM throttles "
                                       "WHERE purpose = ?1 AND holder = ?2 ORDER BY free_on, last LIMIT 1)",
                                       {_purpose, mostHolder});
            }
        }
        // Reached when a holder of the most has only keys that must still wait, or when the table
        // is empty.
        if (forgotten == 0) {
            return false;
        }
        excess -= forgotten;
    }
    return true;
}

} // namespace glimmer::backend
