#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are held as UTF-8, but the game counts letters and lengths in UTF-16 code units: "été" has three, not five.

namespace glimmer {

/// Malformed bytes become U+FFFD.
std::u16string ToUtf16(std::string_view text);

/// Lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(char16_t unit);

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);

int Utf16Length(std::string_view text);

/// At most `length` code units from `start` on; empty when `start` is past the end.
std::string Utf16Substring(std::string_view text, size_t start, size_t length = std::string::npos);

/// One text for each code unit: the tiles that spell a word.
std::vector<std::string> SplitLetters(std::string_view word);

// Case changes letter for letter, in any script, so a word keeps its length: "ß" stays "ß".
char16_t ToUpper(char16_t unit);
char16_t ToLower(char16_t unit);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

bool IsLetter(char16_t unit);
bool IsWhiteSpace(char16_t unit);

/// True for a text that is empty or all white space.
bool IsBlank(std::string_view text);

/// Without white space of any script at either end.
std::string Trim(std::string_view text);

/// Without any of the ASCII `characters` at either end.
std::string Trim(std::string_view text, std::string_view characters);

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);

std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace glimmer
