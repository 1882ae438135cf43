#include "backend/http/WebServer.h"

#include "backend/chat/ChatService.h"
#include "backend/core/Text.h"
#include "backend/http/ChatSocket.h"
#include "backend/http/Connection.h"
#include "backend/http/Faults.h"
#include "backend/http/Framing.h"
#include "backend/http/Router.h"

#include <QTcpServer>
#include <QTimer>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <QUrlQuery>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// How often the connections' times are looked at.
constexpr auto SweepInterval = 200ms;
constexpr const char* ChatPath = "/Chat/ws";
/// The connections that the system may hold for the backend before it takes them, so that a burst of them, which
/// the gate then sorts, leaves no newcomer waiting for the system to try again.
constexpr int ListenBacklog = 4096;
/// How long the waiting frames may keep the event loop at a time, so that the requests between them are served.
constexpr auto WaitingFramesTime = 1ms;
/// The purposes under which the store keeps the allowances.
constexpr const char* RequestsByAddress = "requests by address";
constexpr const char* RequestsByPlayer = "requests by player";
constexpr const char* ChatFramesByPlayer = "chat frames by player";

/// Takes the connections for which there is room, each of which reads its requests itself and is gone once closed.
class Listener final : public QTcpServer {
public:
    explicit Listener(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}

private:
    void incomingConnection(qintptr descriptor) override {
        if (_gate->TurnsAway(descriptor)) {
            return;
        }
        // Each deletes itself once closed, a refused one once it has answered.
        (new Connection(_gate, static_cast<int>(descriptor), this))->Open();
    }

    std::shared_ptr<Gate> _gate;
};

/// Reads a Host's value or an address's authority: a name or an address, IPv6 in brackets, and a port; nothing when it
/// is no such thing, with a user or a path in it, say.
std::optional<HostAndPort> ReadAuthority(std::string_view text) {
    if (!Matches(text, R"((\[[0-9A-Fa-f:.]{2,45}\]|[A-Za-z0-9._-]{1,253})(:[0-9]{1,5})?)")) {
        return std::nullopt;
    }
    const std::size_t colon = text.rfind(':');
    const bool hasPort = colon != std::string_view::npos && text.find(']', colon) == std::string_view::npos;
    HostAndPort authority{.host = std::string(text.substr(0, hasPort ? colon : text.size())),
                          .port = hasPort ? std::string(text.substr(colon + 1)) : std::string()};
    std::ranges::transform(authority.host, authority.host.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    return authority;
}

/// The authority that names the address and port.
std::string AuthorityOf(const QHostAddress& address, std::uint16_t port) {
    const std::string host = address.toString().toStdString();
    return address.protocol() == QAbstractSocket::IPv6Protocol ? fmt::format("[{}]:{}", host, port)
                                                               : fmt::format("{}:{}", host, port);
}

Request Translate(const Framing& head, std::string body, const Connection& connection, const std::string& ownAddress) {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(head.target));
    Request request{
        // A HEAD is served as its GET, whose body the connection leaves out.
        .method = head.method == Method::Head ? Method::Get : head.method,
        .target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString(),
        .path = url.path().toStdString(),
        .query = {},
        .host = ownAddress,
        .peerAddress = connection.PeerAddress().toString().toStdString(),
        .signature = head.signature,
        .body = std::move(body),
    };
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        request.query.emplace(key.toStdString(), value.toStdString());
    }
    return request;
}

Response Unavailable() {
    return {Status::Unavailable, "The service is unavailable"};
}

Response RefusedAnswer() {
    return {Status::Ok, R"({"Successful":false,"ErrorCode":1000})", JsonContent};
}

} // namespace

WebServer::WebServer(World& world, Router& router, Faults& faults)
    : _world(world),
      _router(router),
      _faults(faults),
      _gate(std::make_shared<Gate>(world.settings.Web,
                                   [&world] { return world.options.wireClock().time_since_epoch(); })),
      _frames(world.settings.Chat.FrameBurst, world.settings.Chat.FramesPerSecond),
      _waiting(world.settings.Chat.MaxUnsentBytesInAll) {
    CreateAllowanceTables(_world.db);
    _gate->RequestAllowances().Load(_world.db, RequestsByAddress);
    _router.PlayerAllowances().Load(_world.db, RequestsByPlayer);
    _frames.Load(_world.db, ChatFramesByPlayer);
    _gate->onLargeRequestFreed = [this] { GiveMemoryBack(); };
    connect(&_sweep, &QTimer::timeout, this, [this] {
        _gate->Sweep();
        PingChatSockets();
        CutOffHoarders();
        StoreAllowances();
    });
    _sweep.start(SweepInterval);
    _gate->onRequest = [this](Connection& connection, std::uint64_t ticket, const Framing& head, std::string body) {
        Serve(Translate(head, std::move(body), connection, _ownAddress), connection, ticket);
    };
    _gate->checkHead = [this](const Connection& connection, const Framing& head) {
        return CheckAuthority(connection, head);
    };
    _gate->checkUpgrade = [this](const Connection&, const Framing& head) { return CheckChatHandshake(head); };
    _gate->onUpgrade = [this](Connection& connection, const Framing& head) {
        AcceptChatSocket(new ChatSocket(connection, head, &_chatSockets));
    };
}

WebServer::~WebServer() {
    DropChatSockets();
    StoreAllowances();
    _gate->onLargeRequestFreed = nullptr;
    _gate->onRequest = nullptr;
    _gate->checkHead = nullptr;
    _gate->checkUpgrade = nullptr;
    _gate->onUpgrade = nullptr;
}

std::uint16_t WebServer::Listen(const std::string& address, std::uint16_t port) {
    auto listener = std::make_unique<Listener>(_gate);
    const QHostAddress host(QString::fromStdString(address));
    listener->setListenBacklogSize(ListenBacklog);
    if (host.isNull() || !listener->listen(host, port)) {
        throw std::runtime_error(fmt::format("The backend cannot listen on {}:{}: {}", address, port,
                                             host.isNull() ? "not an address" : listener->errorString().toStdString()));
    }
    const std::uint16_t taken = listener->serverPort();
    listener.release()->setParent(this);
    // The address that the backend gives out is its deployment's, by default the one that it listens on.
    const std::string listening = AuthorityOf(host, taken);
    if (const auto own = ReadAuthority(listening)) {
        _ownAuthorities.push_back(*own);
    }
    if (_ownAddress.empty()) {
        _ownAddress = _world.settings.Web.Address.empty() ? listening : _world.settings.Web.Address;
        if (const auto own = ReadAuthority(_ownAddress)) {
            _ownAuthorities.push_back(*own);
        }
    }
    return taken;
}

std::optional<Response> WebServer::CheckAuthority(const Connection& connection, const Framing& head) {
    // A target in absolute form names the authority in place of the Host (RFC 9112, 3.2.2).
    std::string_view named = head.host;
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(head.target));
    const std::string authority = url.authority(QUrl::FullyEncoded).toStdString();
    if (!head.target.starts_with('/')) {
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"ws") || authority.empty()) {
            return Response{Status::BadRequest, "The request's target names no address of the server"};
        }
        named = authority;
    }
    if (named.empty()) {
        return std::nullopt; // An HTTP/1.0 request, which may name no host.
    }
    const std::optional<HostAndPort> asked = ReadAuthority(named);
    const auto isOwn = [&asked](const std::optional<HostAndPort>& own) {
        return own && asked->host == own->host && (asked->port.empty() || asked->port == own->port);
    };
    // The address that the client reached is the backend's too, as when it listens on all of the machine's.
    if (asked && (std::ranges::any_of(_ownAuthorities, isOwn) ||
                  isOwn(ReadAuthority(AuthorityOf(connection.LocalAddress(), connection.LocalPort()))))) {
        return std::nullopt;
    }
    _refusals.Note("refused a request that named another host", connection.Address(), std::string(named));
    return Response{Status::BadRequest, "The request names no address of the server"};
}

std::optional<Response> WebServer::CheckChatHandshake(const Framing& head) {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(head.target));
    if (url.path().toStdString() != ChatPath) {
        return Response{Status::NotFound, "Not found"};
    }
    if (_faults.OnRequest(ChatPath)) {
        return Unavailable();
    }
    const std::string token = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toStdString();
    if (!chat::IsSession(_world, token)) {
        return Response{Status::Unauthorized, "The token is no session"};
    }
    return std::nullopt;
}

/// Answers may come after the connection has gone, and are then dropped.
void WebServer::Serve(Request request, Connection& connection, Connection::Ticket ticket) {
    connection.Take(ticket, [this, request = std::move(request), &connection, ticket]() mutable {
        Carry(std::move(request), connection, ticket);
    });
}

void WebServer::Carry(Request request, Connection& connection, Connection::Ticket ticket) {
    request.reserveAnswer = [to = QPointer(&connection), ticket](std::int64_t bytes) {
        return to && to->ReserveAnswer(ticket, bytes);
    };
    auto reply = [to = QPointer(&connection), ticket, &faults = _faults](Response response) {
        faults.OnAnswer();
        if (to) {
            to->Answer(ticket, std::move(response));
        }
    };
    const auto half = std::chrono::duration_cast<std::chrono::milliseconds>(_faults.Latency() / 2);
    if (half <= 0ms) {
        Carry(std::move(request), std::move(reply));
        return;
    }
    // As over a slow network, the request arrives a while after it was sent, and the answer a while after that.
    QTimer::singleShot(half, this, [this, half, request = std::move(request), reply = std::move(reply)]() mutable {
        Carry(std::move(request), [this, half, reply = std::move(reply)](Response response) {
            QTimer::singleShot(half, this, [reply, response = std::move(response)] { reply(response); });
        });
    });
}

void WebServer::Carry(Request request, Reply reply) {
    const std::optional<Fault> fault = _faults.OnRequest(request.target);
    if (!fault) {
        _router.Handle(std::move(request), std::move(reply));
        return;
    }
    switch (*fault) {
    case Fault::Fail:
        reply(Unavailable());
        break;
    case Fault::LoseAnswer:
        _router.Handle(std::move(request), [reply](const Response&) { reply(Unavailable()); });
        break;
    case Fault::Refuse:
        reply(RefusedAnswer());
        break;
    case Fault::HoldRefusal:
        _heldAnswers.push_back([reply] { reply(RefusedAnswer()); });
        break;
    case Fault::Nonsense:
        reply({Status::Ok, R"({"Successful":true,"ErrorCode":0,"Match":7,"Matches":[[]],"Profile":"?"})", JsonContent});
        break;
    case Fault::Stall:
        _stalled.push_back({std::move(request), std::move(reply)});
        break;
    case Fault::HoldAnswer:
        _router.Handle(std::move(request), [this, reply](Response response) {
            _heldAnswers.push_back([reply, response = std::move(response)] { reply(response); });
        });
        break;
    }
}

void WebServer::ReleaseStalled() {
    for (Stalled& stalled : std::exchange(_stalled, {})) {
        _router.Handle(std::move(stalled.request), std::move(stalled.reply));
    }
    for (const std::function<void()>& answer : std::exchange(_heldAnswers, {})) {
        answer();
    }
}

/// The allocator keeps what a large request freed for later, so it is told to give it back once the connection and
/// what Qt kept of its request are gone.
void WebServer::GiveMemoryBack() {
    if (std::exchange(_isGivingMemoryBack, true)) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        _isGivingMemoryBack = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

void WebServer::AcceptChatSocket(ChatSocket* socket) {
    const QUrl url(QString::fromStdString(socket->Target()));
    const std::string token = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toStdString();
    // What a peer leaves unread stays in memory, so it is counted, and one that reads too little is cut off.
    ChatHub::Line line{
        .send =
            [this, socket](const std::string& frame) {
                if (!socket->IsOpen()) {
                    return;
                }
                socket->SendText(frame);
                CountUnsent(socket);
            },
        .close = [socket] { socket->Close(close_code::PolicyViolated); },
    };
    // The path and the token were checked before the handshake was answered, so this fails only if the session ended
    // meanwhile.
    const auto connection = chat::Open(_world, token, std::move(line));
    if (!connection) {
        socket->Close(close_code::PolicyViolated);
        return;
    }

    const auto wireNow = _world.options.wireClock();
    _chatPeers[socket] = {.player = _world.chat.At(*connection).player,
                          .pinged = wireNow,
                          .read = wireNow,
                          .took = wireNow,
                          .carrier = socket->Carrier()};
    // A socket may be lost from inside a send, so the hub hears of it only when the socket is deleted.
    connect(socket, &QObject::destroyed, this, [this, socket, id = *connection] {
        if (const auto found = _chatPeers.find(socket); found != _chatPeers.end()) {
            _unsentInAll -= found->second.unsent;
            _chatPeers.erase(found);
        }
        _waiting.DropConnection(id);
        chat::Close(_world, id);
        OnUnsentCounted();
    });
    const std::int64_t player = _chatPeers[socket].player;
    ChatSocket::Hooks hooks{
        // Each frame, a control frame as much as a message, counts against the player's allowance, and one past it
        // is read only once the allowance has come back.
        .mayRead = [this, player] { return _frames.Take(player); },
        .onText =
            [this, socket, id = *connection](std::string frame) {
                ChatPeer& peer = _chatPeers[socket];
                peer.hasAnswered = true;
                Receive(socket, peer.player, id, std::move(frame));
            },
        .onPong = [this, socket] { _chatPeers[socket].hasAnswered = true; },
        .onWritten =
            [this, socket](std::int64_t bytes) {
                _chatPeers[socket].read = _world.options.wireClock();
                CountUnsent(socket);
                // What the system takes of the socket's output, as the socket's own count has it.
                if (const auto found = _chatPeers.find(socket); found != _chatPeers.end()) {
                    found->second.handed += bytes;
                }
            },
    };
    const int perSecond = std::max(1, _world.settings.Chat.FramesPerSecond);
    socket->Start(std::move(hooks), std::chrono::milliseconds(std::max(1, 1000 / perSecond)));
}

void WebServer::CountUnsent(ChatSocket* socket) {
    const auto found = _chatPeers.find(socket);
    if (found == _chatPeers.end() || !socket->IsConnected()) {
        return;
    }
    const std::int64_t unsent = socket->BytesToWrite();
    _unsentInAll += unsent - std::exchange(found->second.unsent, unsent);
    // What a burst to a room's readers holds is sent by the time of the next sweep, so only twice the bound is cut
    // at once.
    while (_unsentInAll > 2 * _world.settings.Chat.MaxUnsentBytesInAll &&
           CutOffFullest([](const ChatPeer&) { return true; }, "while the chat held far too much unread")) {
    }
    OnUnsentCounted();
}

void WebServer::OnUnsentCounted() {
    // Not at once: this may be counted in the middle of a send or of another frame.
    if (!_waiting.IsEmpty() && _unsentInAll <= _world.settings.Chat.MaxUnsentBytesInAll &&
        !std::exchange(_isReceivingWaiting, true)) {
        QTimer::singleShot(0, this, [this] { ReceiveWaiting(); });
    }
}

void WebServer::Receive(ChatSocket* socket, std::int64_t player, std::uint64_t connection, std::string frame) {
    if (_waiting.IsEmpty() && _unsentInAll <= _world.settings.Chat.MaxUnsentBytesInAll) {
        chat::Receive(_world, connection, frame);
        return;
    }
    const WaitingFrames::Outcome outcome =
        _waiting.Add(player, {connection, std::move(frame), std::chrono::steady_clock::now()});
    if (!outcome.isWaiting) {
        _refusals.Note("dropped a chat frame past its player's share of those that wait", socket->Address(),
                       fmt::format("player {}", player));
    }
    if (outcome.othersDropped > 0) {
        _refusals.Note(
            "dropped the newest waiting chat frames of the player who had the most waiting", socket->Address(),
            fmt::format("{} of player {}'s for player {}'s", outcome.othersDropped, outcome.droppedFrom, player));
    }
    OnUnsentCounted();
}

void WebServer::ReceiveWaiting() {
    _isReceivingWaiting = false;
    const auto end = std::chrono::steady_clock::now() + WaitingFramesTime;
    while (_unsentInAll <= _world.settings.Chat.MaxUnsentBytesInAll && std::chrono::steady_clock::now() < end) {
        const std::optional<WaitingFrames::Frame> next = _waiting.Next();
        if (!next) {
            break;
        }
        chat::Receive(_world, next->connection, next->text);
    }
    OnUnsentCounted();
}

bool WebServer::CutOffFullest(const std::function<bool(const ChatPeer&)>& among, const char* why) {
    auto fullest = _chatPeers.end();
    for (auto entry = _chatPeers.begin(); entry != _chatPeers.end(); ++entry) {
        if (entry->second.unsent > 0 && among(entry->second) &&
            (fullest == _chatPeers.end() || entry->second.unsent > fullest->second.unsent)) {
            fullest = entry;
        }
    }
    if (fullest == _chatPeers.end()) {
        return false;
    }
    CutOff(fullest->first, fullest->second, why);
    return true;
}

/// A room's messages may come faster than a member reads them for a while, so a peer that reads is let through a
/// burst larger than the bound. While the sockets hold more than they may in all, no frame adds to it, so a peer that
/// reads takes its share away within the hoarding time, and is cut off only if it does not. What a peer takes is
/// timed on the wire's clock, and how long the frames have waited on the real one, as they are.
void WebServer::CutOffHoarders() {
    const std::int64_t limit = _world.settings.Chat.MaxUnsentBytes;
    const auto now = _world.options.wireClock();
    for (auto& [socket, peer] : _chatPeers) {
        if (!socket->IsConnected()) {
            continue;
        }
        const std::int64_t unsent = socket->BytesToWrite();
        _unsentInAll += unsent - std::exchange(peer.unsent, unsent);
        if (unsent == 0) {
            peer.heldSince.reset();
        } else if (!peer.heldSince) {
            peer.heldSince = now;
        }
        CountTaken(peer, now);
        if (unsent <= limit) {
            peer.read = now;
        } else if (HasReadNone(peer, peer.read, now)) {
            CutOff(socket, peer, "and read none of it for a while");
        }
    }
    const std::int64_t bound = _world.settings.Chat.MaxUnsentBytesInAll;
    const auto hasReadNone = [this, now](const ChatPeer& peer) { return HasReadNone(peer, peer.took, now); };
    while (_unsentInAll > bound && CutOffFullest(hasReadNone, "while the chat held too much unread")) {
    }
    // The sockets that read have had the time to take their share away, so the fullest is the one that holds the
    // others up.
    if (_unsentInAll > bound &&
        _waiting.HasAFrameWaitedSince(std::chrono::steady_clock::now() -
                                      std::chrono::seconds(_world.settings.Chat.MaxWaitSeconds))) {
        CutOffFullest([](const ChatPeer&) { return true; }, "while frames waited for the chat to hold less unread");
    }
    OnUnsentCounted();
}

void WebServer::CountTaken(ChatPeer& peer, std::chrono::steady_clock::time_point now) const {
    // What the system has sent and its peer has acknowledged, which it does as its application reads.
    const std::int64_t queued = peer.carrier ? peer.carrier->Unacknowledged() : 0;
    const std::int64_t taken = peer.queued + std::exchange(peer.handed, 0) - queued;
    if (taken > 0) {
        peer.took = now;
        peer.read = now;
    }
    const std::chrono::seconds hoardingTime(_world.settings.Chat.HoardingSeconds);
    if (taken > 0 && peer.heldSince && now - *peer.heldSince >= hoardingTime) {
        peer.takings.emplace_back(now, taken);
        peer.takenInWindow += taken;
    }
    peer.queued = queued;
    const auto windowBegan = now - std::chrono::seconds(_world.settings.Chat.ReadingWindowSeconds);
    while (!peer.takings.empty() && peer.takings.front().first < windowBegan) {
        peer.takenInWindow -= peer.takings.front().second;
        peer.takings.pop_front();
    }
}

bool WebServer::HasReadNone(const ChatPeer& peer, std::chrono::steady_clock::time_point since,
                            std::chrono::steady_clock::time_point now) const {
    const ChatLimits& limits = _world.settings.Chat;
    return now - since >= std::chrono::seconds(limits.HoardingSeconds) &&
           peer.takenInWindow < limits.MinReadBytesPerSecond * limits.ReadingWindowSeconds;
}

void WebServer::CutOff(ChatSocket* socket, ChatPeer& peer, const char* why) {
    spdlog::warn("The backend cut off a chat socket that left {} bytes unread, {}", peer.unsent, why);
    _unsentInAll -= std::exchange(peer.unsent, 0);
    socket->Abort();
}

void WebServer::PingChatSockets() {
    const auto now = _world.options.wireClock();
    const std::chrono::seconds interval(_world.settings.Chat.PingSeconds);
    for (auto& [socket, peer] : _chatPeers) {
        if (now - peer.pinged < interval || !socket->IsOpen()) {
            continue;
        }
        if (!std::exchange(peer.hasAnswered, false)) {
            spdlog::info("The backend closed a chat socket that answered no ping");
            socket->Abort();
            continue;
        }
        peer.pinged = now;
        socket->Ping();
    }
}

void WebServer::StoreAllowances() {
    Allowances<std::string>& byAddress = _gate->RequestAllowances();
    Allowances<PlayerId>& byPlayer = _router.PlayerAllowances();
    if (!byAddress.HasChanged() && !byPlayer.HasChanged() && !_frames.HasChanged()) {
        return;
    }
    try {
        _world.Transact([&] {
            byAddress.Store(_world.db, RequestsByAddress);
            byPlayer.Store(_world.db, RequestsByPlayer);
            _frames.Store(_world.db, ChatFramesByPlayer);
        });
        byAddress.Kept();
        byPlayer.Kept();
        _frames.Kept();
    } catch (const std::exception& error) {
        spdlog::error("The backend could not keep what its callers may still ask: {}", error.what());
    }
}

void WebServer::DropChatSockets() {
    qDeleteAll(QObjectList(_chatSockets.children()));
}

} // namespace glimmer::backend
