/*
 * Draws the tile styles that bots show, so that the enqueued command can store them on the
 * player's record. A refresh passes two gates, the cosmetics feature and the expiry of the stored
 * tiles, then gathers the candidate styles and rolls for each bot whether it uses a tile, at what
 * level and which one. The rolls share the manager's own generator, and the record itself is only
 * read here.
 */
#include "commands/economy/CollectionLevelManager.h"

#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr int Percent = 100;

// Walks the shares in order, taking each from the roll until one covers what is left. With shares
// 50, 30 and 20, a roll of 85 leaves 35, then 5, which is below 20, so the level is 3.
int RollBotTileLevel(const Player& player, Random& random) {
    int roll = random.Next(Percent);
    int level = 1;
    for (const int share : player.Tuning().bot_tile_levels_percents()) {
        if (roll < share) {
            return level;
        }
        roll -= share;
        ++level;
    }
    // Reached when the shares add up to less than the roll needs, or when there are none.
    return 1;
}

} // namespace

void CollectionLevelManager::RefreshBotTiles(const Player& player, DateTime now, std::span<const std::int64_t> botIds) {
    Random& random = _botTileRandom;
    if (!RequirementManager::CheckFeature(KnownETs::FeatureCosmetics) ||
        ToDateTime(player.Record().bot_tiles_state().expiry()) > now) {
        return;
    }
    const std::vector<int> candidates = BotTileCandidates(player, now);
    // With no candidates nothing is enqueued, so the stored tiles stay, and the index draw below
    // is not asked for a number under zero.
    if (candidates.empty()) {
        return;
    }
    std::map<std::int64_t, game::BotTileLevel> botTiles;
    for (const std::int64_t botId : botIds) {
        // A bot that fails this roll gets no entry in the map, and an id listed twice keeps its
        // last draw.
        if (random.Next(Percent) < player.Tuning().bot_using_tile_percent()) {
            game::BotTileLevel& tile = botTiles[botId];
            tile.set_tile_level(RollBotTileLevel(player, random));
            tile.set_tile_id(candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))]);
        }
    }
    WrapErrors(Enqueue(SetBotTilesCommand::Create(botTiles)));
}

std::vector<int> CollectionLevelManager::BotTileCandidates(const Player& player, DateTime now) const {
    std::vector<int> candidates;
    for (const game::EntityTemplate* tileSetEt : _tileSetEts) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
        // A set must be visible to the player and also meet its separate requirements for use by
        // bots; premium sets are left out whatever those say.
        if (tileSet.is_premium_set() || !RequirementManager::CheckVisibility(tileSet.requirement_set(), player, now) ||
            !RequirementManager::CheckRequirements(tileSet.bot_use_reqs(), player, now)) {
            continue;
        }
        for (const auto& [etid, style] : TileStylesOf(player, tileSet)) {
            if (!style.is_exclusive_tile()) {
                candidates.push_back(etid);
            }
        }
    }
    return candidates;
}

} // namespace glimmer
