#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// A plain socket to the backend, for what a well-behaved client never sends: a stalled body, a forged length, many
/// connections at once. Its calls block, so it may be used on any thread.
class RawConnection {
public:
    struct Answer {
        /// 0 when none came in time, or the connection was closed first.
        int status = 0;
        std::string head;
        std::string body;
    };

    /// Throws when the backend does not accept the connection. It comes from the loopback address named, if one is,
    /// and with a receive buffer of that size, if one is given, so that what it leaves unread backs up soon.
    explicit RawConnection(std::uint16_t port, const char* from = nullptr, int receiveBufferBytes = 0);
    RawConnection(RawConnection&& other) noexcept;
    ~RawConnection();

    /// False once the backend has closed or reset the connection.
    bool Send(std::string_view bytes);
    /// Reads the next answer whole.
    Answer Read(std::chrono::milliseconds within = std::chrono::seconds(5));
    /// True when the backend closes the connection within the time; reads and drops whatever comes first.
    bool WaitForClose(std::chrono::milliseconds within = std::chrono::seconds(5));
    /// True when the backend closes or resets the connection within the time, which reads none of what came: so its
    /// system takes no more of what the backend sends meanwhile.
    bool WaitForHangUp(std::chrono::milliseconds within = std::chrono::seconds(5));
    /// Adds what came with an answer that was read to `into`, or else what arrives within the time, if anything;
    /// false once the backend has closed the connection.
    bool ReadSome(std::string& into, std::chrono::milliseconds within);
    /// Waits until something arrives, and leaves it unread; false when nothing does within the time.
    bool WaitForBytes(std::chrono::milliseconds within = std::chrono::seconds(5));
    /// Closes its side for writing, as a client that has sent all that it will, and reads on.
    void CloseForWriting();
    void Close();
    /// Has the system hold no more than this of what is sent, so that a send returns only once the peer has taken
    /// nearly all of it.
    void LimitSendBuffer(int bytes);

private:
    enum class Arrival { Some, None, End };
    /// Reads what arrives within the time into the buffer.
    Arrival Arrive(std::chrono::milliseconds within);
    /// Reads what has arrived into the buffer; false at the end of the stream, or once the time is up.
    bool Receive(std::chrono::steady_clock::time_point deadline);

    int _socket = -1;
    std::string _received;
};

/// A chat socket that speaks as a client must, but reads nothing unless asked to, and answers no ping.
class RawChatSocket {
public:
    /// Makes the handshake with the game token; `IsOpen` tells whether the backend took it. It receives into a buffer
    /// of that size.
    RawChatSocket(std::uint16_t port, const std::string& token, const char* from = nullptr,
                  int receiveBufferBytes = 16 << 10);

    bool IsOpen() const { return _isOpen; }
    /// Sends one text frame; false once the backend has closed or reset the socket.
    bool Send(std::string_view text);
    /// Sends a command as the client frames it.
    bool Send(const std::string& commandType, const std::string& payload);
    /// Sends the commands, each as the client frames it, in one write, so that they arrive together.
    bool SendAll(const std::string& commandType, const std::vector<std::string>& payloads);
    /// Reads as fast as it can, handing each text message to `onText` until that returns false or the time is up;
    /// false when the backend closed the socket first.
    bool ReadTexts(std::chrono::milliseconds within, const std::function<bool(std::string_view)>& onText);
    /// As `ReadTexts`, handing each message and control frame other than a closing one to `onFrame` with its opcode,
    /// a message's as text's.
    bool ReadFrames(std::chrono::milliseconds within, const std::function<bool(int, std::string_view)>& onFrame);
    RawConnection& Connection() { return _connection; }
    /// The code of the closing frame that `ReadTexts` met, if it met one.
    std::optional<int> CloseCode() const { return _closeCode; }

private:
    RawConnection _connection;
    bool _isOpen = false;
    std::optional<int> _closeCode;
    /// What has come of frames not yet read whole, and of a message whose frames have not all come.
    std::string _unread;
    std::string _message;
};

/// A client's frame of that kind, masked with a key of zeros, which leaves the bytes as they are, unless it is to be
/// sent without a mask, as a client never may.
std::string ClientFrame(std::string_view payload, std::uint8_t opcode = 1, bool isMasked = true);
/// A chat command's text as the client frames it.
std::string ChatFrameText(const std::string& commandType, const std::string& payload,
                          const std::string& requestId = "raw");

std::uint16_t PortOf(const std::string& url);
/// A request's head, which declares a body of that many bytes.
std::string RequestHead(std::string_view method, std::string_view target, std::int64_t bodyBytes,
                        std::string_view moreHeaders = {});

} // namespace glimmer::test
