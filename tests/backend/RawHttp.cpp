/*
 * Speaks HTTP and WebSocket over blocking sockets, building requests and frames byte by byte so
 * that tests decide exactly what is sent and when. RawConnection gathers incoming bytes in a
 * buffer, from which Read cuts one answer at a time and leaves the rest for the next call.
 * RawChatSocket makes its handshake through such a connection, then takes the raw bytes by
 * ReadSome and splits them into frames itself. Waiting is done with poll against a time limit, so
 * a silent backend ends a read instead of hanging it.
 */
#include "RawHttp.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace glimmer::test {
namespace {

// The most that one recv takes, 65,536 bytes; the buffers of this size live on the stack.
constexpr std::size_t ChunkBytes = 64 << 10;

// Finds the declared body length, or 0 when there is none. The search runs on a lowered copy, as
// header names may come in any case; positions are the same in both, so the digits are read from
// the original. The line break in the key keeps a longer name that merely ends in the same words
// from matching.
std::size_t ContentLength(std::string_view head) {
    constexpr std::string_view Key = "\r\ncontent-length:";
    std::string lowered(head);
    for (char& letter : lowered) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    const std::size_t at = lowered.find(Key);
    if (at == std::string::npos) {
        return 0;
    }
    std::size_t start = at + Key.size();
    while (start < head.size() && head[start] == ' ') {
        ++start;
    }
    std::size_t length = 0;
    // Stops at the first character that is no digit, here the end of the line; without any digit
    // the length stays 0.
    std::from_chars(head.data() + start, head.data() + head.size(), length);
    return length;
}

} // namespace

// Lays out one whole, final frame. A masked text of 5 bytes starts with 0x81 0x85; one of 300
// bytes starts with 0x81 0xFE 0x01 0x2C, where 126 under the mask bit says that the length follows
// in two bytes. Above 65,535 bytes it follows in eight.
std::string ClientFrame(std::string_view payload, std::uint8_t opcode, bool isMasked) {
    std::string frame(1, static_cast<char>(0x80 | opcode));
    const char mask = isMasked ? '\x80' : '\0';
    if (payload.size() < 126) {
        frame += static_cast<char>(mask | payload.size());
    } else {
        const bool isShort = payload.size() <= 0xFFFF;
        frame += static_cast<char>(mask | (isShort ? 126 : 127));
        // The highest byte goes first, as the protocol has it.
        for (int shift = isShort ? 8 : 56; shift >= 0; shift -= 8) {
            frame += static_cast<char>((payload.size() >> shift) & 0xFF);
        }
    }
    if (isMasked) {
        frame.append(4, '\0');
    }
    return frame + std::string(payload);
}

std::string ChatFrameText(const std::string& commandType, const std::string& payload, const std::string& requestId) {
    return nlohmann::json{{"RequestId", requestId}, {"CommandType", commandType}, {"Payload", payload}}.dump();
}

RawConnection::RawConnection(std::uint16_t port, const char* from, int receiveBufferBytes)
    : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Set before connecting, because the window that TCP can offer is settled in the handshake.
    if (receiveBufferBytes > 0) {
        ::setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
    }
    // The port is left at 0, so the system picks a free one.
    if (from != nullptr) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0) {
            // A constructor that throws gets no destructor call, so the socket must be closed by
            // hand, here and below.
            Close();
            throw std::runtime_error("The connection cannot come from that address");
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_socket < 0 || ::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        Close();
        throw std::runtime_error("The backend accepted no connection");
    }
    // Small writes go out at once instead of being held back to be joined with later ones.
    const int on = 1;
    ::setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// The source is left with -1, so its destructor does not close the socket that this object now
// owns.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : _socket(std::exchange(other._socket, -1)), _received(std::move(other._received)) {}

RawConnection::~RawConnection() {
    Close();
}

void RawConnection::Close() {
    // The descriptor is set to -1 as it is closed, so closing again, as the destructor does after
    // an explicit Close, does nothing.
    if (_socket >= 0) {
        ::close(std::exchange(_socket, -1));
    }
}

void RawConnection::LimitSendBuffer(int bytes) {
    ::setsockopt(_socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes));
}

// The system may take only part of the bytes, so the rest is offered again until none is left.
// MSG_NOSIGNAL makes a closed connection an error, and thus false, rather than a signal that would
// end the process.
bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

RawConnection::Arrival RawConnection::Arrive(std::chrono::milliseconds within) {
    pollfd wanted{_socket, POLLIN, 0};
    // The time is tested first because poll takes a negative timeout as endless. A failed poll
    // counts as nothing arrived.
    if (within.count() <= 0 || ::poll(&wanted, 1, static_cast<int>(within.count())) <= 0) {
        return Arrival::None;
    }
    char chunk[ChunkBytes];
    const ssize_t count = ::recv(_socket, chunk, sizeof(chunk), 0);
    // Both an orderly close, which is 0, and an error such as a reset end the stream.
    if (count <= 0) {
        return Arrival::End;
    }
    _received.append(chunk, static_cast<std::size_t>(count));
    return Arrival::Some;
}

bool RawConnection::Receive(std::chrono::steady_clock::time_point deadline) {
    return Arrive(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())) ==
           Arrival::Some;
}

// Head and body share one deadline. If it passes, the answer is empty with status 0, but what came
// stays in the buffer, so a later Read can go on from there.
RawConnection::Answer RawConnection::Read(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::size_t headEnd = std::string::npos;
    // The whole buffer is searched each time, so a blank line split between two arrivals is still
    // found.
    while ((headEnd = _received.find("\r\n\r\n")) == std::string::npos) {
        if (!Receive(deadline)) {
            return {};
        }
    }
    Answer answer{0, _received.substr(0, headEnd + 4), {}};
    const std::size_t bodyBytes = ContentLength(answer.head);
    while (_received.size() < answer.head.size() + bodyBytes) {
        if (!Receive(deadline)) {
            return {};
        }
    }
    answer.body = _received.substr(answer.head.size(), bodyBytes);
    // Takes off just this answer. Bytes beyond it, such as a next answer or first WebSocket
    // frames, wait for the next Read or ReadSome.
    _received.erase(0, answer.head.size() + bodyBytes);
    if (answer.head.starts_with("HTTP/1.1 ")) {
        // The status starts after the nine characters of the version and its space, and reading
        // stops behind its digits.
        std::from_chars(answer.head.data() + 9, answer.head.data() + answer.head.size(), answer.status);
    }
    return answer;
}

bool RawConnection::WaitForClose(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wanted{_socket, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left can have dropped to 0 or below since the loop's test; at least 1 ms keeps
        // poll from getting a negative, endless timeout.
        if (::poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) <= 0) {
            continue;
        }
        char chunk[ChunkBytes];
        if (::recv(_socket, chunk, sizeof(chunk), 0) <= 0) {
            return true;
        }
    }
    return false;
}

bool RawConnection::WaitForHangUp(std::chrono::milliseconds within) {
    // Unread data must not wake the poll, so POLLIN is not asked for. POLLHUP and POLLERR are
    // reported unasked.
    pollfd wanted{_socket, POLLRDHUP, 0};
    return ::poll(&wanted, 1, static_cast<int>(within.count())) > 0 &&
           (wanted.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool RawConnection::WaitForBytes(std::chrono::milliseconds within) {
    pollfd wanted{_socket, POLLIN, 0};
    return !_received.empty() || ::poll(&wanted, 1, static_cast<int>(within.count())) > 0;
}

void RawConnection::CloseForWriting() {
    ::shutdown(_socket, SHUT_WR);
}

bool RawConnection::ReadSome(std::string& into, std::chrono::milliseconds within) {
    // Bytes already buffered are handed over without waiting. When the time merely runs out,
    // nothing is added and the result is still true.
    const Arrival arrival = _received.empty() ? Arrive(within) : Arrival::Some;
    into += std::exchange(_received, {});
    return arrival != Arrival::End;
}

RawChatSocket::RawChatSocket(std::uint16_t port, const std::string& token, const char* from, int receiveBufferBytes)
    : _connection(port, from, receiveBufferBytes) {
    _connection.Send("GET /Chat/ws?token=" + token +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    // The answer to the handshake has no body, so frames that came right behind it stay in the
    // connection's buffer for ReadFrames.
    _isOpen = _connection.Read().status == 101;
}

bool RawChatSocket::Send(std::string_view text) {
    return _connection.Send(ClientFrame(text));
}

bool RawChatSocket::Send(const std::string& commandType, const std::string& payload) {
    return Send(std::string_view(ChatFrameText(commandType, payload)));
}

bool RawChatSocket::SendAll(const std::string& commandType, const std::vector<std::string>& payloads) {
    std::string frames;
    for (const std::string& payload : payloads) {
        frames += ClientFrame(ChatFrameText(commandType, payload));
    }
    return _connection.Send(frames);
}

bool RawChatSocket::ReadTexts(std::chrono::milliseconds within, const std::function<bool(std::string_view)>& onText) {
    // Frames other than text count as wanted more, so they are passed over without stopping the
    // read.
    return ReadFrames(within, [&](int opcode, std::string_view payload) { return opcode != 1 || onText(payload); });
}

// Splits the stream into frames, then waits for more bytes. Half a frame stays in _unread and half
// a message in _message, so the next call carries on where this one stopped. True means that the
// time ran out or onFrame wanted no more; false, that the stream ended or a closing frame came.
bool RawChatSocket::ReadFrames(std::chrono::milliseconds within,
                               const std::function<bool(int, std::string_view)>& onFrame) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + within;
    while (true) {
        // The backend's frames are not masked.
        while (_unread.size() >= 2) {
            const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(_unread[at]); };
            std::size_t headBytes = 2;
            // The low seven bits are the length itself up to 125. With 126, the next two bytes
            // hold it: 0x01 0x2C gives 300, so the frame takes 304 bytes with its head.
            std::uint64_t size = byte(1) & 0x7F;
            if (size >= 126) {
                headBytes += size == 126 ? 2 : 8;
                if (_unread.size() < headBytes) {
                    break;
                }
                size = 0;
                for (std::size_t at = 2; at < headBytes; ++at) {
                    size = size << 8 | byte(at);
                }
            }
            // Nothing has been removed yet, so once more bytes are in, the frame is read again
            // from its first byte.
            if (_unread.size() < headBytes + size) {
                break;
            }
            const int opcode = byte(0) & 0x0F;
            const bool isFinal = (byte(0) & 0x80) != 0;
            const std::string payload = _unread.substr(headBytes, size);
            // Removed before onFrame is called, so a callback that stops the reading leaves the
            // next frame at the front.
            _unread.erase(0, headBytes + size);
            if (opcode == 8) {
                // The code is the first two bytes, highest first: 0x03 0xE8 is 1000. A closing
                // frame without one gives 0, which differs from having met no such frame.
                _closeCode = payload.size() >= 2
                                 ? static_cast<std::uint8_t>(payload[0]) << 8 | static_cast<std::uint8_t>(payload[1])
                                 : 0;
                return false;
            }
            // Pieces of a message are joined until the final one and handed over as text. Control
            // frames may come in between; they take the other branch and leave the pieces alone.
            if (opcode == 0 || opcode == 1) {
                _message += payload;
                if (isFinal && !onFrame(1, std::exchange(_message, {}))) {
                    return true;
                }
            } else if (!onFrame(opcode, payload)) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return true;
        }
        // An idle wait of at most 100 ms returns true, and the loop then looks at the deadline
        // again.
        if (!_connection.ReadSome(_unread, std::min<std::chrono::milliseconds>(left, std::chrono::milliseconds(100)))) {
            return false;
        }
    }
}

std::uint16_t PortOf(const std::string& url) {
    return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
}

std::string RequestHead(std::string_view method, std::string_view target, std::int64_t bodyBytes,
                        std::string_view moreHeaders) {
    std::string head = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    head += "Content-Length: " + std::to_string(bodyBytes) + "\r\n";
    // The blank line that ends the head follows directly, so each of the further headers must
    // bring its own line end.
    return head + std::string(moreHeaders) + "\r\n";
}

} // namespace glimmer::test
