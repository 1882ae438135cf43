#pragma once

#include "backend/core/Budgets.h"
#include "backend/core/Settings.h"
#include "backend/http/Http.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmer::backend {

class Connection;

/// What the connections share: how many there are, in all, from each network and from each address, the bytes that
/// their requests announce, by address, and those that they hold, in all, by address and by network, from each byte's
/// arrival to the answer, and the requests that each address may still send. Their times follow the backend's clock.
class Gate {
public:
    Gate(const WebLimits& limits, std::function<std::chrono::nanoseconds()> now)
        : limits(limits),
          now(std::move(now)),
          _requests(limits.RequestBurstPerAddress, limits.RequestsPerSecondPerAddress) {}

    /// False when the address already has as many connections as it may, or when the server has as many and none
    /// may give way to it. When the server is full, a connection gives way to an address whose network holds more
    /// than one fewer than the connection's network, or, within one network, to an address that holds more than one
    /// fewer than the connection's: of the network that holds the most, then of its address that holds the most, a
    /// connection between requests first, then one in the middle of a request's head or behind with its body, then a
    /// chat socket, the oldest first. So a network that holds many makes room only among its own.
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
    /// Counts a request against its address's allowance; false when that is used up.
    bool AllowsRequest(const std::string& address) { return _requests.Take(address); }

    int Connections() const { return _connections; }
    std::int64_t BufferedBytes() const { return _held; }

    void Watch(Connection& connection) { _watched.insert(&connection); }
    void Forget(Connection& connection) { _watched.erase(&connection); }
    /// The connection from that address and port, if there is one.
    Connection* Carrier(const QHostAddress& peer, quint16 port) const;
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
    /// Called once a connection that held a large request is gone, so that its memory can be given back.
    std::function<void()> onLargeRequestFreed;

private:
    /// The connections of an address, and its network.
    struct Holding {
        int connections = 0;
        std::string network;
    };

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
    /// Closes a body that is coming in, to make room for that many bytes of the address, as `Hold` says.
    bool MakeRoomForBytes(const std::string& address, std::int64_t bytes);

    std::map<std::string, Holding> _byAddress;
    std::map<std::string, int> _byNetwork;
    std::map<std::string, std::int64_t> _announcedByAddress;
    std::map<std::string, std::int64_t> _heldByAddress;
    std::map<std::string, std::int64_t> _heldByNetwork;
    std::set<Connection*> _watched;
    int _connections = 0;
    std::int64_t _held = 0;
    int _lingering = 0;
    Allowances<std::string> _requests;
    RefusalLog _refusals;
};

/// One client's connection. It follows each request's bytes as they arrive, before Qt's parser keeps them, and
/// answers itself, closing the connection, when a request is too large (413), too slow or its body behind the least
/// rate (408), unframed (411, 400), over its address's allowance (429) or finds the server full (503). It writes the
/// answers in the order of their requests, whenever they are ready. A WebSocket handshake is a request like the others
/// until it is complete.
class Connection final : public QTcpSocket {
public:
    using Ticket = std::uint64_t;

    Connection(std::shared_ptr<Gate> gate, QObject* parent);
    ~Connection() override;

    /// Takes a place among the connections once the descriptor is set. False when there is none, in which case the
    /// connection has answered so and closes by itself.
    bool Open();
    /// Qt has parsed a whole request: returns the place of its answer.
    Ticket AwaitAnswer();
    /// Writes the answer once those before it are written. Does nothing once the connection is closing.
    void Answer(Ticket ticket, const Response& response);
    /// Answers 408 to a request that has taken too long, and closes a connection that has been idle too long.
    void Sweep(std::chrono::nanoseconds now);
    /// The WebSocket handshake is complete: from here on the socket carries frames, which the chat bounds.
    void EndHandshake();
    /// Once the handshake is complete, Qt's WebSocket asks what the socket holds before it reads any of it, and this
    /// looks at what has come first.
    qint64 bytesAvailable() const override;
    std::function<void()> beforeFramesRead;

    const std::string& Address() const { return _address; }
    /// How readily the connection gives up its place to a newcomer, lowest first: between requests, which costs its
    /// client nothing but a new connection, then in the middle of a request's head, its handshake or its body that has
    /// fallen behind the least rate, then a chat socket; nothing while it waits for an answer or is in the middle of a
    /// request whose body keeps up with the least rate.
    std::optional<int> Yielding() const;
    /// Whether its request's body has so far come more slowly than the least rate.
    bool IsBehind() const;
    /// What the request whose body is coming in holds of the gate's bytes; 0 when none is.
    std::int64_t Incoming() const { return _phase == Phase::Body ? _held : 0; }
    /// Gives up its place among the connections at once, and closes.
    void Evict();
    /// The order in which the connections were opened.
    const std::uint64_t serial;

private:
    enum class Phase { Idle, Head, Body, Handshake, Upgraded, Closing };
    struct Slot {
        std::int64_t reserved = 0;
        std::optional<Response> response;
    };

    void OnReadyRead();
    void Follow(QByteArrayView bytes);
    void BeginRequest();
    void OnHead();
    void EndRequest();
    void Flush();
    void OnBytesWritten(qint64 bytes);
    void OnTimeout();
    void WaitIdle();
    void WaitFor(std::int64_t seconds);
    /// Holds and counts bytes of the body, which move its deadline on at the least rate; false when they find no room,
    /// in which case the request has been answered so.
    bool KeepUp(std::int64_t bytes);
    /// When the request that is coming in must be whole: `RequestSeconds` after its first byte, or, if it is longer,
    /// the time that its body's size needs at the least rate, from the body's first byte.
    std::chrono::nanoseconds RequestEnds() const;
    /// Qt keeps each request until it is parsed, and reads no further than this lets it: a head's worth past what the
    /// gate holds for them, so that a body takes memory only as it takes room.
    void ReadAhead();
    /// Gives back what the request that is coming in announced and holds.
    void LetGo();
    void Refuse(Status status, std::string_view reason);
    /// Hands the descriptor, whose answer is out, to a lingerer of its own, and closes the socket, which frees what
    /// Qt kept of the request; false when it cannot.
    bool LingerApart();
    void Drain();

    std::shared_ptr<Gate> _gate;
    std::string _address;
    bool _isAdmitted = false;
    Phase _phase = Phase::Idle;
    QByteArray _head;
    std::int64_t _bodyLeft = 0;
    /// When the body of the request that is coming in began, and what of it has come.
    std::chrono::nanoseconds _bodyBegan{};
    std::int64_t _bodyReceived = 0;
    /// What the request that is coming in announced, and what it holds of the gate's bytes: those that have come.
    std::int64_t _announced = 0;
    std::int64_t _held = 0;
    /// What the requests that Qt has yet to hand over hold.
    std::deque<std::int64_t> _parsed;
    std::map<Ticket, Slot> _answers;
    /// What the answers that are on their way hold (`Response::heldUntilWritten`), by the count of bytes written that
    /// lets go of it. Whatever is left goes with the connection.
    std::deque<std::pair<std::int64_t, std::shared_ptr<const void>>> _heldUntilWritten;
    std::int64_t _bytesWritten = 0;
    Ticket _lastTicket = 0;
    std::int64_t _largest = 0;
    std::int64_t _drained = 0;
    std::optional<std::chrono::nanoseconds> _deadline;
    /// When the request that is coming in began, and whether one came before it on this connection.
    std::chrono::nanoseconds _requestBegan{};
    bool _hasHadRequest = false;
    /// A refused connection is cut off once this has run out, on the real clock.
    QTimer _linger;
    bool _isLingering = false;
};

} // namespace glimmer::backend
