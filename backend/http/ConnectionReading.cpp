// How a connection reads its requests: each head, each body and the rates at which they come.

#include "backend/http/ChatSocket.h"
#include "backend/http/Connection.h"
#include "backend/http/Framing.h"

#include <QTimer>

#include <sys/socket.h>

#include <algorithm>

namespace glimmer::backend {
namespace {

/// What the socket reads at once of a body, past which it reads on once this has been taken.
constexpr std::int64_t BodyChunkBytes = 64 << 10;
/// What a client that waits to send its body is told once the body is wanted.
constexpr std::string_view ContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";
/// What the system holds of a chat socket's output, so that what its peer leaves unread shows in the connection's own
/// count, and what the connection and the system hold of its input: a frame is read a piece at a time, and what waits
/// past these holds its sender back.
constexpr int ChatSendBufferBytes = 256 << 10;
constexpr int ChatReceiveBufferBytes = 64 << 10;
constexpr std::int64_t ChatReadBufferBytes = 64 << 10;

} // namespace

void Connection::OnReadable() {
    const std::optional<std::int64_t> received = _socket.Receive(_input);
    if (!received) {
        return; // The client has closed its side, or the connection failed: the socket closes.
    }
    if (_isDropping) {
        DropInput();
    } else if (_state == State::Upgraded) {
        if (*received > 0 && onFramesArrived) {
            onFramesArrived();
        }
    } else {
        ReadRequests();
    }
    UpdateReading();
}

void Connection::ReadRequests() {
    // Each pass takes some of what has come, or moves the request on to where it reads no more.
    while (!_isPaused && !_isLastRequestRead && !_isDropping && _state == State::Open && !_input.IsEmpty()) {
        if (_reading == Reading::Body) {
            ReadBody();
        } else {
            ReadHead();
        }
    }
    // Between a request and its answer the connection reads nothing more.
    if (IsBetweenRequests() && !_isLastRequestRead &&
        (!_answers.IsEmpty() || _writer.IsWriting() || _socket.Pending() > 0)) {
        PauseReading();
    }
}

void Connection::UpdateReading() {
    bool isOn = false;
    switch (_state) {
    case State::Open:
        isOn = _isDropping || (!_isPaused && !_isLastRequestRead);
        break;
    case State::Refusing:
    case State::Closing:
        isOn = _isDropping;
        break;
    case State::Upgraded:
        isOn = true;
        break;
    }
    // What the buffer holds up to its bound holds the client back, as the system's buffers fill.
    _socket.SetReading(isOn && _input.Room() > 0);
}

void Connection::ReadHead() {
    // No more than the reader may take, and the bytes past the head stay in the buffer for the body or the chat.
    const RequestReader::Step step = _reader.ReadHead(_input.View().substr(0, std::size_t(_reader.HeadRoom())));
    _input.Skip(step.taken);
    if (_reading == Reading::Idle && (_reader.HasBegun() || step.kind != RequestReader::Step::Kind::NeedMore)) {
        BeginRequest();
    }
    switch (step.kind) {
    case RequestReader::Step::Kind::NeedMore:
        break;
    case RequestReader::Step::Kind::Refused:
        Refuse(step.status, step.reason);
        break;
    case RequestReader::Step::Kind::Head:
        OnHead();
        break;
    }
}

void Connection::ReadBody() {
    const std::int64_t bytes = std::min<std::int64_t>(_input.Size(), _reader.BodyLeft());
    if (!HoldBody(bytes) || _reading != Reading::Body) {
        return;
    }
    _body.append(_input.View().substr(0, std::size_t(bytes)));
    _input.Skip(bytes);
    _reader.TookBody(bytes);
    if (_reader.BodyLeft() == 0) {
        EndRequest();
    }
}

void Connection::BeginRequest() {
    _reading = Reading::Head;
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
    const Framing& framing = _reader.Head();
    const std::int64_t headBytes = _reader.HeadBytes();
    _deadline = _requestBegan + std::chrono::seconds(limits.RequestSeconds);
    if (framing.bodyBytes > limits.MaxBodyBytes) {
        Refuse(Status::PayloadTooLarge, "The request is too large");
        return;
    }
    // A handshake is a request as any other, and counts against the allowance before it is looked at.
    if (!_gate->AllowsRequest(_address)) {
        _gate->Note("turned a request over its address's allowance away", _address);
        Refuse(Status::TooManyRequests, "Too many requests");
        return;
    }
    if (_gate->checkHead) {
        if (std::optional<Response> refusal = _gate->checkHead(*this, framing)) {
            Refuse(std::move(*refusal));
            return;
        }
    }
    if (framing.isUpgrade) {
        Upgrade();
        return;
    }
    const std::int64_t bytes = headBytes + framing.bodyBytes;
    if (!_gate->Reserve(_address, bytes)) {
        _gate->Note("turned a request away as busy", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return;
    }
    _announced = bytes;
    if (!_gate->Hold(_address, headBytes)) {
        _gate->Note("turned a request away as busy", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return;
    }
    _held = headBytes;
    _largest = std::max(_largest, bytes);
    _reading = Reading::Body;
    _body.clear();
    _bodyPace.Begin(_gate->now(), framing.bodyBytes);
    _isContinueDue = framing.isContinueExpected && framing.bodyBytes > 0;
    _input.SetBound(std::max<std::int64_t>(limits.MaxHeadBytes + 1, BodyChunkBytes));
    MoveBodyDeadline();
    if (_reader.BodyLeft() == 0) {
        EndRequest();
        return;
    }
    SendContinue();
}

void Connection::Upgrade() {
    // The answer to the handshake comes after those before it, which would otherwise wait behind the chat's frames.
    if (!_answers.IsEmpty() || _writer.IsWriting() || !_gate->onUpgrade) {
        Refuse(Status::BadRequest, "A WebSocket handshake waits for the answers before it");
        return;
    }
    if (std::optional<Response> refusal = HandshakeRefusal(_reader.Head())) {
        Refuse(std::move(*refusal));
        return;
    }
    if (_gate->checkUpgrade) {
        if (std::optional<Response> refusal = _gate->checkUpgrade(*this, _reader.Head())) {
            Refuse(std::move(*refusal));
            return;
        }
    }
    // The connection reads no more requests, and what came after the head is the chat's.
    Enter(State::Upgraded);
    _deadline.reset();
    _socket.SetOption(SOL_SOCKET, SO_SNDBUF, ChatSendBufferBytes);
    _socket.SetOption(SOL_SOCKET, SO_RCVBUF, ChatReceiveBufferBytes);
    _input.SetBound(ChatReadBufferBytes);
    _gate->onUpgrade(*this, _reader.Head());
}

void Connection::EndRequest() {
    // Whole, it holds what it announced, until its answer is handed on.
    const std::int64_t held = std::exchange(_held, 0);
    _isContinueDue = false;
    _announced = 0;
    _reading = Reading::Idle;
    _deadline.reset(); // A connection that waits for its answer is not idle, but the next request has its time.
    _input.SetBound(_gate->limits.MaxHeadBytes + 1);
    const Framing& framing = _reader.Head();
    const Ticket ticket = _answers.Add({.held = held,
                                        .isLast = framing.isLast,
                                        .isKeptAlive = framing.isKeptAlive,
                                        .isHead = framing.method == Method::Head});
    if (framing.isLast) {
        // Nothing that came after it is served: it is read and dropped until the connection closes.
        _isLastRequestRead = true;
        StopReading();
    }
    std::string body = std::exchange(_body, {});
    if (_gate->onRequest) {
        _gate->onRequest(*this, ticket, framing, std::move(body));
    } else {
        Answer(ticket, {Status::NotFound, "Not found"});
    }
}

void Connection::SendContinue() {
    if (!_isContinueDue || _reading != Reading::Body || !_answers.IsEmpty() || _writer.IsWriting()) {
        return;
    }
    _isContinueDue = false;
    if (_bodyPace.Received() > 0) {
        return; // The client has not waited.
    }
    // The client that has waited for this has the body's time from here, however long the answers before it took.
    _requestBegan = _gate->now();
    _bodyPace.Begin(_requestBegan, _reader.Head().bodyBytes);
    _pace.Begin(_gate->now());
    _answers.HoldUnsent(std::ssize(ContinueAnswer), /*isBounded=*/false);
    _writer.HandOnWord(ContinueAnswer);
    MoveAnswerDeadline();
    MoveBodyDeadline();
}

void Connection::PauseReading() {
    _isPaused = true;
    UpdateReading();
}

void Connection::ResumeReading() {
    _isPaused = false;
    UpdateReading();
    if (!_input.IsEmpty()) {
        // What came before the pause is read in the event loop's next pass, not in the middle of an answer.
        QTimer::singleShot(0, this, [this] {
            ReadRequests();
            UpdateReading();
        });
    }
}

bool Connection::HoldBody(std::int64_t bytes) {
    if (bytes > 0 && !_gate->Hold(_address, bytes)) {
        _gate->Note("cut short a request whose body found no room", _address);
        Refuse(Status::Unavailable, "The server is busy");
        return false;
    }
    _held += bytes;
    _bodyPace.Came(bytes);
    MoveBodyDeadline();
    return true;
}

void Connection::MoveBodyDeadline() {
    if (IsAwaitingContinue()) {
        // Its client waits for the answers before it, which are bounded as they are written.
        _deadline.reset();
        return;
    }
    _deadline = _bodyPace.Deadline(_requestBegan + std::chrono::seconds(_gate->limits.RequestSeconds));
}

std::chrono::nanoseconds Connection::RequestEnds() const {
    const auto end = _requestBegan + std::chrono::seconds(_gate->limits.RequestSeconds);
    return _reading == Reading::Body ? _bodyPace.Ends(end) : end;
}

void Connection::ReleaseRequest() {
    _gate->Release(_address, std::exchange(_announced, 0), std::exchange(_held, 0));
    _body = {};
}

bool Connection::IsBehind() const {
    return _reading == Reading::Body && !IsAwaitingContinue() && _bodyPace.IsBehind(_gate->now());
}

} // namespace glimmer::backend
