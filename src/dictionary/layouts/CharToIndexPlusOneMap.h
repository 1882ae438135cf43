#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Lexiweft {

/// Finds a character's position in a character table in constant time. It is dense, and covers the span from the
/// table's first character to its last.
class CharToIndexPlusOneMap {
public:
    /// Throws `FormatError` unless the characters ascend strictly and number at most 65,535.
    static CharToIndexPlusOneMap Get(std::u16string_view uniqueChars);

    /// The position plus one, or 0 for a character that is not in the table.
    std::uint16_t operator[](char16_t c) const {
        // A character below the first wraps around, so one comparison guards both ends.
        const std::size_t offset = std::size_t{c} - _firstChar;
        return offset < _charToIndexPlusOne.size() ? _charToIndexPlusOne[offset] : 0;
    }

private:
    char16_t _firstChar = 0;
    std::vector<std::uint16_t> _charToIndexPlusOne;
};

} // namespace Lexiweft
