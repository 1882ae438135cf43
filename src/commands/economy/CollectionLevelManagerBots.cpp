#include "commands/economy/CollectionLevelManager.h"

#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr int Percent = 100;

} // namespace

void CollectionLevelManager::RefreshBotTiles(const Player& player, DateTime now, std::span<const std::int64_t> botIds) {
    if (!RequirementManager::CheckFeature(KnownETs::FeatureCosmetics) ||
        ToDateTime(player.Record().bot_tiles_state().expiry()) > now) {
        return;
    }
    const std::vector<int> candidates = BotTileCandidates(player, now);
    if (candidates.empty()) {
        return;
    }
    std::map<std::int64_t, game::BotTileLevel> botTiles;
    for (const std::int64_t botId : botIds) {
        if (_rng.Next(Percent) < player.Tuning().bot_using_tile_percent()) {
            game::BotTileLevel& tile = botTiles[botId];
            tile.set_tile_level(RollBotTileLevel(player));
            tile.set_tile_id(PickAny(candidates));
        }
    }
    WrapErrors(Enqueue(SetBotTilesCommand::Create(botTiles)));
}

std::vector<int> CollectionLevelManager::BotTileCandidates(const Player& player, DateTime now) const {
    std::vector<int> candidates;
    for (const game::EntityTemplate* tileSetEt : _tileSetEts) {
        const game::TileSetComponent& tileSet = tileSetEt->components().tile_set();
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

int CollectionLevelManager::RollBotTileLevel(const Player& player) {
    int roll = _rng.Next(Percent);
    int level = 1;
    for (const int share : player.Tuning().bot_tile_levels_percents()) {
        if (roll < share) {
            return level;
        }
        roll -= share;
        ++level;
    }
    return 1;
}

} // namespace glimmer
