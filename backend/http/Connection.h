#pragma once

#include "backend/http/AnswerPace.h"
#include "backend/http/AnswerQueue.h"
#include "backend/http/AnswerWriter.h"
#include "backend/http/BodyPace.h"
#include "backend/http/Framing.h"
#include "backend/http/Gate.h"
#include "backend/http/Http.h"
#include "backend/http/InputBuffer.h"
#include "backend/http/Socket.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// One client's connection. It reads each request as its bytes arrive, its head (`RequestReader`) and its body, and
/// hands it whole to `Gate::onRequest`: it is the only reader of its requests, so that what is served is what it
/// counted. It answers itself, closing the connection, when a request is too large (413), too slow or its body behind
/// the least rate (408), unframed (411, 400), no request or one whose head HTTP/1.1 does not allow (400), of a head too
/// large or of too many lines (431), of a method (501) or version (505) that the server does not serve, of an
/// expectation that it does not meet (417), over its address's allowance (429), refused by the gate's `checkHead` or
/// finds the server full (503): after the answers to the requests that came before it, all of them. A request that
/// says that it is the last (`Framing::isLast`) is answered so, after those before it, and nothing that came after it
/// is read. It writes the answers in the order of their requests, whenever they are ready, a piece at a time as the
/// socket drains, and takes a request that comes after another only once most of the answers before it are out.
/// Between a request and its answer it reads nothing more, so that a client that has closed its side once it sent the
/// request is still answered. Its client must take an answer at the least rate, as its system acknowledges it, or it
/// is closed. A WebSocket handshake is a request like the others until its head is whole and the gate has let it
/// through (`HandshakeRefusal`, `Gate::checkUpgrade`), and then the connection is the chat's (`Gate::onUpgrade`).
class Connection final : public QObject {
public:
    using Ticket = AnswerQueue::Ticket;

    /// Takes the accepted descriptor, and is gone once it has closed.
    Connection(std::shared_ptr<Gate> gate, int descriptor, QObject* parent);
    ~Connection() override;

    /// Takes a place among the connections. False when there is none, in which case the connection has answered so
    /// and closes by itself.
    bool Open();
    /// Has the request served in its network's turn, once what the answers before it have yet to send is no more than a
    /// piece.
    void Take(Ticket ticket, std::function<void()> serve);
    /// Takes room in the gate for the request's answer before it is made (`Request::reserveAnswer`).
    bool ReserveAnswer(Ticket ticket, std::int64_t bytes);
    /// Writes the answer once those before it are written, if the gate has room for it, or else answers 503 and closes.
    /// Does nothing once the connection is closing.
    void Answer(Ticket ticket, Response response);
    /// Answers 408 to a request that has taken too long, and closes a connection that has been idle too long or whose
    /// client takes its answer more slowly than the least rate.
    void Sweep(std::chrono::nanoseconds now);
    /// Once the connection carries a WebSocket (`Gate::onUpgrade`): hands the socket frames, which hold the gate's room
    /// for what is unsent until the system takes them; false, handing on nothing, when there is no room for them.
    bool SendFrames(std::string_view bytes);
    /// What has come of the chat's frames and is not read yet, the bytes that followed the handshake's head first.
    /// What it holds, up to its bound, holds its sender back: the connection reads more only once some is taken.
    InputBuffer& Frames() { return _input; }
    /// Has `onFramesTurn` called in its network's turn.
    void AwaitFramesTurn() { _gate->AwaitTurn(*this); }
    /// What the chat socket hears: more of its frames have come, its turn to read them has, the system has taken
    /// this many bytes of what it sent, and the connection has closed (it is deleted in the event loop's next pass).
    std::function<void()> onFramesArrived;
    std::function<void()> onFramesTurn;
    std::function<void(std::int64_t bytes)> onFramesSent;
    std::function<void()> onClosed;
    /// Hands the system now what it takes of what is written, rather than in the event loop's next pass.
    void SendPending() { _socket.SendPending(); }
    /// Closes once the system has taken what is written.
    void CloseWhenSent() { _socket.CloseWhenSent(); }
    /// Closes at once; with `isReset`, the system drops what it still holds for the client too.
    void Abort(bool isReset = false) { _socket.Abort(isReset); }
    /// Open, and not closing.
    bool IsConnected() const { return _socket.IsConnected(); }
    /// What is written that the system has yet to take.
    std::int64_t Pending() const { return _socket.Pending(); }
    /// What the system holds of what was written that the client's system has yet to acknowledge.
    std::int64_t Unacknowledged() const { return _socket.Unacknowledged(); }
    QHostAddress PeerAddress() const { return _socket.PeerAddress(); }
    QHostAddress LocalAddress() const { return _socket.LocalAddress(); }
    std::uint16_t LocalPort() const { return _socket.LocalPort(); }

    const std::string& Address() const { return _address; }
    /// How readily the connection gives up its place to a newcomer, lowest first: between requests, which costs its
    /// client nothing but a new connection, then in the middle of a request's head, its handshake or its body that has
    /// fallen behind the least rate, or its answer that its client reads behind it, then a chat socket; nothing while
    /// it waits for an answer, or is in the middle of a request's body or an answer that keeps up with the least rate.
    std::optional<int> Yielding() const;
    /// Whether its request's body has so far come more slowly than the least rate.
    bool IsBehind() const;
    /// Whether its client has so far taken the answers that are being written more slowly than the least rate, or has
    /// taken none of them for a while: what the client's system has acknowledged counts as taken.
    bool IsReadingBehind() const;
    /// What the request whose body is coming in holds of the gate's bytes; 0 when none is.
    std::int64_t Incoming() const { return _reading == Reading::Body ? _held : 0; }
    /// What its answers hold of the gate's room for what is not yet sent.
    std::int64_t Unsent() const { return _answers.Unsent(); }
    /// Gives up its place among the connections at once, and closes.
    void Evict();
    /// Its turn has come to serve the request that waits, or else to hand the socket the next piece of its answer
    /// (`Gate::AwaitTurn`).
    void TakeTurn();
    /// The order in which the connections were opened.
    const std::uint64_t serial;

private:
    /// What the connection does: it reads requests and writes their answers, carries a chat socket, answers the
    /// requests that came before a refused one and then the refusal, or closes once its last answer is out.
    enum class State { Open, Upgraded, Refusing, Closing };
    /// Which part of a request an open connection reads: none, between requests, its head or its body. Any other
    /// state reads none.
    enum class Reading { Idle, Head, Body };
    /// Reads what the system holds into the connection's buffer, and takes what it may of it.
    void OnReadable();
    /// Takes what the buffer holds of the requests, until it holds no more or the connection reads no more.
    void ReadRequests();
    /// Has the socket read while the connection takes more: its buffer has room, and it is not paused.
    void UpdateReading();
    void OnClosed();
    /// Reads what has come of the request's head, and acts on the head once it is whole.
    void ReadHead();
    /// Reads what has come of the request's body, and hands the request on once it is whole.
    void ReadBody();
    void BeginRequest();
    void OnHead();
    /// The head asks for a WebSocket: hands the connection to the chat, which answers it and reads the frames that
    /// follow.
    void Upgrade();
    /// Hands the whole request on, and waits for its answer.
    void EndRequest();
    /// Writes the answers that are ready, in their order, and moves the connection on: to its refusal, to its next
    /// request, or to a body whose client waits to be told to send it.
    void SendAnswers();
    /// Hands the socket the next pieces of the answer that is being written, until it holds a piece's worth, and closes
    /// once the last answer is handed on.
    void HandOn();
    /// Hands the socket the rest of an answer that fits in a piece at once, and waits for its turn for a larger one's
    /// next piece.
    void HandOnInTurn();
    void OnSent(std::int64_t bytes);
    /// Tells a client that waits to send its body that the body is wanted, once the answers before it are out: the
    /// body's time begins then.
    void SendContinue();
    /// Whether the body's time has not begun, as its client waits to be told to send it.
    bool IsAwaitingContinue() const { return _isContinueDue && _bodyPace.Received() == 0; }
    /// Reads nothing until the answers are out, so that the client's closing its side is heard only then: the socket
    /// closes once its peer has, and what it has been handed is sent.
    void PauseReading();
    void ResumeReading();
    /// Reads no more requests: what came after the refused one is dropped.
    void StopReading();
    /// Writes the refusal, once the answers before it are out, or, for a body, once the one that is being written is,
    /// and closes.
    void SendRefusal();
    /// Whether the first request that waits may be served (`AnswerQueue::MayServe`), as the connection is not closing.
    bool MayTakeRequest() const;
    /// Waits for its network's turn to serve the first request that waits, if it may be.
    void TakeRequests();
    /// Moves the time by which the client must have taken the answers on at the least rate.
    void MoveAnswerDeadline();
    void OnTimeout();
    /// Leaves the reading of requests for the state.
    void Enter(State state);
    bool IsBetweenRequests() const { return _state == State::Open && _reading == Reading::Idle; }
    void WaitIdle();
    void WaitFor(std::int64_t seconds);
    /// Holds and counts bytes of the body, which move its deadline on at the least rate; false when they find no room,
    /// in which case the request has been answered so.
    bool HoldBody(std::int64_t bytes);
    /// Sets the time by which the body must have come, as what has come of it says.
    void MoveBodyDeadline();
    /// When the request that is coming in must be whole: `RequestSeconds` after its first byte, or, if it is longer,
    /// the time that its body's size needs at the least rate, from the body's first byte.
    std::chrono::nanoseconds RequestEnds() const;
    /// Gives back what the request that is coming in announced and holds.
    void ReleaseRequest();
    void Refuse(Status status, std::string_view reason);
    void Refuse(Response refusal);
    /// Hands the descriptor, whose answer is out, to a lingerer of its own, and closes the socket, which frees its
    /// buffers; false when it cannot.
    bool LingerApart();
    void DropInput();

    std::shared_ptr<Gate> _gate;
    Socket _socket;
    /// Hands the answers to the socket, in their order.
    AnswerWriter _writer;
    /// What was read and not yet taken: of a request's head, its body, or a chat's frames.
    InputBuffer _input;
    std::string _address;
    bool _isAdmitted = false;
    State _state = State::Open;
    Reading _reading = Reading::Idle;
    /// Reads the requests: what the head of the one that is coming in said, and what is to come of its body.
    RequestReader _reader;
    /// What has come of the body.
    std::string _body;
    /// Whether the request that was read is the connection's last, after which nothing is read.
    bool _isLastRequestRead = false;
    /// Whether the client of the request that is coming in waits for a word to send its body.
    bool _isContinueDue = false;
    bool _isPaused = false;
    /// Whether what comes is read and dropped, after a refusal or the last request.
    bool _isDropping = false;
    /// The answer to the refused request, and whether it was refused in the middle of its body.
    std::optional<Response> _refusal;
    bool _isRefusedInBody = false;
    /// How fast the body of the request that is coming in comes.
    BodyPace _bodyPace;
    /// What the request that is coming in announced, and what it holds of the gate's bytes: those that have come.
    std::int64_t _announced = 0;
    std::int64_t _held = 0;
    /// The answers in the order of their requests, the requests that wait for them, and what they hold of the gate.
    AnswerQueue _answers;
    /// How fast the client takes the answers that are being written.
    AnswerPace _pace;
    std::int64_t _largest = 0;
    std::int64_t _dropped = 0;
    std::optional<std::chrono::nanoseconds> _deadline;
    /// When the request that is coming in began, and whether one came before it on this connection.
    std::chrono::nanoseconds _requestBegan{};
    bool _hasHadRequest = false;
    /// A refused connection is cut off once this has run out, on the real clock.
    QTimer _linger;
    bool _isLingering = false;
};

} // namespace glimmer::backend
