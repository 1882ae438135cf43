/*
 * Matches emblem names, case included, against a fixed list, and builds asset paths from names in
 * that list alone.
 */
#include "services/social/teams/TeamEmblems.h"

#include <algorithm>
#include <array>

namespace glimmer::TeamEmblems {
namespace {

// One layout a name, in assets/UI/TeamEmblems/.
constexpr std::array<std::string_view, 12> Names{"Star",  "Acorn", "Anchor", "Comet",    "Crown", "Feather",
                                                 "Flame", "Leaf",  "Moon",   "Mountain", "Shell", "Wave"};

} // namespace

std::span<const std::string_view> Packaged() {
    return Names;
}

bool IsPackaged(std::string_view name) {
    return std::ranges::find(Names, name) != Names.end();
}

std::string AssetPath(std::string_view name) {
    std::string path(Folder);
    // `Folder` ends in a slash, so "Moon" gives "UI/TeamEmblems/Moon", while "moon" matches
    // nothing and gives "UI/TeamEmblems/Star".
    path += IsPackaged(name) ? name : Default;
    return path;
}

} // namespace glimmer::TeamEmblems
