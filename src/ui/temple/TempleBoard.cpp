/*
 * Holds the geometry of a temple door's square board. Tiles lie in one row-major list, so the side
 * comes from their count, and a lookup outside the board gives null.
 */
#include "ui/temple/TempleBoard.h"

#include "common/ExactMath.h"

#include <cmath>

namespace glimmer {

GLIMMER_SCRIPT(TempleTile);
GLIMMER_SCRIPT(TempleGem);
GLIMMER_SCRIPT(TempleDoor);

void TempleTile::Break() {
    BreakParticles->Play("burst");
    Tile->SetActive(false);
}

void TempleTile::OnCicked() {
    if (OnSelected) {
        OnSelected(*this);
    }
}

// Half-open on both axes: a gem 2 wide at column 1 covers columns 1 and 2, not 3. A gem without a
// place covers nothing.
bool TempleGem::Covers(TempleCell cell) const {
    return BoardOrigin && BoardOrigin->Row <= cell.Row && cell.Row < BoardOrigin->Row + GridHeight() &&
           BoardOrigin->Col <= cell.Col && cell.Col < BoardOrigin->Col + GridWidth();
}

void TempleGem::ShowOnDoor(bool onDoor) {
    BoardGem().SetActive(!onDoor);
    if (DoorGem) {
        DoorGem->SetActive(onDoor);
    }
}

int TempleDoor::GridSize() const {
    return TruncateToInt(std::sqrt(static_cast<float>(BoardTiles.Count())));
}

TempleBoardShape TempleDoor::Shape() const {
    TempleBoardShape shape{.GridSize = GridSize()};
    for (const TempleGem* gem : Gems) {
        shape.Gems.push_back(gem->Shape());
    }
    return shape;
}

TempleTile* TempleDoor::CellAt(TempleCell cell) const {
    const int size = GridSize();
    if (cell.Row < 0 || cell.Col < 0 || cell.Row >= size || cell.Col >= size) {
        return nullptr;
    }
    // On a board of side 4, row 1 and column 2 give tile 6.
    return BoardTiles[static_cast<std::size_t>(cell.Row * size + cell.Col)];
}

} // namespace glimmer
