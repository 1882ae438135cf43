/*
 * Shares the server's connection places, buffered request bytes and unsent answer bytes out among
 * client addresses and their networks. `Admit` and `Leave` keep the connection counts, while
 * `Hold`, `HoldUnsent` and their releases keep two `Room` ledgers. When a bound is reached, both
 * sides scan the watched connections for one whose network or address holds more than the
 * claimant's, and evict it. Connections with work to do queue through `AwaitTurn`, and `GiveTurns`
 * serves them by network in short slices of the event loop. What is taken must be given back in
 * the same amount, or the counts drift.
 */
#include "backend/http/Gate.h"

#include "backend/core/Throttle.h"
#include "backend/http/Connection.h"

#include <QTimer>
#include <fmt/format.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// Past this many, as under a flood of connections, a refused one closes once its answer is out: every socket that
/// stays is one more for the event loop to watch.
constexpr int MaxLingering = 64;
/// How long the requests and the pieces of answers that wait their turn may keep the event loop at a time, so that the
/// sockets' bytes are read meanwhile.
constexpr auto SendingTime = 1ms;

/// Takes the bytes off the key's count, and the key with them once it holds none.
void Lessen(std::map<std::string, std::int64_t>& counts, const std::string& key, std::int64_t bytes) {
    // The subtraction happens inside the condition, so an unknown key is left alone. Taking 100
    // from 300 leaves 200; taking 300 erases the entry, which keeps the map to keys that hold
    // something.
    if (const auto found = counts.find(key); found != counts.end() && (found->second -= bytes) <= 0) {
        counts.erase(found);
    }
}

std::int64_t CountOf(const std::map<std::string, std::int64_t>& counts, const std::string& key) {
    // Looks up with `find`, as `operator[]` would insert an entry for each key merely asked about.
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

// Pointers to members let `MakeRoomIn` serve both rooms with one scan; the text is what `Note`
// logs when a connection is closed.
const Gate::Holder Gate::ReceivedHolder{&Connection::Incoming, &Connection::IsBehind,
                                        "closed a request's body to make room for another's bytes"};
const Gate::Holder Gate::UnsentHolder{&Connection::Unsent, &Connection::IsReadingBehind,
                                      "closed a connection's answer to make room for another's"};

std::string AddressText(const QHostAddress& peer) {
    bool isIpv4 = false;
    // An IPv4-mapped IPv6 address also sets the flag, so a client counts under one key whichever
    // kind of socket it reached.
    const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
    return (isIpv4 ? QHostAddress(ipv4) : peer).toString().toStdString();
}

Gate::Gate(const WebLimits& limits, std::function<std::chrono::nanoseconds()> now)
    : limits(limits),
      now(std::move(now)),
      _received{.bound = limits.MaxBufferedBytes},
      _unsent{.bound = limits.MaxUnsentBytes},
      _requests(limits.RequestBurstPerAddress, limits.RequestsPerSecondPerAddress) {}

bool Gate::Admit(const std::string& address) {
    // The address's own limit is tested first, so one that has reached it never gets another
    // connection closed on its behalf.
    if (HeldBy(address) >= limits.MaxConnectionsPerAddress ||
        (_connections >= limits.MaxConnections && !MakeRoomFor(address))) {
        return false;
    }
    // Looked up only after `MakeRoomFor`, since a `Leave` during an eviction can erase entries of
    // this map.
    Holding& holding = _byAddress[address];
    // The network is worked out once, for the address's first connection, and `Leave` counts down
    // under that same stored name.
    if (holding.connections++ == 0) {
        holding.network = NetworkOf(address);
    }
    ++_byNetwork[holding.network];
    ++_connections;
    return true;
}

int Gate::HeldBy(const std::string& address) const {
    const auto found = _byAddress.find(address);
    return found == _byAddress.end() ? 0 : found->second.connections;
}

int Gate::HeldByNetwork(const std::string& network) const {
    const auto found = _byNetwork.find(network);
    return found == _byNetwork.end() ? 0 : found->second;
}

Gate::Claim Gate::ClaimOf(const std::string& address) const {
    // These counts leave out the connection that is asking, hence the `+ 1` in `GivesWay`.
    Claim claim{NetworkOf(address), HeldBy(address)};
    claim.ofNetwork = HeldByNetwork(claim.network);
    return claim;
}

bool Gate::GivesWay(const Holding& holding, const Claim& claim) const {
    // A place moves only if the claimant ends up with no more than the one that yields. Against a
    // claimant with 2, a holder of 3 keeps its place, but a holder of 4 yields and both have 3.
    // Without the margin, two equals could go on evicting each other.
    return holding.network == claim.network ? holding.connections > claim.held + 1
                                            : HeldByNetwork(holding.network) > claim.ofNetwork + 1;
}

bool Gate::MayMakeRoomFor(const std::string& address) const {
    const Claim claim = ClaimOf(address);
    // Looks at counts alone, not at whether a connection is ready to yield, so true is no promise
    // that `MakeRoomFor` succeeds.
    return std::ranges::any_of(_byAddress, [&](const auto& entry) { return GivesWay(entry.second, claim); });
}

bool Gate::MakeRoomFor(const std::string& address) {
    // Most often, as when the network or the address that holds the most comes again, there is none.
    if (!MayMakeRoomFor(address)) {
        return false;
    }
    const Claim claim = ClaimOf(address);
    // The network that holds the most first, then its address that holds the most, then the most ready to yield, then
    // the oldest. A network that holds more gives way whatever its connections do, so that it cannot keep its places by
    // keeping them all busy; within the claim's network, only a connection that is ready to yields.
    constexpr int Busy = 3;
    Connection* chosen = nullptr;
    // The smallest tuple wins, so counts go in negated: a network with 12 connections gives -12
    // and comes before one with 7.
    std::tuple<int, int, int, std::uint64_t> best;
    for (Connection* connection : _watched) {
        // `at` throws for an address without an entry, so a connection has to be forgotten before
        // the last `Leave` of its address.
        const Holding& holding = _byAddress.at(connection->Address());
        const std::optional<int> yielding = connection->Yielding();
        if (!yielding && holding.network == claim.network) {
            continue;
        }
        const std::tuple candidate(-HeldByNetwork(holding.network), -holding.connections, yielding.value_or(Busy),
                                   connection->serial);
        if (GivesWay(holding, claim) && (chosen == nullptr || candidate < best)) {
            chosen = connection;
            best = candidate;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    // Logged before the eviction, while the connection is certain to be there to give its address.
    Note("closed a connection to make room", chosen->Address());
    chosen->Evict();
    return true;
}

bool Gate::MakeRoomIn(Room& room, const Holder& holder, const std::string& address, std::int64_t bytes) {
    const std::string network = NetworkOf(address);
    // Counts the claimant as if it already had the new bytes: holding 40 and asking for 20, it is
    // compared as 60. Its own address can never exceed that sum, so the asking connection is never
    // the one closed.
    const std::int64_t ofNetwork = CountOf(room.byNetwork, network) + bytes;
    const std::int64_t ofAddress = CountOf(room.byAddress, address) + bytes;
    // Of the network that holds the most, its address that holds the most, and of its connections one that is behind
    // first, then the one that holds the most, then the oldest.
    Connection* chosen = nullptr;
    std::tuple<std::int64_t, std::int64_t, bool, std::int64_t, std::uint64_t> best;
    for (Connection* connection : _watched) {
        const std::int64_t holds = (connection->*holder.bytes)();
        // Closing a connection that holds nothing here would free nothing.
        if (holds == 0) {
            continue;
        }
        const std::string theirs = NetworkOf(connection->Address());
        const std::int64_t theirNetwork = CountOf(room.byNetwork, theirs);
        const std::int64_t theirAddress = CountOf(room.byAddress, connection->Address());
        if (theirs == network ? theirAddress <= ofAddress : theirNetwork <= ofNetwork) {
            continue;
        }
        // `false` sorts before `true`, so the negation puts a connection that is behind first.
        const std::tuple candidate(-theirNetwork, -theirAddress, !(connection->*holder.isBehind)(), -holds,
                                   connection->serial);
        if (chosen == nullptr || candidate < best) {
            chosen = connection;
            best = candidate;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    Note(holder.what, chosen->Address());
    chosen->Evict();
    return true;
}

void Gate::Forget(Connection& connection) {
    _watched.erase(&connection);
    // The queue keeps bare pointers, so a waiting connection must leave it too, or `GiveTurns`
    // would call one that is gone. The set tells whether that search is needed.
    if (_awaitingTurn.erase(&connection) > 0) {
        _sending.Remove(NetworkOf(connection.Address()),
                        [&connection](const Connection* each) { return each == &connection; });
    }
}

void Gate::AwaitTurn(Connection& connection) {
    // A connection waits at most once, however often it asks.
    if (!_awaitingTurn.insert(&connection).second) {
        return;
    }
    _sending.Add(NetworkOf(connection.Address()), &connection);
    // The flag keeps a single timer pending. Its zero delay runs the turns from the event loop and
    // not inside the caller.
    if (!std::exchange(_isTurning, true)) {
        QTimer::singleShot(0, &_turnsContext, [this] { GiveTurns(); });
    }
}

void Gate::GiveTurns() {
    // Cleared first, so that an `AwaitTurn` made during a turn can set the next timer; the check
    // at the end then adds no second one.
    _isTurning = false;
    const auto end = std::chrono::steady_clock::now() + SendingTime;
    // The clock is read between turns only, so a turn that has started runs to its end even past
    // the limit.
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<Connection*> next = _sending.Next();
        if (!next) {
            return;
        }
        // Erased before the turn, so that the connection can queue itself again for its next
        // piece.
        _awaitingTurn.erase(*next);
        (*next)->TakeTurn();
    }
    if (!_sending.IsEmpty() && !std::exchange(_isTurning, true)) {
        QTimer::singleShot(0, &_turnsContext, [this] { GiveTurns(); });
    }
}

void Gate::Sweep() {
    const std::chrono::nanoseconds time = now();
    // Walks a copy, because a connection's sweep may change the set. The lookup compares pointers
    // without following them, and so skips those forgotten meanwhile.
    for (Connection* connection : std::vector(_watched.begin(), _watched.end())) {
        if (_watched.contains(connection)) {
            connection->Sweep(time);
        }
    }
}

void Gate::Leave(const std::string& address) {
    --_connections;
    const auto found = _byAddress.find(address);
    if (found == _byAddress.end()) {
        return;
    }
    // The network's count comes down first, as its name is stored in the entry that may be erased
    // next.
    if (--_byNetwork[found->second.network] <= 0) {
        _byNetwork.erase(found->second.network);
    }
    if (--found->second.connections <= 0) {
        _byAddress.erase(found);
    }
}

bool Gate::TurnsAway(qintptr descriptor) {
    sockaddr_storage peer{};
    socklen_t size = sizeof(peer);
    // Below the limit of lingering connections, or when the peer's address cannot be had, the
    // descriptor stays open and is the caller's to handle.
    if (_lingering < MaxLingering ||
        ::getpeername(static_cast<int>(descriptor), reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        return false;
    }
    const std::string address = AddressText(QHostAddress(reinterpret_cast<const sockaddr*>(&peer)));
    // Asks what `Admit` would but closes nobody, so a false result still has to go through
    // `Admit`.
    if (HeldBy(address) < limits.MaxConnectionsPerAddress &&
        (_connections < limits.MaxConnections || MayMakeRoomFor(address))) {
        return false;
    }
    Note("turned a connection away", address);
    // The answer is sent once, without waiting and without a SIGPIPE if the peer has gone. Its
    // result is not looked at: the descriptor is closed either way, and the caller must not use it
    // after true.
    const std::string answer = AnswerHead(TooManyConnections, /*isLast=*/true) + TooManyConnections.body;
    ::send(static_cast<int>(descriptor), answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(static_cast<int>(descriptor));
    return true;
}

void Gate::Note(std::string_view what, const std::string& address) {
    const auto bodies = std::ranges::count_if(_watched, [](const Connection* each) { return each->Incoming() > 0; });
    _refusals.Note(what, address,
                   fmt::format("{} connections are open, {} bodies are coming in, their requests hold {} bytes, "
                               "their answers {} bytes unsent",
                               _connections, bodies, _received.held, _unsent.held));
}

bool Gate::MayLinger() {
    // Each true must be matched by one `EndLinger`; at the limit, `TurnsAway` also starts to act.
    if (_lingering >= MaxLingering) {
        return false;
    }
    ++_lingering;
    return true;
}

bool Gate::Reserve(const std::string& address, std::int64_t announced) {
    // Reaching the share exactly is allowed: with a share of 100 and 60 announced, 40 more passes
    // and 41 is refused. A refusal records nothing, so there is nothing to release.
    if (CountOf(_announcedByAddress, address) + announced > limits.MaxBufferedBytesPerAddress) {
        return false;
    }
    _announcedByAddress[address] += announced;
    return true;
}

bool Gate::HoldIn(Room& room, const Holder& holder, const std::string& address, std::int64_t bytes) {
    // Bytes that the whole room cannot hold close nobody.
    if (bytes > room.bound) {
        return false;
    }
    // `held` is read anew on each pass, so what an evicted connection gives back counts at once.
    // With a bound of 100 and 30 bytes to add, it evicts until 70 or less is held. It may return
    // false after having closed some.
    while (room.held + bytes > room.bound) {
        if (!MakeRoomIn(room, holder, address, bytes)) {
            return false;
        }
    }
    room.Add(address, bytes);
    return true;
}

bool Gate::Hold(const std::string& address, std::int64_t bytes) {
    return HoldIn(_received, ReceivedHolder, address, bytes);
}

void Gate::Release(const std::string& address, std::int64_t announced, std::int64_t held) {
    // What was announced and what was held are separate accounts, and either may be zero.
    if (announced > 0) {
        Lessen(_announcedByAddress, address, announced);
    }
    if (held > 0) {
        _received.Take(address, held);
    }
}

bool Gate::HoldUnsent(const std::string& address, std::int64_t bytes, bool isBounded) {
    if (!isBounded) {
        // This can take the room past its bound; a later bounded call then has to evict until its
        // own bytes fit.
        _unsent.Add(address, bytes);
        return true;
    }
    return HoldIn(_unsent, UnsentHolder, address, bytes);
}

void Gate::ReleaseUnsent(const std::string& address, std::int64_t bytes) {
    if (bytes > 0) {
        _unsent.Take(address, bytes);
    }
}

void Gate::Room::Add(const std::string& address, std::int64_t bytes) {
    held += bytes;
    byAddress[address] += bytes;
    byNetwork[NetworkOf(address)] += bytes;
}

void Gate::Room::Take(const std::string& address, std::int64_t bytes) {
    // The total is not clamped, while `Lessen` drops a key at zero, so taking more than was added
    // would leave the three sums disagreeing.
    held -= bytes;
    Lessen(byAddress, address, bytes);
    Lessen(byNetwork, NetworkOf(address), bytes);
}

} // namespace glimmer::backend
