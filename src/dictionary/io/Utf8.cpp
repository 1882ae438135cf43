#include "dictionary/io/Utf8.h"

#include <stdexcept>

namespace Lexiweft::Utf8 {
namespace {

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr int SurrogateBits = 10;
constexpr char32_t SurrogateMask = (1 << SurrogateBits) - 1;
constexpr int ContinuationBits = 6;
constexpr char32_t ContinuationMask = (1 << ContinuationBits) - 1;

bool IsHighSurrogate(char32_t unit) {
    return (unit & ~SurrogateMask) == FirstHighSurrogate;
}

bool IsLowSurrogate(char32_t unit) {
    return (unit & ~SurrogateMask) == FirstLowSurrogate;
}

void AppendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint <= LastSingleUnit) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    const char32_t offset = codePoint - (LastSingleUnit + 1);
    text += static_cast<char16_t>(FirstHighSurrogate + (offset >> SurrogateBits));
    text += static_cast<char16_t>(FirstLowSurrogate + (offset & SurrogateMask));
}

void AppendUtf8(std::string& bytes, char32_t codePoint) {
    constexpr char32_t LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = (codePoint > 0x7F) + (codePoint > 0x7FF) + (codePoint > LastSingleUnit);
    bytes += static_cast<char>(LeadMarks[following] | codePoint >> (following * ContinuationBits));
    while (following-- > 0) {
        bytes += static_cast<char>(0x80 | (codePoint >> (following * ContinuationBits) & ContinuationMask));
    }
}

} // namespace

// The narrowed ranges of the second byte rule out overlong forms, surrogates and values beyond U+10FFFF.
Decoder::Decoder(std::uint8_t leadByte) {
    if (leadByte < 0x80) {
        _codePoint = leadByte;
    } else if (leadByte >= 0xC2 && leadByte <= 0xF4) {
        _missing = 1 + (leadByte >= 0xE0) + (leadByte >= 0xF0);
        _codePoint = leadByte & (ContinuationMask >> _missing);
        _lowestNext = leadByte == 0xE0 ? 0xA0 : leadByte == 0xF0 ? 0x90 : 0x80;
        _highestNext = leadByte == 0xED ? 0x9F : leadByte == 0xF4 ? 0x8F : 0xBF;
    }
}

bool Decoder::Accept(std::uint8_t byte) {
    if (byte < _lowestNext || byte > _highestNext) {
        return false;
    }
    _codePoint = _codePoint << ContinuationBits | (byte & ContinuationMask);
    _lowestNext = 0x80;
    _highestNext = 0xBF;
    --_missing;
    return true;
}

std::u16string Decode(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (auto next = bytes.begin(); next != bytes.end();) {
        Decoder decoder(static_cast<std::uint8_t>(*next++));
        while (decoder.NeedsMore() && next != bytes.end() && decoder.Accept(static_cast<std::uint8_t>(*next))) {
            ++next;
        }
        AppendUtf16(text, decoder.CodePoint());
    }
    return text;
}

std::string Encode(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (auto next = text.begin(); next != text.end();) {
        char32_t codePoint = *next++;
        if (IsHighSurrogate(codePoint) && next != text.end() && IsLowSurrogate(*next)) {
            codePoint = LastSingleUnit + 1 + ((codePoint & SurrogateMask) << SurrogateBits | (*next++ & SurrogateMask));
        } else if (IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
            throw std::invalid_argument("Half of a surrogate pair cannot be written.");
        }
        AppendUtf8(bytes, codePoint);
    }
    return bytes;
}

} // namespace Lexiweft::Utf8
