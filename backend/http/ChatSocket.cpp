#include "backend/http/ChatSocket.h"

#include "backend/http/Connection.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cctype>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// The largest message that a client may send, in one frame or several.
constexpr std::int64_t MaxMessageBytes = 64 << 10;
/// How long one socket reads in its turn, and the most that it reads then.
constexpr auto ReadingTime = 1ms;
constexpr std::int64_t ReadingBytes = 64 << 10;
/// How long a closing socket waits for its client to take what it was sent, and how often it looks.
constexpr auto CloseGraceTime = 2s;
constexpr auto TakenCheckTime = 20ms;
constexpr std::string_view AcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

} // namespace

std::optional<Response> HandshakeRefusal(const Framing& head) {
    if (head.method != Method::Get || !head.isUpgrade || !head.isConnectionUpgrade) {
        return Response{Status::BadRequest, "The WebSocket handshake cannot be read"};
    }
    if (head.webSocketVersion != "13") {
        return Response{.status = Status::UpgradeRequired,
                        .body = "The server speaks version 13 of the WebSocket",
                        .headers = {"Sec-WebSocket-Version: 13"}};
    }
    // The key is sixteen bytes in base64.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(head.webSocketKey),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (head.webSocketKey.size() != 24 || !decoded || decoded.decoded.size() != 16) {
        return Response{Status::BadRequest, "The WebSocket key is no sixteen bytes in base64"};
    }
    return std::nullopt;
}

ChatSocket::ChatSocket(Connection& connection, const Framing& head, QObject* parent)
    : QObject(parent),
      _connection(&connection),
      _target(head.target),
      _address(connection.Address()),
      _frames(MaxMessageBytes) {
    _retryTimer.setSingleShot(true);
    // The held frame's head has been read, so its turn comes whether or not more has arrived since.
    connect(&_retryTimer, &QTimer::timeout, this, [this] {
        _isHeld = false;
        if (_connection) {
            _connection->AwaitFramesTurn();
        }
    });
    _graceTimer.setSingleShot(true);
    connect(&_graceTimer, &QTimer::timeout, this, &ChatSocket::Abort);
    _takenTimer.setInterval(TakenCheckTime);
    connect(&_takenTimer, &QTimer::timeout, this, &ChatSocket::CloseOnceTaken);
    connect(&connection, &QObject::destroyed, this, &QObject::deleteLater);
    connection.onClosed = [this] { deleteLater(); };
    connection.onFramesArrived = [this] { OnFramesArrived(); };
    connection.onFramesSent = [this](std::int64_t bytes) {
        SendPong();
        if (_hooks.onWritten) {
            _hooks.onWritten(bytes);
        }
    };
    connection.onFramesTurn = [this] { ReadInTurn(); };

    const QByteArray accept =
        QCryptographicHash::hash(QByteArray::fromStdString(head.webSocketKey + std::string(AcceptSuffix)),
                                 QCryptographicHash::Sha1)
            .toBase64();
    const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Accept: " +
                               accept.toStdString() + "\r\n\r\n";
    if (!connection.SendFrames(answer)) {
        Abort();
        return;
    }
    _handed += std::ssize(answer);
}

ChatSocket::~ChatSocket() {
    if (!_connection) {
        return;
    }
    _connection->onFramesTurn = nullptr;
    _connection->onFramesArrived = nullptr;
    _connection->onFramesSent = nullptr;
    _connection->onClosed = nullptr;
    if (IsOpen()) {
        _connection->SendFrames(ServerFrame(opcode::Close, ClosePayload(close_code::GoingAway)));
        _connection->SendPending();
    }
    _connection->Abort();
}

void ChatSocket::Start(Hooks hooks, std::chrono::milliseconds retry) {
    _hooks = std::move(hooks);
    _retry = retry;
    _isStarted = true;
    OnFramesArrived();
}

bool ChatSocket::IsOpen() const {
    return IsConnected() && !_isClosing;
}

bool ChatSocket::IsConnected() const {
    return _connection && _connection->IsConnected();
}

std::int64_t ChatSocket::BytesToWrite() const {
    return _connection ? _connection->Pending() : 0;
}

void ChatSocket::OnFramesArrived() {
    if (!_connection || !_isStarted) {
        return;
    }
    InputBuffer& frames = _connection->Frames();
    if (_isReadingDone) {
        // Nothing more is read after a fault: what comes is dropped until the connection closes.
        frames.Skip(frames.Size());
        return;
    }
    if (!_isHeld && !frames.IsEmpty()) {
        _connection->AwaitFramesTurn();
    }
}

void ChatSocket::ReadInTurn() {
    if (!_connection || !_isStarted || _isHeld || _isReadingDone) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + ReadingTime;
    InputBuffer& frames = _connection->Frames();
    std::int64_t taken = 0;
    while (true) {
        const std::int64_t had = frames.Size();
        ClientFrames::Event event = _frames.Next(frames, _hooks.mayRead);
        taken += had - frames.Size();
        switch (event.kind) {
        case ClientFrames::Event::Kind::NeedMore:
            return;
        case ClientFrames::Event::Kind::Held:
            // The system holds the rest back once the connection's buffer is full.
            _isHeld = true;
            _retryTimer.start(_retry);
            return;
        case ClientFrames::Event::Kind::Text:
            if (!_isClosing && _hooks.onText) {
                _hooks.onText(std::move(event.payload));
            }
            break;
        case ClientFrames::Event::Kind::Ping:
            _owedPong = std::move(event.payload);
            SendPong();
            break;
        case ClientFrames::Event::Kind::Pong:
            if (_hooks.onPong) {
                _hooks.onPong();
            }
            break;
        case ClientFrames::Event::Kind::Close:
            if (!_isClosing) {
                Send(opcode::Close, ClosePayload(event.code == close_code::None ? close_code::Normal : event.code));
            }
            _isReadingDone = true; // Nothing comes after a closing frame.
            BeginClosing();
            return;
        case ClientFrames::Event::Kind::Fault:
            Close(event.code);
            _isReadingDone = true;
            OnFramesArrived();
            return;
        }
        if (!_connection || _isReadingDone) {
            return;
        }
        if (std::chrono::steady_clock::now() >= end || taken >= ReadingBytes) {
            OnFramesArrived(); // The others' turns come first.
            return;
        }
    }
}

void ChatSocket::Send(std::uint8_t code, std::string_view payload) {
    if (!_connection || !_connection->IsConnected()) {
        return;
    }
    const std::string frame = ServerFrame(code, payload);
    if (!_connection->SendFrames(frame)) {
        Abort();
        return;
    }
    _handed += std::ssize(frame);
}

void ChatSocket::SendText(std::string_view text) {
    if (IsOpen()) {
        Send(opcode::Text, text);
    }
}

void ChatSocket::Ping() {
    if (IsOpen()) {
        Send(opcode::Ping, {});
    }
}

void ChatSocket::SendPong() {
    // Only once the system has taken the pong before: a client that reads none of them is owed no more than one, and
    // one that reads has each of its pings answered, as the system takes each pong at once.
    if (!_owedPong || _isClosing || !_connection || _handed - _connection->Pending() < _pongEnds) {
        return;
    }
    const std::string payload = *std::exchange(_owedPong, std::nullopt);
    Send(opcode::Pong, payload);
    _pongEnds = _handed;
    if (_connection) {
        _connection->SendPending();
    }
}

void ChatSocket::Close(int code) {
    if (!IsOpen()) {
        return;
    }
    Send(opcode::Close, ClosePayload(code));
    // What the client sends after is dropped unread, and costs its player none of their frames.
    _isReadingDone = true;
    BeginClosing();
}

void ChatSocket::BeginClosing() {
    _isClosing = true;
    // The connection closes once what was sent is out, and a client that reads none of it is cut off, whichever side
    // began to close.
    if (!_graceTimer.isActive()) {
        _graceTimer.start(CloseGraceTime);
    }
    CloseOnceTaken();
}

void ChatSocket::CloseOnceTaken() {
    if (!_connection || !_connection->IsConnected()) {
        _takenTimer.stop();
        return;
    }
    // Not before the client's system has acknowledged all of it: the system would hold the rest, for a client that
    // may never read it, after the connection is gone.
    if (_connection->Pending() > 0 || _connection->Unacknowledged() > 0) {
        _takenTimer.start();
        return;
    }
    _takenTimer.stop();
    _connection->CloseWhenSent();
}

void ChatSocket::Abort() {
    _isClosing = true;
    if (_connection) {
        // The system drops what it still holds for the client, which it would otherwise keep for a client that reads
        // none of it long after the connection is gone.
        _connection->Abort(/*isReset=*/true);
    }
}

} // namespace glimmer::backend
