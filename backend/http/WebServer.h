#pragma once

#include "backend/http/Http.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

class QWebSocket;

namespace glimmer::backend {

class Faults;
class Router;
class World;

/// The backend's end of the wire: HTTP requests go to the router, WebSocket frames to the chat service.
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
    struct Stalled {
        Request request;
        QPointer<QTcpSocket> socket;
    };

    bool handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void Serve(Request request, QTcpSocket& socket);
    void AcceptChatSocket(std::unique_ptr<QWebSocket> socket);

    World& _world;
    Router& _router;
    Faults& _faults;
    std::vector<Stalled> _stalled;
    /// The parent of the open chat sockets.
    QObject _chatSockets;
};

} // namespace glimmer::backend
