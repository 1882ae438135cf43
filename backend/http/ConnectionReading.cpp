// How a connection reads its requests: each head, each body and the rates at which they come.

#include "backend/http/ChatSocket.h"
#include "backend/http/Connection.h"
#include "backend/http/Framing.h"

#include <algorithm>

namespace glimmer::backend {
namespace {

/// What the socket reads at once of a body, past which it reads on once this has been taken.
constexpr qint64 BodyChunkBytes = 64 << 10;
/// What a client that waits to send its body is told once the body is wanted.
constexpr std::string_view ContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";
/// What the system holds of a chat socket's output, so that what its peer leaves unread shows in the connection's own
/// count, and what the connection and the system hold of its input: a frame is read a piece at a time, and what waits
/// past these holds its sender back.
constexpr int ChatSendBufferBytes = 256 << 10;
constexpr int ChatReceiveBufferBytes = 64 << 10;
constexpr qint64 ChatReadBufferBytes = 64 << 10;

} // namespace

void Connection::OnReadyRead() {
    // Each pass takes some of what has come, or moves the request on to where it reads no more.
    while (!_isPaused && (_phase == Phase::Idle || _phase == Phase::Head || _phase == Phase::Body) &&
           QTcpSocket::bytesAvailable() > 0) {
        if (_phase == Phase::Body) {
            ReadBody();
            continue;
        }
        if (_phase == Phase::Idle) {
            // A client may send a line break or two between requests.
            char next = 0;
            if (peek(&next, 1) == 1 && (next == '\r' || next == '\n')) {
                skip(1);
                continue;
            }
            BeginRequest();
        }
        ReadHead();
    }
    // Between a request and its answer the connection reads nothing more.
    if (_phase == Phase::Idle && (!_answers.empty() || _writing || bytesToWrite() > 0)) {
        PauseReading();
    }
}

void Connection::ReadHead() {
    const WebLimits& limits = _gate->limits;
    const qsizetype before = _head.size();
    // No more than a head's worth, and the bytes past its end stay in the socket for the body or the chat.
    const QByteArray bytes = peek(std::min<qint64>(QTcpSocket::bytesAvailable(), limits.MaxHeadBytes + 1 - before));
    _head.append(bytes);
    // A line that is no request is refused as soon as it ends, as one without a version is a whole request.
    const qsizetype lineEnd = _isRequestLineRead ? -1 : _head.indexOf('\n', before);
    if (lineEnd >= 0) {
        _isRequestLineRead = true;
        const RequestLine line = ReadRequestLine(std::string_view(_head.constData(), lineEnd));
        if (line.fault) {
            Refuse(*line.fault, line.reason);
            return;
        }
    }
    const qsizetype end = HeadEnd(_head, before - 2);
    skip(end > 0 ? end - before : bytes.size());
    if (end > limits.MaxHeadBytes || (end == 0 && _head.size() > limits.MaxHeadBytes)) {
        Refuse(Status::HeadersTooLarge, "The request's head is too large");
    } else if (end > 0) {
        _head.truncate(end);
        OnHead();
    }
}

void Connection::ReadBody() {
    const std::int64_t bytes = std::min<std::int64_t>(QTcpSocket::bytesAvailable(), _bodyLeft);
    if (!KeepUp(bytes) || _phase != Phase::Body) {
        return;
    }
    const auto had = std::ssize(_body);
    _body.resize(had + bytes);
    const qint64 read = QTcpSocket::read(_body.data() + had, bytes);
    _body.resize(had + std::max<qint64>(read, 0));
    _bodyLeft -= bytes;
    if (_bodyLeft == 0) {
        EndRequest();
    }
}

void Connection::BeginRequest() {
    _phase = Phase::Head;
    _head.clear();
    _isRequestLineRead = false;
    _isContinueDue = false;
    _requestBegan = _gate->now();
    // The first head is due a few seconds after the connection opened, a later one as long after its first byte.
    if (std::exchange(_hasHadRequest, true) || !_deadline) {
        WaitFor(_gate->limits.HeadSeconds);
    }
    _deadline = std::min(*_deadline, _requestBegan + std::chrono::seconds(_gate->limits.RequestSeconds));
}

void Connection::OnHead() {
    const WebLimits& limits = _gate->limits;
    _framing = ReadFraming(std::string_view(_head.constData(), _head.size()));
    if (_framing.fault) {
        Refuse(*_framing.fault, _framing.reason);
        return;
    }
    _deadline = _requestBegan + std::chrono::seconds(limits.RequestSeconds);
    if (_framing.isUpgrade) {
        Upgrade();
        return;
    }
    if (_framing.bodyBytes > limits.MaxBodyBytes) {
        Refuse(Status::PayloadTooLarge, "The request is too large");
        return;
    }
    if (!_gate->AllowsRequest(_address)) {
        _gate->Note("turned a request over its address's allowance away", _address);
        Refuse(Status::TooManyRequests, "Too many requests");
        return;
    }
    const std::int64_t bytes = _head.size() + _framing.bodyBytes;
    if (!_gate->Reserve(_address, bytes)) {
        _gate->Note("turned a request away as busy", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return;
    }
    _announced = bytes;
    if (!_gate->Hold(_address, _head.size())) {
        _gate->Note("turned a request away as busy", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return;
    }
    _held = _head.size();
    _largest = std::max(_largest, bytes);
    _phase = Phase::Body;
    _body.clear();
    _bodyLeft = _framing.bodyBytes;
    _bodyBegan = _gate->now();
    _bodyReceived = 0;
    _isContinueDue = _framing.isContinueExpected && _framing.bodyBytes > 0;
    setReadBufferSize(std::max<qint64>(limits.MaxHeadBytes + 1, BodyChunkBytes));
    if (!KeepUp(0)) {
        return;
    }
    if (_bodyLeft == 0) {
        EndRequest();
        return;
    }
    SendContinue();
}

void Connection::Upgrade() {
    // The answer to the handshake comes after those before it, which would otherwise wait behind the chat's frames.
    if (!_answers.empty() || _writing || !_gate->onUpgrade) {
        Refuse(Status::BadRequest, "A WebSocket handshake waits for the answers before it");
        return;
    }
    if (!HandshakeKey(std::string_view(_head.constData(), _head.size()))) {
        Refuse(Status::BadRequest, "The WebSocket handshake cannot be read");
        return;
    }
    // The connection reads no more requests, and what came after the head is the chat's.
    disconnect(this, &QIODevice::readyRead, nullptr, nullptr);
    _phase = Phase::Upgraded;
    _deadline.reset();
    setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, ChatSendBufferBytes);
    setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ChatReceiveBufferBytes);
    setReadBufferSize(ChatReadBufferBytes);
    _gate->onUpgrade(*this, _head.toStdString());
}

void Connection::EndRequest() {
    // Whole, it holds what it announced, until its answer is handed on.
    Slot slot;
    slot.reserved = std::exchange(_held, 0);
    _isContinueDue = false;
    _announced = 0;
    _phase = Phase::Idle;
    _deadline.reset(); // A connection that waits for its answer is not idle, but the next request has its time.
    setReadBufferSize(_gate->limits.MaxHeadBytes + 1);
    const Ticket ticket = ++_lastTicket;
    _answers.emplace(ticket, std::move(slot));
    std::string body = std::exchange(_body, {});
    if (_gate->onRequest) {
        _gate->onRequest(*this, ticket, _framing, std::move(body));
    } else {
        Answer(ticket, {Status::NotFound, "Not found"});
    }
}

void Connection::SendContinue() {
    if (!_isContinueDue || _phase != Phase::Body || !_answers.empty() || _writing) {
        return;
    }
    _isContinueDue = false;
    if (_bodyReceived > 0) {
        return; // The client has not waited.
    }
    // The client that has waited for this has the body's time from here, however long the answers before it took.
    _requestBegan = _bodyBegan = _gate->now();
    BeginSending();
    const auto bytes = std::ssize(ContinueAnswer);
    _gate->HoldUnsent(_address, bytes, /*isBounded=*/false);
    _unsent += bytes;
    _handed += bytes;
    write(ContinueAnswer.data(), bytes);
    KeepReading();
    KeepUp(0);
}

void Connection::PauseReading() {
    if (_isPaused || QTcpSocket::bytesAvailable() > 0) {
        return;
    }
    // Qt closes a socket whose peer has closed its side as soon as it reads that, so it reads nothing until the
    // answers are out: a byte that the socket keeps for nobody fills its read buffer.
    _isPaused = true;
    ungetChar('\0');
    setReadBufferSize(1);
}

void Connection::ResumeReading() {
    _isPaused = false;
    skip(1);
    setReadBufferSize(_gate->limits.MaxHeadBytes + 1);
}

bool Connection::KeepUp(std::int64_t bytes) {
    if (bytes > 0 && !_gate->Hold(_address, bytes)) {
        _gate->Note("cut short a request whose body found no room", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return false;
    }
    _held += bytes;
    _bodyReceived += bytes;
    if (IsAwaitingContinue()) {
        // Its client waits for the answers before it, which are bounded as they are written.
        _deadline.reset();
        return true;
    }
    const WebLimits& limits = _gate->limits;
    _deadline = RequestEnds();
    if (limits.MinBodyBytesPerSecond > 0) {
        const auto due = _bodyBegan + std::chrono::seconds(limits.BodyGraceSeconds) +
                         std::chrono::nanoseconds(_bodyReceived * std::nano::den / limits.MinBodyBytesPerSecond);
        _deadline = std::min(*_deadline, due);
    }
    return true;
}

std::chrono::nanoseconds Connection::RequestEnds() const {
    const WebLimits& limits = _gate->limits;
    const auto end = _requestBegan + std::chrono::seconds(limits.RequestSeconds);
    if (_phase != Phase::Body || limits.MinBodyBytesPerSecond <= 0) {
        return end;
    }
    const std::int64_t size = _bodyReceived + _bodyLeft;
    return std::max(end, _bodyBegan + std::chrono::nanoseconds(size * std::nano::den / limits.MinBodyBytesPerSecond));
}

void Connection::LetGo() {
    _gate->Release(_address, std::exchange(_announced, 0), std::exchange(_held, 0));
    _body = {};
}

bool Connection::IsBehind() const {
    const std::int64_t rate = _gate->limits.MinBodyBytesPerSecond;
    if (_phase != Phase::Body || rate <= 0 || IsAwaitingContinue()) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(_gate->now() - _bodyBegan).count();
    return double(_bodyReceived) < seconds * double(rate);
}

qint64 Connection::bytesAvailable() const {
    // The byte that keeps a paused socket's buffer full is nobody's.
    return QTcpSocket::bytesAvailable() - (_isPaused ? 1 : 0);
}

} // namespace glimmer::backend
