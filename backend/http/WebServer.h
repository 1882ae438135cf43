#pragma once

#include "backend/http/Http.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWebSocket;

namespace glimmer::backend {

class Connection;
class Faults;
class Gate;
class Router;
class World;

/// The backend's end of the wire: HTTP requests go to the router, WebSocket frames to the chat service. What each
/// connection may ask is bounded by the settings' `Web` limits (see `Connection`).
class WebServer final : public QAbstractHttpServer {
public:
    WebServer(World& world, Router& router, Faults& faults);
    ~WebServer() override;

    /// Returns the port taken, which is a free one when 0 is asked for. Throws when it cannot listen.
    std::uint16_t Listen(const std::string& address, std::uint16_t port);
    /// Serves the requests that were made to stall.
    void ReleaseStalled();
    void DropChatSockets();

private:
    using Reply = std::function<void(const Response&)>;

    struct Stalled {
        Request request;
        Reply reply;
    };

    bool handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void Serve(Request request, Connection& connection);
    /// Serves a request as the faults say.
    void Carry(Request request, Reply reply);
    void AcceptChatSocket(std::unique_ptr<QWebSocket> socket);
    /// Pings each chat socket once a ping interval, and cuts off one that has not answered the ping before.
    void PingChatSockets();
    void GiveMemoryBack();

    World& _world;
    Router& _router;
    Faults& _faults;
    std::shared_ptr<Gate> _gate;
    std::vector<Stalled> _stalled;
    bool _isGivingMemoryBack = false;
    QTimer _sweep;
    /// The parent of the open chat sockets.
    QObject _chatSockets;
    /// What a chat socket has lately done, on the real clock, as the client's own pings run.
    struct ChatPeer {
        std::chrono::steady_clock::time_point pinged;
        bool hasAnswered = true;
        /// The frames that it may still send now, and when that was counted.
        double allowance = 0;
        std::chrono::steady_clock::time_point counted;
    };
    /// Whether the frame that has just come is within the socket's rate.
    bool Admits(ChatPeer& peer) const;
    std::map<QWebSocket*, ChatPeer> _chatPeers;
};

} // namespace glimmer::backend
