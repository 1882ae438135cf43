#pragma once

#include "dictionary/DawgExtensions.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Lexiweft::test {

using Words = std::vector<std::u16string>;

/// Hexadecimal text as bytes: two digits for a byte, and a leading "#" for a decimal number stored as an int32.
inline std::string Bytes(const std::string& text) {
    std::ostringstream bytes;
    BinaryWriter writer(bytes);
    std::istringstream tokens(text);
    for (std::string token; tokens >> token;) {
        if (token.starts_with('#')) {
            writer.Write(std::int32_t{std::stoi(token.substr(1))});
        } else {
            writer.Write(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
        }
    }
    return bytes.str();
}

template <std::ranges::input_range Range>
auto ToVector(const Range& range) {
    std::vector<std::ranges::range_value_t<Range>> items;
    std::ranges::copy(range, std::back_inserter(items));
    return items;
}

Words WordsOf(const std::ranges::input_range auto& entries) {
    Words words;
    for (const auto& entry : entries) {
        words.push_back(entry.first);
    }
    return words;
}

inline Dawg<bool> Build(const Words& words) {
    return DawgExtensions::ToDawg(words, std::identity{}, [](const auto&) { return true; });
}

template <typename TPayload = bool>
Dawg<TPayload> Load(const std::string& bytes) {
    std::istringstream stream(bytes);
    return Dawg<TPayload>::Load(stream);
}

std::string YaleBytes(const auto& dawg) {
    std::ostringstream stream;
    dawg.SaveTo(stream);
    return stream.str();
}

std::string MatrixBytes(const auto& dawg) {
    std::ostringstream stream;
    dawg.SaveAsMatrixDawg(stream);
    return stream.str();
}

/// The words "a" and "ab" in the old layout, which nothing writes.
inline std::string OldLayoutBytes() {
    return Bytes("#3 #2  62 61 00  00 00 01  01 00 #0 01  01 00 #1 00");
}

} // namespace Lexiweft::test
