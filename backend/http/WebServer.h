#pragma once

#include "backend/core/Budgets.h"
#include "backend/http/Http.h"
#include "backend/http/WaitingFrames.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::backend {

class ChatSocket;
class Connection;
class Faults;
struct Framing;
class Gate;
class Router;
class World;

/// A host and the port after it, as a Host header or an address's authority names them: the host lower-cased, an
/// IPv6 address in its brackets, and the port empty when none is named.
struct HostAndPort {
    std::string host;
    std::string port;
};

/// The backend's end of the wire: HTTP requests go to the router, WebSocket frames to the chat service. What each
/// connection may ask is bounded by the settings' `Web` limits (see `Connection`), on a steady clock
/// (`BackendOptions::wireClock`), which the world's does not move.
class WebServer final : public QObject {
public:
    WebServer(World& world, Router& router, Faults& faults);
    ~WebServer() override;

    /// Returns the port taken, which is a free one when 0 is asked for. Throws when it cannot listen.
    std::uint16_t Listen(const std::string& address, std::uint16_t port);
    /// Serves the requests that were made to stall, and sends the answers that were held.
    void ReleaseStalled();
    void DropChatSockets();

private:
    using Reply = std::function<void(Response)>;

    struct Stalled {
        Request request;
        Reply reply;
    };

    /// Serves the request once the connection takes it (`Connection::Take`).
    void Serve(Request request, Connection& connection, std::uint64_t ticket);
    /// Serves the request as the faults say, with their latency, and answers it on the connection.
    void Carry(Request request, Connection& connection, std::uint64_t ticket);
    /// Serves a request as the faults say.
    void Carry(Request request, Reply reply);
    /// Refuses a request whose Host, or whose target's authority, names no address of the backend's.
    std::optional<Response> CheckAuthority(const Connection& connection, const Framing& head);
    /// Refuses a handshake to another path than the chat's, or whose token is no session.
    std::optional<Response> CheckChatHandshake(const Framing& head);
    /// Opens the chat on the socket, or closes it when its token is refused.
    void AcceptChatSocket(ChatSocket* socket);
    /// Pings each chat socket once a ping interval, and cuts off one that has not answered the ping before.
    void PingChatSockets();
    void GiveMemoryBack();

    World& _world;
    Router& _router;
    Faults& _faults;
    std::shared_ptr<Gate> _gate;
    std::vector<Stalled> _stalled;
    std::vector<std::function<void()>> _heldAnswers;
    bool _isGivingMemoryBack = false;
    QTimer _sweep;
    /// The parent of the open chat sockets.
    QObject _chatSockets;
    /// What a chat socket has lately done: its pings on the real clock, as the client's own pings run, and what its
    /// peer takes on the wire's.
    struct ChatPeer {
        std::int64_t player = 0;
        /// When it was last pinged, on the wire's clock.
        std::chrono::steady_clock::time_point pinged;
        bool hasAnswered = true;
        /// What its peer has left unread, as last counted.
        std::int64_t unsent = 0;
        /// When its peer last took some of what it was sent, or held no more than it may.
        std::chrono::steady_clock::time_point read;
        /// When its peer last took some of what it was sent.
        std::chrono::steady_clock::time_point took;
        /// What its peer read at each sweep of the reading window at which it read some, the oldest first, and in
        /// all: what it took once the socket had held some unsent for the hoarding time, which its system takes only
        /// as its application reads. What it takes before that its system may take into its buffer unread.
        std::deque<std::pair<std::chrono::steady_clock::time_point, std::int64_t>> takings;
        std::int64_t takenInWindow = 0;
        /// Since when the socket has held some unsent, as the sweeps saw it.
        std::optional<std::chrono::steady_clock::time_point> heldSince;
        /// The socket that carries it, whose system buffer shows what the peer takes.
        QPointer<Connection> carrier;
        /// What the system held of its output at the last sweep, and what it has been handed since.
        std::int64_t queued = 0;
        std::int64_t handed = 0;
    };
    /// Notes whether the peer has taken some of what the system holds for it since the last sweep, whatever the size
    /// of the system's buffer and however seldom the system asks for more, and what of it counts as read in the
    /// reading window.
    void CountTaken(ChatPeer& peer, std::chrono::steady_clock::time_point now) const;
    /// Whether the peer has taken none since then for the hoarding time, and less than the least rate brings over the
    /// reading window: a peer that reads, through a network that pauses now and then, takes that much.
    bool HasReadNone(const ChatPeer& peer, std::chrono::steady_clock::time_point since,
                     std::chrono::steady_clock::time_point now) const;
    /// Counts what the socket holds unread, and cuts off the fullest sockets while they all hold far too much.
    void CountUnsent(ChatSocket* socket);
    /// Lets the frames that wait go on once the sockets hold no more than they may in all.
    void OnUnsentCounted();
    /// Cuts off each socket that has held too much unread for a while, and read none of it meanwhile, then, while
    /// they all hold too much, those that have read none for a while, the fullest first, and, while a frame has waited
    /// for longer than it may, the fullest of the others.
    void CutOffHoarders();
    /// Cuts off the fullest socket of those that the filter takes; false when there is none.
    bool CutOffFullest(const std::function<bool(const ChatPeer&)>& among, const char* why);
    void CutOff(ChatSocket* socket, ChatPeer& peer, const char* why);
    /// Hands the player's frame to the chat, or, while the sockets hold more than they may in all or frames wait before
    /// it, has it wait its turn, so that what a room's posts cost its members holds up the posters and not the readers.
    /// A frame past its player's share of the room for waiting frames is dropped unanswered.
    void Receive(ChatSocket* socket, std::int64_t player, std::uint64_t connection, std::string frame);
    /// Hands the waiting frames to the chat, one of each player's in turn and each player's in the order in which they
    /// came, so that a player who sends one waits behind at most one of each other player's, while the sockets hold
    /// no more than they may, for a few milliseconds at a time, so that the requests between them are served meanwhile.
    void ReceiveWaiting();
    /// Keeps in the store what each address and player may still ask and send, as far as it changed since the last
    /// time, so that a restart gives nobody a new allowance: at every sweep, and when the server stops.
    void StoreAllowances();
    std::map<ChatSocket*, ChatPeer> _chatPeers;
    /// The frames that each player may still send, whichever of their sockets they come on, so that a new socket
    /// brings no new frames.
    Allowances<std::int64_t> _frames;
    std::int64_t _unsentInAll = 0;
    /// The frames that wait for the sockets to hold less, which weigh no more than the sockets may hold in all.
    WaitingFrames _waiting;
    bool _isReceivingWaiting = false;
    RefusalLog _refusals;
    /// What the backend gives out as its own address, and the hosts and ports that a request may name as the server.
    std::string _ownAddress;
    std::vector<HostAndPort> _ownAuthorities;
};

} // namespace glimmer::backend
