/*
 * Hands each request that its loopback server receives to the backend over a new TCP connection,
 * and turns the raw answer back into a Reply. `Forward` runs as the server's handler and blocks
 * until `ReadAnswer` has the whole answer. Only then does it decide whether to lose it, so a lost
 * answer always belongs to a request that the backend has answered.
 */
#include "support/LossyProxy.h"

#include <QTcpSocket>
#include <QUrl>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace glimmer::test {
namespace {

using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

/// Long enough for any answer of a backend on this machine.
constexpr int WaitMilliseconds = 30'000;

/// The answer as the backend wrote it: a head, then a body of the length that it announced, or until it closed.
Reply ReadAnswer(QTcpSocket& socket) {
    QByteArray received;
    qsizetype headEnd = -1;
    qsizetype length = -1;
    while (true) {
        // The head is searched for its length once, when its end first shows. It is lowercased
        // because header names ignore case, and the leading line feed in the search text ties the
        // match to the start of a line.
        if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = received.left(headEnd).toLower();
            if (const qsizetype at = head.indexOf("\ncontent-length:"); at >= 0) {
                const qsizetype end = head.indexOf('\n', at + 1);
                // 16 is the length of the search text with its line feed and colon. From
                // "\ncontent-length: 12\r" this leaves " 12\r", trimmed to 12. The last header has
                // no line feed after it, so there the rest of the head is taken.
                length = head.mid(at + 16, end < 0 ? -1 : end - at - 16).trimmed().toLongLong();
            }
        }
        // The 4 bytes are the blank line's marker: with the head ending at 100 and a length of 12,
        // the answer is whole at 116 bytes.
        if (headEnd >= 0 && length >= 0 && received.size() >= headEnd + 4 + length) {
            break;
        }
        // A failed wait means either a timeout, when the socket is still connected, or a close by
        // the backend, which is how a body without a length ends.
        if (!socket.waitForReadyRead(WaitMilliseconds)) {
            if (socket.state() == QAbstractSocket::ConnectedState) {
                throw std::runtime_error("The backend did not answer the proxy");
            }
            break;
        }
        received += socket.readAll();
    }
    if (headEnd < 0) {
        throw std::runtime_error("The backend closed the proxy's connection without an answer");
    }
    QList<QByteArray> lines = received.left(headEnd).split('\n');
    // The second word of "HTTP/1.1 200 OK" is the status.
    Reply reply{.Status = lines.takeFirst().split(' ').value(1).toInt()};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        const std::string name = line.left(colon).trimmed().toStdString();
        // The loopback server writes its own length and closes each connection.
        const std::string lower = QByteArray::fromStdString(name).toLower().toStdString();
        if (lower != "content-length" && lower != "connection") {
            reply.Headers.emplace_back(name, line.mid(colon + 1).trimmed().toStdString());
        }
    }
    const QByteArray body = received.mid(headEnd + 4);
    reply.Body = (length >= 0 ? body.left(length) : body).toStdString();
    return reply;
}

} // namespace

LossyProxy::LossyProxy(std::string backendUrl) {
    const QUrl url(QString::fromStdString(backendUrl));
    _backendHost = url.host().toStdString();
    // QUrl gives -1 when the address names no port, so even port 80 has to be written out.
    _backendPort = url.port();
    if (_backendHost.empty() || _backendPort <= 0) {
        throw std::invalid_argument("A proxy needs a backend at http://host:port, not " + backendUrl);
    }
    _server.Handle([this](const Request& request) {
        try {
            return Forward(request);
        } catch (const std::exception& error) {
            // Nothing may cross the event loop: the client sees a failure that names it.
            return Reply{.Status = 502, .Body = error.what()};
        }
    });
}

// A new call replaces the earlier pattern and count; they do not add up.
void LossyProxy::LoseAnswers(std::string pattern, int times) {
    _pattern = std::move(pattern);
    _toLose = times;
}

void LossyProxy::Heal() {
    _toLose = 0;
}

bool LossyProxy::Matches(const Request& request, const std::string& pattern) {
    return request.Target.find(pattern) != std::string::npos || request.Body.find(pattern) != std::string::npos;
}

// Counts from the server's record, which holds a request before its handler runs, so one that is
// just being handed on is included.
int LossyProxy::Forwarded(const std::string& pattern) const {
    return static_cast<int>(
        std::ranges::count_if(_server.Requests(), [&](const Request& request) { return Matches(request, pattern); }));
}

Reply LossyProxy::Forward(const Request& request) {
    // These waits block this thread without turning its event loop, so a backend served by the
    // same thread could never answer.
    QTcpSocket socket;
    socket.connectToHost(QString::fromStdString(_backendHost), static_cast<quint16>(_backendPort));
    if (!socket.waitForConnected(WaitMilliseconds)) {
        throw std::runtime_error("The proxy could not reach the backend");
    }
    // Addressed to the backend itself, whose answers name its own address, as that of the chat's sockets, which go
    // there and not through the proxy.
    std::string message =
        fmt::format("{} {} HTTP/1.1\r\nHost: {}:{}\r\n", request.Method, request.Target, _backendHost, _backendPort);
    // These three headers are written afresh: the host is the backend's, the length is that of the
    // body held here, and closing the connection marks the end of an answer without a length.
    for (const auto& [name, value] : request.Headers) {
        const std::string lower = QByteArray::fromStdString(name).toLower().toStdString();
        if (lower != "connection" && lower != "content-length" && lower != "host") {
            message += fmt::format("{}: {}\r\n", name, value);
        }
    }
    message += fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n{}", request.Body.size(), request.Body);
    socket.write(message.data(), std::ssize(message));
    if (!socket.waitForBytesWritten(WaitMilliseconds)) {
        throw std::runtime_error("The proxy could not hand the request on");
    }
    Reply reply = ReadAnswer(socket);
    // A request whose forwarding threw never gets here and uses up no loss. With a count of 1 the
    // first match brings it to 0 and the retry gets its answer, while `Always` is never counted
    // down.
    if (_toLose > 0 && Matches(request, _pattern)) {
        if (_toLose != Always) {
            --_toLose;
        }
        ++_lost;
        reply = {.Fault = LoopbackServer::Fault::Drop};
    }
    return reply;
}

} // namespace glimmer::test
