#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glimmer::backend {

class InputBuffer;

/// Close codes that the server sends.
namespace close_code {
inline constexpr int Normal = 1000;
inline constexpr int GoingAway = 1001;
inline constexpr int ProtocolError = 1002;
/// The peer's closing frame carried no code.
inline constexpr int None = 1005;
inline constexpr int InvalidText = 1007;
inline constexpr int PolicyViolated = 1008;
inline constexpr int TooLarge = 1009;
} // namespace close_code

/// Whether the text is well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text);

/// Reads the frames that a WebSocket's client sends, straight from the connection's buffer, a head at a time and then
/// its payload, so that each byte is looked at once and nothing is read past the frame whose turn it is. A client's
/// frame must be masked; a control frame is whole and short; a message of several frames is text or binary continued,
/// and no larger in all than the bound; text is UTF-8; a closing frame carries no code or a valid one. Any other frame
/// is a fault, after which nothing more is read.
class ClientFrames {
public:
    struct Event {
        enum class Kind {
            /// The connection holds no more of the frame.
            NeedMore,
            /// The frame's head is whole, and it may not be read yet.
            Held,
            Text,
            Ping,
            Pong,
            /// The peer closes, with `code` (`close_code::None` for none) and its reason as the payload.
            Close,
            /// The peer broke the protocol: the socket closes with `code`.
            Fault,
        };
        Kind kind = Kind::NeedMore;
        std::string payload;
        int code = 0;
    };

    explicit ClientFrames(std::int64_t maxMessageBytes) : _maxMessageBytes(maxMessageBytes) {}

    /// Reads until a text message or a control frame is whole, the connection holds nothing more, or a fault. Once a
    /// frame's head is whole, `mayRead` is asked whether it may be read; while it says no, it is held, and asked again
    /// at the next call. Binary messages are read and dropped.
    Event Next(InputBuffer& from, const std::function<bool()>& mayRead);

private:
    enum class Step { Head, Held, Payload, Faulted };

    Event HeadRead();
    Event PayloadRead();
    Event Fault(int code) {
        _step = Step::Faulted;
        return {Event::Kind::Fault, {}, code};
    }

    const std::int64_t _maxMessageBytes;
    Step _step = Step::Head;
    /// The most that a head holds: two bytes, a length of eight and a mask of four.
    std::array<std::uint8_t, 14> _head{};
    std::size_t _headBytes = 0;
    std::uint8_t _opcode = 0;
    bool _isFinal = false;
    std::array<std::uint8_t, 4> _mask{};
    std::uint64_t _payloadLeft = 0;
    std::uint64_t _payloadAt = 0;
    /// The control frame's payload, and the message's that its frames have brought so far; 0 while no message is
    /// under way, else its first frame's opcode.
    std::string _control;
    std::string _message;
    std::uint8_t _messageOpcode = 0;
};

/// A server's frame: unmasked, whole.
std::string ServerFrame(std::uint8_t opcode, std::string_view payload);
/// A closing frame's payload: the code and the reason.
std::string ClosePayload(int code, std::string_view reason = {});

namespace opcode {
inline constexpr std::uint8_t Continuation = 0x0;
inline constexpr std::uint8_t Text = 0x1;
inline constexpr std::uint8_t Binary = 0x2;
inline constexpr std::uint8_t Close = 0x8;
inline constexpr std::uint8_t Ping = 0x9;
inline constexpr std::uint8_t Pong = 0xA;
} // namespace opcode

} // namespace glimmer::backend
