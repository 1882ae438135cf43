#include "dictionary/layouts/CharToIndexPlusOneMap.h"

#include "dictionary/Errors.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace Lexiweft {

CharToIndexPlusOneMap CharToIndexPlusOneMap::Get(std::u16string_view uniqueChars) {
    if (uniqueChars.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw FormatError("The character table is too long.");
    }
    if (std::ranges::adjacent_find(uniqueChars, std::greater_equal{}) != uniqueChars.end()) {
        throw FormatError("The character table is not in ascending order.");
    }

    CharToIndexPlusOneMap map;
    if (!uniqueChars.empty()) {
        map._firstChar = uniqueChars.front();
        map._charToIndexPlusOne.resize(uniqueChars.back() - uniqueChars.front() + 1);
        std::uint16_t indexPlusOne = 0;
        for (const char16_t c : uniqueChars) {
            map._charToIndexPlusOne[c - map._firstChar] = ++indexPlusOne;
        }
    }
    return map;
}

} // namespace Lexiweft
