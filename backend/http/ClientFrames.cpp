#include "backend/http/ClientFrames.h"

#include <QTcpSocket>

#include <linux/in.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>

namespace glimmer::backend {
namespace {

constexpr std::uint8_t MaskBit = 0x80;
constexpr std::uint8_t LengthBits = 0x7F;
constexpr std::size_t MaskBytes = 4;

/// The length of a head whose first two bytes are these.
std::size_t HeadBytes(std::uint8_t second) {
    const std::uint8_t length = second & LengthBits;
    return 2 + (length == 126 ? 2 : length == 127 ? 8 : 0) + MaskBytes;
}

/// Where, in all that the peer has sent, what has come ends: the bytes that the system has received and acknowledged,
/// less those that it still holds for the reader; nothing when the system does not tell.
std::optional<std::int64_t> ReceivedEnd(const QTcpSocket& connection) {
    const int socket = static_cast<int>(connection.socketDescriptor());
    // What arrives between the two questions would make their answers disagree, so they are asked until the system
    // holds as much after as before.
    for (int attempt = 0; attempt < 4; ++attempt) {
        int before = 0;
        int after = 0;
        tcp_info info{};
        socklen_t size = sizeof(info);
        if (::ioctl(socket, SIOCINQ, &before) != 0 || ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
            size < offsetof(tcp_info, tcpi_bytes_received) + sizeof(info.tcpi_bytes_received) ||
            ::ioctl(socket, SIOCINQ, &after) != 0) {
            return std::nullopt;
        }
        if (before == after) {
            return static_cast<std::int64_t>(info.tcpi_bytes_received) - after;
        }
    }
    return std::nullopt;
}

} // namespace

bool ClientFrames::Follow(QByteArrayView bytes) {
    while (!bytes.empty() && !_isUnmasked) {
        if (_payloadLeft > 0) {
            const auto skipped = static_cast<qsizetype>(std::min<std::uint64_t>(_payloadLeft, bytes.size()));
            _payloadLeft -= static_cast<std::uint64_t>(skipped);
            bytes = bytes.sliced(skipped);
            continue;
        }
        _head[_headBytes++] = static_cast<std::uint8_t>(bytes.front());
        bytes = bytes.sliced(1);
        if (_headBytes < 2) {
            continue;
        }
        if ((_head[1] & MaskBit) == 0) {
            _isUnmasked = true;
            break;
        }
        if (_headBytes < HeadBytes(_head[1])) {
            continue;
        }
        const std::uint8_t length = _head[1] & LengthBits;
        _payloadLeft = length < 126 ? length : 0;
        for (std::size_t at = 2; length >= 126 && at < HeadBytes(_head[1]) - MaskBytes; ++at) {
            _payloadLeft = _payloadLeft << 8 | _head[at];
        }
        _headBytes = 0;
    }
    return !_isUnmasked;
}

SocketFrames::SocketFrames(QTcpSocket& socket) : _socket(socket) {
    if (const auto end = ReceivedEnd(socket)) {
        _followed = *end - socket.QTcpSocket::bytesAvailable();
    }
}

bool SocketFrames::Look() {
    const auto end = _followed ? ReceivedEnd(_socket) : std::nullopt;
    if (!end || *end <= *_followed) {
        return true;
    }
    // The socket's own count, not the connection's, which asks this first.
    const qint64 held = _socket.QTcpSocket::bytesAvailable();
    if (*end - held > *_followed) {
        _followed.reset();
        return true;
    }
    const std::int64_t arrived = *end - *_followed;
    _followed = *end;
    return _frames.Follow(_socket.peek(held).sliced(held - arrived));
}

} // namespace glimmer::backend
