#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <map>

namespace glimmer {

/// Unlocks a style, or raises an owned one by a level. Answers with a `BuyOrUpgradeTileCommandResult`.
namespace BuyOrUpgradeTileCommand {
struct Args {
    int TileEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace BuyOrUpgradeTileCommand

namespace EquipTileCommand {
/// `NULL_ETID` equips none.
struct Args {
    /// `NULL_ETID` equips none.
    int TileEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace EquipTileCommand

/// Answers with the grants of a chest, and with none for a level that unlocked a set.
namespace ClaimCollectionLevelCommand {
struct Args {
    int CollectionLevel = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimCollectionLevelCommand

namespace ClearTilesBadgeCommand {
game::PlayerCommand Create();
}

namespace SetTilesBadgeCommand {
struct Args {
    int TileCurrEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetTilesBadgeCommand

/// Replaces the record of how much of each set's currency the player can still use.
namespace SetTileCurrTotalCommand {
game::PlayerCommand Create(const std::map<int, int>& tileCurrs);
}

/// Replaces the tiles that bots show, by bot id, and sets when they expire.
namespace SetBotTilesCommand {
game::PlayerCommand Create(const std::map<std::int64_t, game::BotTileLevel>& botTiles);
}

} // namespace glimmer
