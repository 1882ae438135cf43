/*
 * Builds the common stem of a level's file names, refusing ids that would alter a path.
 */
#include "content/levels/ILevelDataManager.h"

#include "content/tuning/WordLevelContent.h"

#include <algorithm>

namespace glimmer {

bool IsSafeLevelId(std::string_view levelId) {
    constexpr std::string_view Separators = "/\\?#%";
    // NUL is tested by itself, because a view made from a literal ends at the first one.
    return std::ranges::none_of(levelId, [&](char c) { return c == '\0' || Separators.find(c) != Separators.npos; });
}

std::string LevelFileStem(const std::string& levelId) {
    if (!IsSafeLevelId(levelId)) {
        throw std::invalid_argument("A level id may not contain a separator: " + levelId);
    }
    return WordLevelComponent::WordLevelToName(levelId);
}

} // namespace glimmer
