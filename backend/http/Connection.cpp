#include "backend/http/Connection.h"

#include "backend/http/ChatSocket.h"
#include "backend/http/Framing.h"
#include "backend/http/Lingerer.h"

#include "backend/core/Throttle.h"

#include <fmt/format.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <tuple>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t LargeRequestBytes = 1 << 20;
/// The system holds no more than a piece of the answers either, so that what a client leaves unread stays in the gate's
/// count.
constexpr int SendBufferBytes = AnswerWriter::PieceBytes;

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

const char* Reason(Status status) {
    switch (status) {
    case Status::Ok:
        return "OK";
    case Status::RequestTimeout:
        return "Request Timeout";
    case Status::LengthRequired:
        return "Length Required";
    case Status::PayloadTooLarge:
        return "Payload Too Large";
    case Status::ExpectationFailed:
        return "Expectation Failed";
    case Status::UpgradeRequired:
        return "Upgrade Required";

    case Status::TooManyRequests:
        return "Too Many Requests";
    case Status::HeadersTooLarge:
        return "Request Header Fields Too Large";
    case Status::NotImplemented:
        return "Not Implemented";
    case Status::VersionNotSupported:
        return "HTTP Version Not Supported";
    case Status::Unavailable:
        return "Service Unavailable";
    case Status::InsufficientStorage:
        return "Insufficient Storage";
    default:
        return "Error";
    }
}

void Write(Socket& socket, const Response& response, bool isLast) {
    socket.Write(AnswerHead(response, isLast) + response.body);
}

} // namespace

std::string AnswerHead(const Response& response, bool isLast) {
    std::string own;
    for (const std::string& line : response.headers) {
        own += line + "\r\n";
    }
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}{}\r\n",
                       static_cast<int>(response.status), Reason(response.status), response.contentType,
                       response.body.size(), own, isLast ? "Connection: close\r\n" : "");
}

Connection::Connection(std::shared_ptr<Gate> gate, int descriptor, QObject* parent)
    : QObject(parent),
      serial(NextSerial()),
      _gate(std::move(gate)),
      _socket(descriptor),
      _writer(_socket),
      _input(_gate->limits.MaxHeadBytes + 1),
      _reader(ReadingLimits{.maxHeadBytes = _gate->limits.MaxHeadBytes}),
      _bodyPace(_gate->limits.MinBodyBytesPerSecond, std::chrono::seconds(_gate->limits.BodyGraceSeconds)),
      _answers(*_gate, _address),
      _pace(_gate->limits.MinBodyBytesPerSecond, std::chrono::seconds(_gate->limits.BodyGraceSeconds)) {
    _socket.SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
    _socket.onReadable = [this] { OnReadable(); };
    _socket.onSent = [this](std::int64_t bytes) { OnSent(bytes); };
    _socket.onClosed = [this] { OnClosed(); };
    _linger.setSingleShot(true);
    connect(&_linger, &QTimer::timeout, this, [this] { _socket.Abort(); });
}

Connection::~Connection() {
    _gate->Release(_address, _announced, _held);
    if (_isAdmitted) {
        _gate->Leave(_address);
        _gate->Forget(*this);
    }
    if (_isLingering) {
        _gate->EndLinger();
    }
    if (std::max(_largest, _answers.Largest()) >= LargeRequestBytes && _gate->onLargeRequestFreed) {
        _gate->onLargeRequestFreed();
    }
}

bool Connection::Open() {
    _address = AddressText(_socket.PeerAddress());
    if (_socket.Descriptor() < 0) {
        // Closed before it was opened: it is gone in the event loop's next pass.
        deleteLater();
        return false;
    }
    _isAdmitted = _gate->Admit(_address);
    if (!_isAdmitted) {
        _gate->Note("turned a connection away", _address);
        Refuse(TooManyConnections.status, TooManyConnections.body);
        return false;
    }
    _gate->Watch(*this);
    _socket.SetOption(SOL_SOCKET, SO_SNDBUF, SendBufferBytes);
    // A new connection must have sent its first request's head within a few seconds.
    WaitFor(_gate->limits.HeadSeconds);
    UpdateReading();
    return true;
}

void Connection::OnClosed() {
    _linger.stop();
    if (onClosed) {
        onClosed();
    }
    deleteLater();
}

void Connection::Take(Ticket ticket, std::function<void()> serve) {
    _answers.Wait(ticket, std::move(serve));
    TakeRequests();
}

bool Connection::MayTakeRequest() const {
    return _state != State::Closing && _answers.MayServe();
}

void Connection::TakeRequests() {
    if (MayTakeRequest()) {
        _gate->AwaitTurn(*this);
    }
}

bool Connection::ReserveAnswer(Ticket ticket, std::int64_t bytes) {
    return _state != State::Closing && _answers.Reserve(ticket, bytes);
}

void Connection::Answer(Ticket ticket, Response response) {
    if (_state != State::Closing && _answers.Answer(ticket, std::move(response))) {
        SendAnswers();
    }
}

void Connection::SendAnswers() {
    while (_state != State::Closing) {
        if (_writer.IsWriting()) {
            HandOnInTurn();
            if (_writer.IsWriting()) {
                break;
            }
            continue;
        }
        std::optional<AnswerQueue::Ready> ready = _answers.TakeReady();
        if (!ready) {
            break;
        }
        // Once the client has read all that came before, the least rate's time begins anew with this answer, however
        // long the connection waited for its request: a sweep may not have come between to say so.
        if (_socket.Pending() == 0 && Unacknowledged() == 0) {
            _pace.End();
        }
        _writer.Begin(std::move(ready->head), std::move(ready->response.body), ready->isLast,
                      std::move(ready->response.heldUntilWritten));
        _pace.Begin(_gate->now());
    }
    // A refusal is the last answer, after all those before it.
    if (_state == State::Refusing && _answers.IsEmpty() && !_writer.IsWriting()) {
        SendRefusal();
        return;
    }
    MoveAnswerDeadline();
    WaitIdle();
    TakeRequests();
    SendContinue();
    if (_isPaused && IsBetweenRequests() && _answers.IsEmpty() && !_writer.IsWriting() && _socket.Pending() == 0) {
        ResumeReading();
    }
}

void Connection::HandOn() {
    if (_writer.HandOn()) {
        Enter(State::Closing);
        _socket.CloseWhenSent();
    }
}

void Connection::HandOnInTurn() {
    if (!_writer.MayHandOn()) {
        return;
    }
    if (_writer.IsRestAPiece()) {
        HandOn();
    } else {
        _gate->AwaitTurn(*this);
    }
}

void Connection::TakeTurn() {
    if (_state == State::Upgraded) {
        if (onFramesTurn) {
            onFramesTurn();
        }
        UpdateReading(); // What the chat took leaves room for more.
        return;
    }
    if (MayTakeRequest()) {
        const std::function<void()> serve = _answers.TakeServe();
        serve();
    } else {
        HandOn();
    }
    SendAnswers();
}

void Connection::OnSent(std::int64_t bytes) {
    _writer.Sent(bytes);
    _answers.Sent(bytes);
    if (_state == State::Upgraded) {
        if (onFramesSent) {
            onFramesSent(bytes);
        }
        return;
    }
    if (_linger.isActive() && _socket.Pending() == 0) {
        _socket.ShutdownWrite(); // The refusal is out: the client hears that nothing more comes.
    }
    _pace.Took(bytes);
    SendAnswers();
}

void Connection::MoveAnswerDeadline() {
    if (_state == State::Closing || _state == State::Upgraded ||
        (!_writer.IsWriting() && _socket.Pending() == 0 && Unacknowledged() == 0)) {
        _pace.End();
        return;
    }
    _pace.Move(Unacknowledged(), _gate->now());
}

bool Connection::IsReadingBehind() const {
    return _pace.IsBehind(Unacknowledged(), _gate->now());
}

void Connection::WaitIdle() {
    // The client's system may still acknowledge what it has taken: that keeps the least rate's time, not this one.
    if (IsBetweenRequests() && _answers.IsEmpty() && !_writer.IsWriting() && _socket.Pending() == 0) {
        WaitFor(_gate->limits.IdleSeconds);
    }
}

void Connection::WaitFor(std::int64_t seconds) {
    _deadline = _gate->now() + std::chrono::seconds(seconds);
}

bool Connection::SendFrames(std::string_view bytes) {
    if (_state != State::Upgraded || !_answers.HoldUnsent(std::ssize(bytes), /*isBounded=*/true)) {
        return false;
    }
    _socket.Write(bytes);
    return true;
}

std::optional<int> Connection::Yielding() const {
    switch (_state) {
    case State::Open:
        switch (_reading) {
        case Reading::Idle:
            if (_answers.IsEmpty() && _answers.Unsent() == 0) {
                return 0;
            }
            return IsReadingBehind() ? std::optional(1) : std::nullopt;
        case Reading::Head:
            return 1;
        case Reading::Body:
            return IsBehind() ? std::optional(1) : std::nullopt;
        }
        break;
    case State::Upgraded:
        return 2;
    case State::Refusing:
        return 1;
    case State::Closing:
        return std::nullopt;
    }
    return std::nullopt;
}

void Connection::Evict() {
    ReleaseRequest();
    _answers.DropUnsent();
    _pace.End();
    _gate->Leave(_address);
    _gate->Forget(*this);
    _isAdmitted = false;
    _deadline.reset();
    if (_state != State::Upgraded) {
        Enter(State::Closing);
    }
    // The system drops what it still holds for the client, which the client would otherwise go on reading.
    _socket.Abort(/*isReset=*/true);
}

void Connection::Sweep(std::chrono::nanoseconds now) {
    MoveAnswerDeadline();
    if (_pace.Deadline() && now >= *_pace.Deadline()) {
        _gate->Note("closed a connection whose answer was read too slowly", _address);
        Evict();
        return;
    }
    if (_deadline && now >= *_deadline) {
        _deadline.reset();
        OnTimeout();
    }
}

void Connection::OnTimeout() {
    if (_state != State::Open) {
        return;
    }
    switch (_reading) {
    case Reading::Head:
        Refuse(Status::RequestTimeout, "The request took too long");
        break;
    case Reading::Body:
        if (_gate->now() < RequestEnds()) {
            _gate->Note("closed a request whose body came too slowly", _address);
            Refuse(Status::RequestTimeout, "The request's body came too slowly");
        } else {
            Refuse(Status::RequestTimeout, "The request took too long");
        }
        break;
    case Reading::Idle:
        if (_answers.IsEmpty()) {
            Enter(State::Closing);
            _socket.CloseWhenSent();
        }
        break;
    }
}

void Connection::Enter(State state) {
    _state = state;
    _reading = Reading::Idle;
}

void Connection::Refuse(Status status, std::string_view reason) {
    Refuse(Response{status, std::string(reason)});
}

void Connection::Refuse(Response refusal) {
    if (_state != State::Open) {
        return;
    }
    _isRefusedInBody = _reading == Reading::Body;
    Enter(State::Refusing);
    _refusal = std::move(refusal);
    _isContinueDue = false;
    ReleaseRequest();
    // The requests that came whole before this one are answered first.
    StopReading();
    SendAnswers();
}

void Connection::StopReading() {
    _deadline.reset();
    _isPaused = false;
    _isDropping = true;
    _input.SetBound(lingering::PieceBytes);
    DropInput();
    UpdateReading();
}

void Connection::SendRefusal() {
    Enter(State::Closing);
    _deadline.reset();
    Write(_socket, *std::exchange(_refusal, std::nullopt), /*isLast=*/true);
    _isLingering = _gate->MayLinger();
    if (!_isLingering) {
        _socket.CloseWhenSent();
        return;
    }
    // A connection refused in the middle of a body, whose client may go on sending it, lingers apart from the socket
    // once the answer is out, which frees the connection's buffers.
    _socket.SendPending();
    if (_isRefusedInBody && _socket.Pending() == 0 && LingerApart()) {
        return;
    }
    // Once the answer is out, the client hears that nothing more comes, and what it still sends is read and dropped,
    // so that it reads the answer rather than a reset (`OnSent`).
    if (_socket.Pending() == 0) {
        _socket.ShutdownWrite();
    }
    _linger.start(lingering::Time);
    DropInput();
    UpdateReading();
}

bool Connection::LingerApart() {
    if (parent() == nullptr) {
        return false;
    }
    const int descriptor = _socket.HandOver();
    ::shutdown(descriptor, SHUT_WR);
    new Lingerer(descriptor, _gate, parent());
    _isLingering = false; // The lingerer holds the place now.
    OnClosed();
    return true;
}

void Connection::DropInput() {
    _dropped += _input.Skip(_input.Size());
    _input.Clear();
    if (_dropped > lingering::MaxDroppedBytes) {
        _socket.Abort();
    }
}

} // namespace glimmer::backend
