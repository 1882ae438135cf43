#include "backend/http/WebServer.h"

#include "backend/chat/ChatService.h"
#include "backend/core/Text.h"
#include "backend/http/Faults.h"
#include "backend/http/Router.h"

#include <QHttpServerRequest>
#include <QTcpServer>
#include <QWebSocket>
#include <fmt/format.h>

namespace glimmer::backend {
namespace {

constexpr qint64 MaxRequestBytes = 12 << 20;
constexpr quint64 MaxFrameBytes = 64 << 10;
constexpr const char* ChatPath = "/Chat/ws";

/// Qt's server buffers a request of any size, so this socket counts what arrives and hangs up on one too large.
class BoundedSocket final : public QTcpSocket {
public:
    explicit BoundedSocket(QObject* parent) : QTcpSocket(parent) {
        connect(this, &QTcpSocket::readyRead, this, [this] {
            _requestBytes += bytesAvailable();
            if (_requestBytes > MaxRequestBytes) {
                abort();
            }
        });
    }

    void OnRequestComplete() { _requestBytes = 0; }

private:
    qint64 _requestBytes = 0;
};

class Listener final : public QTcpServer {
    void incomingConnection(qintptr descriptor) override {
        auto socket = std::make_unique<BoundedSocket>(this);
        if (socket->setSocketDescriptor(descriptor)) {
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            addPendingConnection(socket.release());
        }
    }
};

Method MethodOf(const QHttpServerRequest& incoming) {
    switch (incoming.method()) {
    case QHttpServerRequest::Method::Get:
        return Method::Get;
    case QHttpServerRequest::Method::Post:
        return Method::Post;
    case QHttpServerRequest::Method::Put:
        return Method::Put;
    default:
        return Method::Other;
    }
}

std::string HostOf(const QHttpServerRequest& incoming, const QTcpSocket& socket) {
    std::string host = incoming.value("Host").toStdString();
    if (Matches(host, R"([\w.:\[\]-]{1,255})")) {
        return host;
    }
    return fmt::format("{}:{}", socket.localAddress().toString().toStdString(), socket.localPort());
}

Request Translate(const QHttpServerRequest& incoming, const QTcpSocket& socket) {
    const QUrl url = incoming.url();
    Request request{
        .method = MethodOf(incoming),
        .target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString(),
        .path = url.path().toStdString(),
        .query = {},
        .host = HostOf(incoming, socket),
        .peerAddress = socket.peerAddress().toString().toStdString(),
        .signature = incoming.value("Session-Id").toStdString(),
        .body = incoming.body().toStdString(),
    };
    for (const auto& [key, value] : incoming.query().queryItems(QUrl::FullyDecoded)) {
        request.query.emplace(key.toStdString(), value.toStdString());
    }
    return request;
}

/// Written by hand because Qt's responder cannot outlive its request, and a stalled answer must.
void Write(QTcpSocket& socket, const Response& response) {
    const std::string message = fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}", static_cast<int>(response.status),
        response.status == Status::Ok ? "OK" : "Error", response.contentType, response.body.size(), response.body);
    socket.write(message.data(), std::ssize(message));
}

/// Not at once: Qt may still be in the middle of the handshake or of a frame.
void CloseSoon(QWebSocket* socket) {
    QMetaObject::invokeMethod(
        socket, [socket] { socket->close(QWebSocketProtocol::CloseCodePolicyViolated); }, Qt::QueuedConnection);
}

Response Unavailable() {
    return {Status::Unavailable, "The service is unavailable"};
}

} // namespace

WebServer::WebServer(World& world, Router& router, Faults& faults) : _world(world), _router(router), _faults(faults) {
    connect(this, &WebServer::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections()) {
            AcceptChatSocket(nextPendingWebSocketConnection());
        }
    });
}

WebServer::~WebServer() {
    DropChatSockets();
}

std::uint16_t WebServer::Listen(const std::string& address, std::uint16_t port) {
    auto listener = std::make_unique<Listener>();
    const QHostAddress host(QString::fromStdString(address));
    if (host.isNull() || !listener->listen(host, port)) {
        throw std::runtime_error(fmt::format("The backend cannot listen on {}:{}: {}", address, port,
                                             host.isNull() ? "not an address" : listener->errorString().toStdString()));
    }
    const std::uint16_t taken = listener->serverPort();
    bind(listener.release());
    return taken;
}

bool WebServer::handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket) {
    static_cast<BoundedSocket*>(socket)->OnRequestComplete();
    if (incoming.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        return true; // Qt completes the handshake; AcceptChatSocket decides whether the socket stays.
    }
    Serve(Translate(incoming, *socket), *socket);
    return true;
}

void WebServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    Write(*socket, {Status::NotFound, "Not found"});
}

void WebServer::Serve(Request request, QTcpSocket& socket) {
    const std::optional<Fault> fault = _faults.OnRequest(request.target);
    if (!fault) {
        Write(socket, _router.Handle(request));
        return;
    }
    switch (*fault) {
    case Fault::Fail:
        Write(socket, Unavailable());
        break;
    case Fault::LoseAnswer:
        _router.Handle(request);
        Write(socket, Unavailable());
        break;
    case Fault::Refuse:
        Write(socket, {Status::Ok, R"({"Successful":false,"ErrorCode":1000})", JsonContent});
        break;
    case Fault::Nonsense:
        Write(socket,
              {Status::Ok, R"({"Successful":true,"ErrorCode":0,"Match":7,"Matches":[[]],"Profile":"?"})", JsonContent});
        break;
    case Fault::Stall:
        _stalled.push_back({std::move(request), &socket});
        break;
    }
}

void WebServer::ReleaseStalled() {
    for (const Stalled& stalled : std::exchange(_stalled, {})) {
        const Response response = _router.Handle(stalled.request);
        if (stalled.socket && stalled.socket->isWritable()) {
            Write(*stalled.socket, response);
        }
    }
}

void WebServer::AcceptChatSocket(std::unique_ptr<QWebSocket> accepted) {
    QWebSocket* socket = accepted.release();
    socket->setParent(&_chatSockets);
    socket->setMaxAllowedIncomingFrameSize(MaxFrameBytes);
    socket->setMaxAllowedIncomingMessageSize(MaxFrameBytes);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);

    const QUrl url = socket->requestUrl();
    const std::string token = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toStdString();
    ChatHub::Line line{
        .send = [socket](const std::string& frame) { socket->sendTextMessage(QString::fromStdString(frame)); },
        .close = [socket] { CloseSoon(socket); },
    };
    const bool isServed = url.path().toStdString() == ChatPath && !_faults.OnRequest(ChatPath);
    const auto connection = isServed ? chat::Open(_world, token, std::move(line)) : std::nullopt;
    if (!connection) {
        CloseSoon(socket);
        return;
    }

    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, id = *connection](const QString& frame) { chat::Receive(_world, id, frame.toStdString()); });
    // Qt may report a lost socket from inside a send, so the hub hears of it only when the socket is deleted.
    connect(socket, &QObject::destroyed, this, [this, id = *connection] { chat::Close(_world, id); });
}

void WebServer::DropChatSockets() {
    qDeleteAll(QObjectList(_chatSockets.children()));
}

} // namespace glimmer::backend
