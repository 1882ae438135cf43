#pragma once

#include <string>
#include <string_view>

/// Unicode's encodings and character tables. Game code uses them through common/Text.h.
namespace glimmer::Unicode {

// Whatever is malformed becomes U+FFFD. A byte-order mark is a character like any other.
std::u16string DecodeToUtf16(std::string_view utf8);
std::u32string DecodeToCodePoints(std::string_view utf8);
std::string EncodeUtf8(std::u16string_view utf16);
std::string EncodeUtf8(std::u32string_view codePoints);

// The one-to-one case mappings.
char32_t ToUpper(char32_t codePoint);
char32_t ToLower(char32_t codePoint);

bool IsWhiteSpace(char32_t codePoint);

enum class Class {
    Letter,
    Digit,
    CombiningMark,
    /// Control and format characters, surrogates and unassigned code points.
    NonGraphic,
    Other,
};

Class Classify(char32_t codePoint);

} // namespace glimmer::Unicode
