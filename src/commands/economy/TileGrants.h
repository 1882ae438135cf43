#pragma once

#include "common/DateTime.h"
#include "schema/grants.pb.h"

namespace glimmer {

class GrantContext;
class Player;
class Random;
struct GrantResult;
struct LootTableResult;

/// The grants of the tile collection: functions of the player and the content. With a `grantResult` the reward is
/// given and reported there; with a `lootTableResult` it is only recorded, to be given later or just shown.
namespace TileGrants {

/// A currency of an unlocked set that the player can still use, the sets that lack most weighing most. The set is
/// drawn from the player's stream of command rolls, or from `chooser` outside a command.
void ProcessTileSetCurrencyGrant(Player& player, const game::Grant& grant, DateTime currTime,
                                 LootTableResult* lootTableResult, GrantResult* grantResult,
                                 const GrantContext& grantContext, Random* chooser = nullptr);

/// Parts of the named style, or else parts drawn one by one among the styles of the unlocked sets still lacking parts.
void ProcessTilePartGrant(Player& player, const game::Grant& grant, DateTime currTime, LootTableResult* lootTableResult,
                          GrantResult* grantResult, const GrantContext& grantContext);

} // namespace TileGrants
} // namespace glimmer
