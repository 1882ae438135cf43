#pragma once

#include "backend/http/ClientFrames.h"
#include "backend/http/Framing.h"
#include "backend/http/Http.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

class Connection;

/// Why a WebSocket handshake's head is not one that a server may accept, if it is not: a GET that asks to upgrade the
/// connection to a WebSocket (400 otherwise), of version 13 (426, naming it), with a key of sixteen bytes in base64
/// (400).
std::optional<Response> HandshakeRefusal(const Framing& head);

/// The server's end of a chat socket, on the connection whose handshake it answers. It reads the client's frames in
/// the connection's network's turn, from the connection's own bounded buffer, a frame at a time, and stops reading
/// while the frame whose turn it is may not be read yet, so that the system holds the client back. It answers the
/// latest ping once the pong before it is out, so that a client that reads nothing is owed one pong at most. What it
/// sends takes the gate's room for what is unsent until the system has taken it.
class ChatSocket final : public QObject {
public:
    struct Hooks {
        /// Whether the client may send another frame now; asked once for each frame, before it is read.
        std::function<bool()> mayRead;
        std::function<void(std::string)> onText;
        std::function<void()> onPong;
        /// The system has taken this many bytes more of what was sent.
        std::function<void(std::int64_t bytes)> onWritten;
    };

    /// Answers the handshake, whose head was this (one that `HandshakeRefusal` takes), with the frames' reading held
    /// until `Start`.
    ChatSocket(Connection& connection, const Framing& head, QObject* parent);
    ~ChatSocket() override;

    /// Begins to read, with the hooks, and tries again this long after a frame was held.
    void Start(Hooks hooks, std::chrono::milliseconds retry);

    /// The path and query of the handshake's target.
    const std::string& Target() const { return _target; }
    /// Whether frames may still be sent: its connection is open, and it has not begun to close.
    bool IsOpen() const;
    bool IsConnected() const;
    /// The client's address.
    const std::string& Address() const { return _address; }
    /// What the connection holds of what was sent, not yet taken by the system.
    std::int64_t BytesToWrite() const;
    Connection* Carrier() const { return _connection; }

    /// Sends the text as one message; the socket is cut off when the gate has no room for it.
    void SendText(std::string_view text);
    void Ping();
    /// Sends a closing frame, hands no more messages on, and closes the connection once the frame is out; cuts it off
    /// if its client has not taken the frame within a grace time, as when the client began to close.
    void Close(int code);
    /// Cuts the connection off at once, and has the system drop what it still holds for the client.
    void Abort();

private:
    /// Has the frames read in the connection's turn, unless the one whose turn it is is held.
    void OnFramesArrived();
    /// Reads frames for a moment, in the network's turn.
    void ReadInTurn();
    void Send(std::uint8_t code, std::string_view payload);
    /// Hands no more messages on and closes the connection once its client has taken what was sent, or at the end of
    /// the grace time if it has not taken it by then, dropping what the system still holds for it.
    void BeginClosing();
    /// Closes the connection once its client's system has taken all that was sent, or looks again in a while.
    void CloseOnceTaken();
    /// Sends the pong owed, if the one before is out, and hands it to the system at once.
    void SendPong();

    QPointer<Connection> _connection;
    std::string _target;
    std::string _address;
    ClientFrames _frames;
    Hooks _hooks;
    std::chrono::milliseconds _retry{};
    bool _isStarted = false;
    bool _isHeld = false;
    bool _isClosing = false;
    bool _isReadingDone = false;
    QTimer _retryTimer;
    QTimer _graceTimer;
    QTimer _takenTimer;
    /// What has been handed to the connection in all.
    std::int64_t _handed = 0;
    /// Where the last pong ends in what was handed; the payload of the latest ping, while a pong is owed to it.
    std::int64_t _pongEnds = 0;
    std::optional<std::string> _owedPong;
};

} // namespace glimmer::backend
