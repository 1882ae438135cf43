#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmer {

class Random;

/// A gem's size on its board, in cells.
struct TempleGemShape {
    int Width = 1;
    int Height = 1;
};

/// A cell of a board: row, then column, from the top left.
struct TempleCell {
    int Row = 0;
    int Col = 0;

    bool operator==(const TempleCell&) const = default;
};

/// One door's board: its side in cells and the gems hidden under it, in placement order.
struct TempleBoardShape {
    int GridSize = 0;
    std::vector<TempleGemShape> Gems;
};

/// Where each gem's top-left cell lies, found by a search that shuffles the free origins with `generator` and backs
/// off from dead ends. Nothing when they do not all fit. Every draw, those of abandoned branches too, comes from the
/// one generator, so a later board depends on the whole search before it.
std::optional<std::vector<TempleCell>> PlaceGems(int gridSize, const std::vector<TempleGemShape>& gems,
                                                 Random& generator);

/// The gems of every door, in door order, from one generator seeded with the window's id: the same layout for every
/// player of a window, and after every return to the temple. A door whose gems found no place has none.
std::vector<std::optional<std::vector<TempleCell>>> LayTempleBoards(int32_t seed,
                                                                    const std::vector<TempleBoardShape>& doors);

} // namespace glimmer
