#include "backend/http/ClientFrames.h"

#include "backend/http/InputBuffer.h"

#include <algorithm>

namespace glimmer::backend {
namespace {

constexpr std::uint8_t FinalBit = 0x80;
constexpr std::uint8_t ReservedBits = 0x70;
constexpr std::uint8_t OpcodeBits = 0x0F;
constexpr std::uint8_t MaskBit = 0x80;
constexpr std::uint8_t LengthBits = 0x7F;
constexpr std::size_t MaskBytes = 4;
constexpr std::uint64_t MaxControlBytes = 125;
/// What a binary message's payload is read in, to be dropped.
constexpr std::int64_t DroppedPieceBytes = 16 << 10;

/// The length of a head whose second byte is this.
std::size_t HeadBytes(std::uint8_t second) {
    const std::uint8_t length = second & LengthBits;
    return 2 + (length == 126 ? 2 : length == 127 ? 8 : 0) + MaskBytes;
}

bool IsControl(std::uint8_t code) {
    return (code & 0x8) != 0;
}

/// The codes that a peer may close with: those defined for use on the wire, and those of libraries and applications.
bool IsValidCloseCode(int code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

} // namespace

bool IsUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        // The least and most that the second byte may be, which rules out overlong forms, surrogates and code points
        // past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size - at < length || bytes[at + 1] < low || bytes[at + 1] > high) {
            return false;
        }
        for (std::size_t next = 2; next < length; ++next) {
            if ((bytes[at + next] & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

ClientFrames::Event ClientFrames::Next(InputBuffer& from, const std::function<bool()>& mayRead) {
    while (true) {
        switch (_step) {
        case Step::Faulted:
            return {};
        case Step::Head: {
            const std::size_t wanted = _headBytes < 2 ? 2 : HeadBytes(_head[1]);
            const std::int64_t read =
                from.Read(reinterpret_cast<char*>(_head.data() + _headBytes), std::int64_t(wanted - _headBytes));
            if (read <= 0) {
                return {};
            }
            _headBytes += std::size_t(read);
            if (_headBytes == 2 && (_head[1] & MaskBit) == 0) {
                return Fault(close_code::ProtocolError); // Before reading any more of the frame.
            }
            if (_headBytes < 2 || _headBytes < HeadBytes(_head[1])) {
                continue;
            }
            if (Event fault = HeadRead(); fault.kind == Event::Kind::Fault) {
                return fault;
            }
            _step = Step::Held;
            [[fallthrough]];
        }
        case Step::Held:
            if (!mayRead()) {
                return {Event::Kind::Held, {}, 0};
            }
            _step = Step::Payload;
            [[fallthrough]];
        case Step::Payload: {
            if (_payloadLeft > 0) {
                const bool isDropped = !IsControl(_opcode) && _messageOpcode == opcode::Binary;
                std::string& into = IsControl(_opcode) ? _control : _message;
                const auto wanted = std::int64_t(std::min<std::uint64_t>(_payloadLeft, DroppedPieceBytes));
                std::int64_t read = 0;
                if (isDropped) {
                    read = from.Skip(wanted);
                } else {
                    const std::size_t at = into.size();
                    into.resize(at + std::size_t(wanted));
                    read = from.Read(into.data() + at, wanted);
                    into.resize(at + std::size_t(read));
                    for (std::size_t byte = at; byte < into.size(); ++byte) {
                        into[byte] = char(std::uint8_t(into[byte]) ^ _mask[_payloadAt++ % MaskBytes]);
                    }
                }
                if (read <= 0) {
                    return {};
                }
                _payloadLeft -= std::uint64_t(read);
                if (_payloadLeft > 0) {
                    continue;
                }
            }
            _step = Step::Head;
            _headBytes = 0;
            if (Event event = PayloadRead(); event.kind != Event::Kind::NeedMore) {
                return event;
            }
            break;
        }
        }
    }
}

ClientFrames::Event ClientFrames::HeadRead() {
    _isFinal = (_head[0] & FinalBit) != 0;
    _opcode = _head[0] & OpcodeBits;
    const std::uint8_t length = _head[1] & LengthBits;
    _payloadLeft = length < 126 ? length : 0;
    const std::size_t maskAt = HeadBytes(_head[1]) - MaskBytes;
    for (std::size_t at = 2; length >= 126 && at < maskAt; ++at) {
        _payloadLeft = _payloadLeft << 8 | _head[at];
    }
    std::copy_n(_head.begin() + std::ptrdiff_t(maskAt), MaskBytes, _mask.begin());
    _payloadAt = 0;
    if ((_head[0] & ReservedBits) != 0 || (length == 127 && (_head[2] & 0x80) != 0)) {
        return Fault(close_code::ProtocolError);
    }
    if (IsControl(_opcode)) {
        if ((_opcode != opcode::Close && _opcode != opcode::Ping && _opcode != opcode::Pong) || !_isFinal ||
            _payloadLeft > MaxControlBytes) {
            return Fault(close_code::ProtocolError);
        }
        _control.clear();
        return {};
    }
    if (_opcode == opcode::Continuation
            ? _messageOpcode == 0
            : _messageOpcode != 0 || (_opcode != opcode::Text && _opcode != opcode::Binary)) {
        return Fault(close_code::ProtocolError);
    }
    if (_opcode != opcode::Continuation) {
        _messageOpcode = _opcode;
        _message.clear();
    }
    if (_payloadLeft > std::uint64_t(_maxMessageBytes) - std::min<std::uint64_t>(_message.size(), _maxMessageBytes)) {
        return Fault(close_code::TooLarge);
    }
    return {};
}

ClientFrames::Event ClientFrames::PayloadRead() {
    switch (_opcode) {
    case opcode::Ping:
        return {Event::Kind::Ping, std::move(_control)};
    case opcode::Pong:
        return {Event::Kind::Pong, std::move(_control)};
    case opcode::Close: {
        if (_control.empty()) {
            return {Event::Kind::Close, {}, close_code::None};
        }
        const int code = _control.size() >= 2 ? std::uint8_t(_control[0]) << 8 | std::uint8_t(_control[1]) : 0;
        std::string reason = _control.size() >= 2 ? _control.substr(2) : std::string();
        if (!IsValidCloseCode(code)) {
            return Fault(close_code::ProtocolError);
        }
        if (!IsUtf8(reason)) {
            return Fault(close_code::InvalidText);
        }
        return {Event::Kind::Close, std::move(reason), code};
    }
    default:
        break;
    }
    if (!_isFinal) {
        return {};
    }
    const std::uint8_t kind = std::exchange(_messageOpcode, 0);
    if (kind != opcode::Text) {
        _message.clear();
        return {};
    }
    if (!IsUtf8(_message)) {
        return Fault(close_code::InvalidText);
    }
    return {Event::Kind::Text, std::exchange(_message, {})};
}

std::string ServerFrame(std::uint8_t code, std::string_view payload) {
    std::string frame;
    frame.reserve(payload.size() + 10);
    frame.push_back(char(FinalBit | code));
    const std::uint64_t size = payload.size();
    if (size < 126) {
        frame.push_back(char(size));
    } else if (size <= 0xFFFF) {
        frame.push_back(char(126));
        frame.push_back(char(size >> 8));
        frame.push_back(char(size & 0xFF));
    } else {
        frame.push_back(char(127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.push_back(char((size >> shift) & 0xFF));
        }
    }
    frame.append(payload);
    return frame;
}

std::string ClosePayload(int code, std::string_view reason) {
    std::string payload{char(code >> 8), char(code & 0xFF)};
    payload.append(reason.substr(0, MaxControlBytes - 2));
    return payload;
}

} // namespace glimmer::backend
