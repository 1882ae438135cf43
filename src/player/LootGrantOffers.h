#pragma once

#include "base/Offers.h"

#include <functional>

namespace game {
class Grant;
} // namespace game

namespace glimmer {

class Player;
struct GrantResult;

/// Opens a grant of a kind that a feature owns, drawn from a loot table, into what it brings. It opens nothing while
/// the feature's manager is not registered.
struct LootGrantOpener {
    std::function<void(Player& player, const game::Grant& grant, GrantResult& opened)> Open;
};

/// One place a grant kind, named as the kind without its "Grant". A kind that no feature has offered brings nothing.
inline Offers<LootGrantOpener> LootGrantOpeners{"The loot tables' feature grants", {"AlbumCardPack"}};

} // namespace glimmer
