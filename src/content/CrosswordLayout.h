/*
 * Counts the words of a layout that are not flagged as disconnected; none gives 0.
 */
#pragma once

#include "schema/crossword.pb.h"

#include <algorithm>

namespace glimmer {

inline int NonDisconnectedWordCount(const game::CrosswordLayout& layout) {
    return static_cast<int>(std::ranges::count(layout.words(), false, &game::CrossWord::is_disconnected));
}

} // namespace glimmer
