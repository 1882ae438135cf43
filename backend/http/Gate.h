#pragma once

#include "backend/core/Budgets.h"
#include "backend/core/Settings.h"
#include "backend/core/Turns.h"
#include "backend/http/Http.h"

#include <QHostAddress>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmer::backend {

class Connection;
struct Framing;

/// An IPv4 address as such, also when it reached an IPv6 socket.
std::string AddressText(const QHostAddress& peer);
/// The status line and headers of the answer, which close the connection after it when it is the last.
std::string AnswerHead(const Response& response, bool isLast);

inline const Response TooManyConnections{Status::Unavailable, "Too many connections"};

/// What the connections share: how many there are, in all, from each network and from each address, the bytes that
/// their requests announce, by address, and those that they hold, in all, by address and by network, from each byte's
/// arrival to the answer, the bytes of their answers that they have yet to hand to the system, likewise, and the
/// requests that each address may still send. Their times follow a steady clock, which the world's does not move.
class Gate {
public:
    Gate(const WebLimits& limits, std::function<std::chrono::nanoseconds()> now);

    /// False when the address already has as many connections as it may, or when the server has as many and none
    /// may give way to it. When the server is full, a connection gives way to an address whose network holds more
    /// than one fewer than the connection's network, or, within one network, to an address that holds more than one
    /// fewer than the connection's: of the network that holds the most, then of its address that holds the most, a
    /// connection between requests first, then one in the middle of a request's head or behind with its body or with
    /// reading its answer, then a chat socket, the oldest first, and then, for another network, any other. So a
    /// network that holds many makes room only among its own, and a network that holds the most always gives way.
    bool Admit(const std::string& address);
    void Leave(const std::string& address);
    /// False when the bytes that a request announces, its head's and its body's, would take what the address's
    /// requests announce past their share.
    bool Reserve(const std::string& address, std::int64_t announced);
    /// Takes room for bytes of a request that have come. When all requests would hold more than their bound, a body
    /// that is coming in gives way: one of the network that holds the most, if that holds more than the address's
    /// network would, or, within the address's own network, one of the address that holds the most, if that holds more
    /// than the address would. False when none can.
    bool Hold(const std::string& address, std::int64_t bytes);
    /// Gives back what a request announced and what it held.
    void Release(const std::string& address, std::int64_t announced, std::int64_t held);
    /// Takes room for bytes of an answer that the connection has yet to hand to the system, as `Hold` does for a
    /// request's: when all answers would hold more than their bound, one that is being written gives way, of the
    /// network or the address that holds the most, its reader that is behind first. Unbounded, for an answer that
    /// takes the place of one that found no room, it always takes it.
    bool HoldUnsent(const std::string& address, std::int64_t bytes, bool isBounded = true);
    void ReleaseUnsent(const std::string& address, std::int64_t bytes);
    /// Counts a request against its address's allowance; false when that is used up.
    bool AllowsRequest(const std::string& address) { return _requests.Take(address); }
    /// What each address may still ask.
    Allowances<std::string>& RequestAllowances() { return _requests; }

    int Connections() const { return _connections; }
    std::int64_t BufferedBytes() const { return _received.held; }
    std::int64_t UnsentBytes() const { return _unsent.held; }

    void Watch(Connection& connection) { _watched.insert(&connection); }
    void Forget(Connection& connection);
    /// Has the connection serve its next request, or hand its socket the next piece of its answer, in its network's
    /// turn, one network's after another's, for a moment at a time: so a network that asks much of the thread waits
    /// behind its own requests and not in front of another's.
    void AwaitTurn(Connection& connection);
    /// Whether another refused connection may stay a while to read what its client still sends; each that does
    /// counts until it is gone.
    bool MayLinger();
    void EndLinger() { --_lingering; }
    /// Answers 503 on a new connection that finds no room, while too many refused ones stay already, and closes it
    /// without taking it in, which would cost the event loop a socket to watch. False when it may have room.
    bool TurnsAway(qintptr descriptor);
    /// Logs what the connections turn away or close under a flood, as counts.
    void Note(std::string_view what, const std::string& address);
    /// Has every connection whose time is up act on it.
    void Sweep();

    const WebLimits limits;
    const std::function<std::chrono::nanoseconds()> now;
    /// Called once a connection that held a large request or answer is gone, so that its memory can be given back.
    std::function<void()> onLargeRequestFreed;
    /// Called with a connection's whole request, as its head said it, its body and the place of its answer
    /// (`Connection::Answer`).
    std::function<void(Connection&, std::uint64_t ticket, const Framing& head, std::string body)> onRequest;
    /// Called with each request's head once it counts against its address's allowance, before anything else reads it:
    /// the answer that refuses it, closing the connection, if it is refused.
    std::function<std::optional<Response>(const Connection&, const Framing& head)> checkHead;
    /// Called with a handshake's head that HTTP and the WebSocket allow, before any answer: the answer that refuses
    /// it, if it is refused.
    std::function<std::optional<Response>(const Connection&, const Framing& head)> checkUpgrade;
    /// Called with a connection whose request's head, this one, asks for a WebSocket: from here on, its frames are the
    /// callee's to read, and the answer to the handshake the callee's to send.
    std::function<void(Connection&, const Framing& head)> onUpgrade;

private:
    /// The connections of an address, and its network.
    struct Holding {
        int connections = 0;
        std::string network;
    };
    /// Bytes held in all, by address and by network, within a bound.
    struct Room {
        std::int64_t bound = 0;
        std::int64_t held = 0;
        std::map<std::string, std::int64_t> byAddress;
        std::map<std::string, std::int64_t> byNetwork;

        void Add(const std::string& address, std::int64_t bytes);
        void Take(const std::string& address, std::int64_t bytes);
    };
    /// What of a room a connection holds, and whether it is behind with it, so that it gives way first.
    struct Holder {
        std::int64_t (Connection::*bytes)() const;
        bool (Connection::*isBehind)() const;
        const char* what;
    };
    static const Holder ReceivedHolder;
    static const Holder UnsentHolder;

    /// The connections of the address, and of its network.
    int HeldBy(const std::string& address) const;
    int HeldByNetwork(const std::string& network) const;
    /// An address that asks for a place: its network, and what it and its network hold.
    struct Claim {
        std::string network;
        int held = 0;
        int ofNetwork = 0;
    };
    Claim ClaimOf(const std::string& address) const;
    /// Whether a connection of the holding gives way to the claim: when its network holds more than one more than the
    /// claim's, or, in the claim's network, its address more than one more than the claim's.
    bool GivesWay(const Holding& holding, const Claim& claim) const;
    /// Whether some address holds connections that give way to this one, if they are ready to.
    bool MayMakeRoomFor(const std::string& address) const;
    /// Closes a connection that gives way to the address, if one does.
    bool MakeRoomFor(const std::string& address);
    /// Takes room for the address's bytes, closing connections that hold some of it as `Hold` says; false when none
    /// can give way.
    bool HoldIn(Room& room, const Holder& holder, const std::string& address, std::int64_t bytes);
    /// Gives the connections that wait their turns, for a moment.
    void GiveTurns();
    bool MakeRoomIn(Room& room, const Holder& holder, const std::string& address, std::int64_t bytes);

    std::map<std::string, Holding> _byAddress;
    std::map<std::string, int> _byNetwork;
    std::map<std::string, std::int64_t> _announcedByAddress;
    Room _received;
    Room _unsent;
    std::set<Connection*> _watched;
    /// The connections that wait for their turn to hand on a piece of an answer, by network.
    Turns<Connection*> _sending;
    std::set<Connection*> _awaitingTurn;
    /// The context of the turns, which ends them with the gate.
    QObject _turnsContext;
    bool _isTurning = false;
    int _connections = 0;
    int _lingering = 0;
    Allowances<std::string> _requests;
    RefusalLog _refusals;
};

} // namespace glimmer::backend
