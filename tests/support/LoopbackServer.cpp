/*
 * Serves scripted HTTP/1.1 answers on the loopback interface from Qt signal handlers, so it makes
 * progress only while events are pumped. Each connection gathers its bytes until `ParseRequest`
 * finds a whole request; `Answer` then records it and chooses the reply, and `Send` writes that
 * reply with the fault it carries and closes the connection.
 */
#include "support/LoopbackServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <fmt/format.h>

#include <optional>

namespace glimmer::test {
namespace {

using Request = LoopbackServer::Request;
using Reply = LoopbackServer::Reply;
using Fault = LoopbackServer::Fault;

/// Nothing until the whole request is there.
std::optional<Request> ParseRequest(const QByteArray& received) {
    constexpr QByteArrayView BlankLine = "\r\n\r\n";
    const qsizetype headEnd = received.indexOf(BlankLine);
    if (headEnd < 0) {
        return std::nullopt;
    }
    // Splitting at the line feed leaves a carriage return at the end of a line. Trimming takes it
    // off the header values, and on the request line it clings to the version, which is not read.
    QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    Request request{.Method = requestLine.value(0).toStdString(),
                    .Target = requestLine.value(1).toStdString(),
                    .Body = received.mid(headEnd + BlankLine.size()).toStdString()};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.Headers.emplace_back(line.left(colon).toStdString(), line.mid(colon + 1).trimmed().toStdString());
    }
    // Without the header the length counts as 0, so the request is whole at the blank line. A body
    // that is still too short gives nothing, and the caller tries again with more bytes.
    const size_t length = std::stoul(FindHeader(request.Headers, "Content-Length").value_or("0"));
    return request.Body.size() < length ? std::nullopt : std::optional(request);
}

void Send(QTcpSocket& socket, const Reply& reply) {
    if (reply.Fault == Fault::Hang) {
        return;
    }
    if (reply.Fault != Fault::Drop) {
        std::string message = fmt::format("HTTP/1.1 {} Scripted\r\n", reply.Status);
        for (const auto& [name, value] : reply.Headers) {
            message += fmt::format("{}: {}\r\n", name, value);
        }
        if (reply.Fault != Fault::Unmeasured) {
            message += fmt::format("Content-Length: {}\r\n", reply.Body.size());
        }
        message += fmt::format("Connection: close\r\n\r\n{}", reply.Body);
        // The announced length stays that of the full body: for "hello" the head says 5 and
        // CutShort sends 4 bytes, so the client can tell that one is missing.
        socket.write(message.data(), std::ssize(message) - (reply.Fault == Fault::CutShort ? 1 : 0));
    }
    // Qt closes the socket only after the written bytes have gone out. After Drop there are none,
    // so the client sees a bare close.
    socket.disconnectFromHost();
}

} // namespace

class LoopbackServer::Listener : public QTcpServer {
public:
    explicit Listener(LoopbackServer& server) {
        // No port is given, so the system picks a free one, which `Host` reads back.
        if (!listen(QHostAddress::LocalHost)) {
            throw std::runtime_error(errorString().toStdString());
        }
        connect(this, &QTcpServer::newConnection, [this, &server] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                Serve(socket, server);
            }
        });
    }

private:
    static void Serve(QTcpSocket* socket, LoopbackServer& server) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The buffer lives in the lambda, one for each connection, so a request that arrives in
        // several pieces is joined.
        connect(socket, &QTcpSocket::readyRead, [socket, &server, received = QByteArray()]() mutable {
            if (auto request = ParseRequest(received += socket->readAll())) {
                Send(*socket, server.Answer(std::move(*request)));
            }
        });
    }
};

LoopbackServer::LoopbackServer() : _listener(std::make_unique<Listener>(*this)) {}

// Defined here, where Listener is complete, as its deletion needs. Being the last member, the
// listener goes first, while the queue and the handler still exist.
LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::Host() const {
    return fmt::format("127.0.0.1:{}", _listener->serverPort());
}

// The request is recorded before the reply is chosen, so a handler already finds it in `Requests`.
// Queued replies take precedence over the handler.
Reply LoopbackServer::Answer(Request request) {
    _requests.push_back(std::move(request));
    if (_replies.empty()) {
        return _handler ? _handler(_requests.back()) : Reply{.Status = 404};
    }
    Reply reply = std::move(_replies.front());
    _replies.pop_front();
    return reply;
}

} // namespace glimmer::test
