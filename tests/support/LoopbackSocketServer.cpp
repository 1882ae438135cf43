/*
 * Accepts WebSocket clients on a free loopback port and gathers their text messages in one list.
 * Sending, closing and dropping act on the newest client and throw until one has connected, so a
 * test pumps events first.
 */
#include "support/LoopbackSocketServer.h"

#include <QWebSocket>
#include <QWebSocketServer>

#include <stdexcept>

namespace glimmer::test {

struct LoopbackSocketServer::Listener : QWebSocketServer {
    Listener() : QWebSocketServer("loopback", NonSecureMode) {
        if (!listen(QHostAddress::LocalHost)) {
            throw std::runtime_error(errorString().toStdString());
        }
        connect(this, &QWebSocketServer::newConnection, [this] {
            // Taking the next client deletes the one before it, and with it that connection. The
            // messages it sent stay in `Received`.
            LastClient.reset(nextPendingConnection());
            connect(LastClient.get(), &QWebSocket::textMessageReceived,
                    [this](const QString& text) { Received.push_back(text.toStdString()); });
        });
    }

    // The check matters because a client's connection becomes known here only once the event loop
    // has delivered it.
    QWebSocket& Client() const {
        if (!LastClient) {
            throw std::logic_error("No client has connected");
        }
        return *LastClient;
    }

    std::vector<std::string> Received;
    std::unique_ptr<QWebSocket> LastClient;
};

LoopbackSocketServer::LoopbackSocketServer() : _listener(std::make_unique<Listener>()) {}

LoopbackSocketServer::~LoopbackSocketServer() = default;

std::string LoopbackSocketServer::Url() const {
    return "ws://127.0.0.1:" + std::to_string(_listener->serverPort()) + "/";
}

const std::vector<std::string>& LoopbackSocketServer::Received() const {
    return _listener->Received;
}

void LoopbackSocketServer::Send(const std::string& text) {
    _listener->Client().sendTextMessage(QString::fromStdString(text));
}

void LoopbackSocketServer::Close(int closeCode) {
    _listener->Client().close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
}

void LoopbackSocketServer::Drop() {
    // Aborting closes the socket at once, whereas `Close` starts the handshake with a close code.
    _listener->Client().abort();
}

} // namespace glimmer::test
