#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Element.h"
#include "meta/temple/TempleBoards.h"
#include "ui/temple/TempleWidgets.h"

#include <functional>
#include <optional>
#include <vector>

// The pieces of a temple door's board: its cells with their breakable tiles, and the gems hidden beneath them.

namespace glimmer {

class TempleDoor;

/// One cell of a board. A tap selects it.
class TempleTile final : public Behaviour {
public:
    /// Hidden once broken.
    Element<> Tile{this, "tile"};
    Element<glimmer::Animator> BreakParticles{this, "breakParticles"};

    Ref<TempleDoor> Door;
    TempleCell BoardPos;
    std::function<void(TempleTile&)> OnSelected;

    bool IsBroken() const { return !Tile->ActiveSelf(); }
    void Break();
    void OnCicked();

private:
    Tap _button{this, "button", &TempleTile::OnCicked};
};

/// A gem under a board. The item that carries it is its picture on the board; `DoorGem` is its picture in the door's
/// slot, shown once it has been uncovered.
class TempleGem final : public Behaviour {
public:
    int GridWidth() const { return Setting<int>("gridWidth", 1); }
    int GridHeight() const { return Setting<int>("gridHeight", 1); }
    TempleGemShape Shape() const { return {GridWidth(), GridHeight()}; }
    GameObject& BoardGem() { return *this; }

    /// Missing only where a gem is laid out on its own, away from its door.
    Element<> DoorGem{this, "doorGem", Presence::Optional};
    void ShowOnDoor(bool onDoor);
    Ref<TempleDoor> Door;
    /// Nothing while it has found no place.
    std::optional<TempleCell> BoardOrigin;

    bool Covers(TempleCell cell) const;
};

/// One of the five doors: its art, its board and its chest.
class TempleDoor final : public Behaviour {
public:
    Element<TempleDoorUI> DoorArt{this, "door"};
    Element<> Board{this, "board"};
    Element<TempleChestUI> Chest{this, "chest"};
    Elements<TempleGem> Gems{this, "gems"};
    Elements<TempleTile> BoardTiles{this, "boardTiles"};

    /// The side of the square board.
    int GridSize() const;
    TempleBoardShape Shape() const;
    /// Null outside the board.
    TempleTile* CellAt(TempleCell cell) const;
};

} // namespace glimmer
