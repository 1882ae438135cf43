#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

class QTcpSocket;

namespace glimmer::backend {

/// Follows the frames that a chat socket's client sends, by their heads alone, to tell whether each is masked, as a
/// client's frame must be: an unmasked one is a protocol error, after which the socket is closed.
class ClientFrames {
public:
    /// Follows the bytes that came after those followed before; false from the head of the first unmasked frame on.
    bool Follow(QByteArrayView bytes);

private:
    /// The most that a head holds: two bytes, a length of eight and a mask of four.
    std::array<std::uint8_t, 14> _head{};
    std::size_t _headBytes = 0;
    /// What is left of the payload of the frame whose head was the last.
    std::uint64_t _payloadLeft = 0;
    bool _isUnmasked = false;
};

/// Follows what comes on a socket whose handshake is complete, and which holds only frames from here on, before Qt's
/// WebSocket reads it. The system tells where in the stream what the socket holds ends, so each byte is followed once,
/// however much of what was followed before Qt has read meanwhile.
class SocketFrames {
public:
    explicit SocketFrames(QTcpSocket& socket);

    /// Follows what has come since it last looked; false from the first unmasked frame on. Should Qt have read bytes
    /// that were never followed, there is no telling where a frame begins, and nothing more is followed.
    bool Look();

private:
    QTcpSocket& _socket;
    ClientFrames _frames;
    /// Where in the stream the bytes followed end; nothing once it has lost track.
    std::optional<std::int64_t> _followed;
};

} // namespace glimmer::backend
