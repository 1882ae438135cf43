/*
 * Places rectangular gems on square boards by recursive backtracking: each level claims cells for
 * one gem, hands the grid to the next level and releases the cells if that fails. The grid and the
 * origin list are shared by all levels of one search. Boards are searched in door order.
 */
#include "meta/temple/TempleBoards.h"

#include "common/Random.h"
#include "common/Shuffle.h"

namespace glimmer {
namespace {

using Grid = std::vector<std::vector<bool>>;

// The bounds test must come first, as the loop indexes unchecked. On a side of 5, a gem 3 wide
// fits at column 2 (2 + 3 = 5) but not at 3.
bool Fits(const Grid& taken, TempleCell origin, TempleGemShape gem) {
    const int size = static_cast<int>(taken.size());
    if (origin.Row + gem.Height > size || origin.Col + gem.Width > size) {
        return false;
    }
    for (int row = origin.Row; row < origin.Row + gem.Height; ++row) {
        for (int col = origin.Col; col < origin.Col + gem.Width; ++col) {
            if (taken[row][col]) {
                return false;
            }
        }
    }
    return true;
}

void Mark(Grid& taken, TempleCell origin, TempleGemShape gem, bool value) {
    for (int row = origin.Row; row < origin.Row + gem.Height; ++row) {
        for (int col = origin.Col; col < origin.Col + gem.Width; ++col) {
            taken[row][col] = value;
        }
    }
}

// On failure the grid is left as it was on entry. The origins list must already have one slot per
// gem.
bool Place(Grid& taken, const std::vector<TempleGemShape>& gems, std::size_t index, Random& generator,
           std::vector<TempleCell>& origins) {
    if (index == gems.size()) {
        return true;
    }
    const TempleGemShape gem = gems[index];
    std::vector<TempleCell> candidates;
    for (int row = 0; row < static_cast<int>(taken.size()); ++row) {
        for (int col = 0; col < static_cast<int>(taken.size()); ++col) {
            if (Fits(taken, {row, col}, gem)) {
                candidates.push_back({row, col});
            }
        }
    }
    if (candidates.empty()) {
        return false;
    }
    // The shuffle starts from row-by-row order, so changing the scan above would change the layout
    // for a given seed.
    Shuffle(candidates, generator);
    for (const TempleCell origin : candidates) {
        Mark(taken, origin, gem, true);
        if (Place(taken, gems, index + 1, generator, origins)) {
            origins[index] = origin;
            return true;
        }
        Mark(taken, origin, gem, false);
    }
    return false;
}

} // namespace

std::optional<std::vector<TempleCell>> PlaceGems(int gridSize, const std::vector<TempleGemShape>& gems,
                                                 Random& generator) {
    // A negative size becomes an empty grid, where only an empty gem list succeeds.
    Grid taken(static_cast<std::size_t>(std::max(gridSize, 0)),
               std::vector<bool>(static_cast<std::size_t>(std::max(gridSize, 0)), false));
    std::vector<TempleCell> origins(gems.size());
    if (!Place(taken, gems, 0, generator, origins)) {
        return std::nullopt;
    }
    return origins;
}

std::vector<std::optional<std::vector<TempleCell>>> LayTempleBoards(int32_t seed,
                                                                    const std::vector<TempleBoardShape>& doors) {
    Random generator(seed);
    std::vector<std::optional<std::vector<TempleCell>>> boards;
    for (const TempleBoardShape& door : doors) {
        // A failed door still adds an entry, keeping indices aligned with the doors.
        boards.push_back(PlaceGems(door.GridSize, door.Gems, generator));
    }
    return boards;
}

} // namespace glimmer
