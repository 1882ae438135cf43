#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The package's text is UTF-16 in memory and UTF-8 in files.
namespace Lexiweft::Utf8 {

inline constexpr char16_t ReplacementCharacter = 0xFFFD;
inline constexpr char32_t LastSingleUnit = 0xFFFF;

/// Decodes a code point a byte at a time, so that a stream need never be read past it.
class Decoder {
public:
    explicit Decoder(std::uint8_t leadByte);

    bool NeedsMore() const { return _missing > 0; }
    /// Takes the byte if it continues the code point. If it does not, the result is the replacement character.
    bool Accept(std::uint8_t byte);
    /// The replacement character when the bytes were malformed or too few.
    char32_t CodePoint() const { return NeedsMore() ? ReplacementCharacter : _codePoint; }

private:
    char32_t _codePoint = ReplacementCharacter;
    int _missing = 0;
    std::uint8_t _lowestNext = 0x80;
    std::uint8_t _highestNext = 0xBF;
};

/// Malformed bytes become the replacement character.
std::u16string Decode(std::string_view bytes);

/// Throws `std::invalid_argument` for half a surrogate pair.
std::string Encode(std::u16string_view text);

} // namespace Lexiweft::Utf8
