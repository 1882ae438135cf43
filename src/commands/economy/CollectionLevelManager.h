#pragma once

#include "commands/economy/CollectionLadder.h"
#include "common/DateTime.h"
#include "common/Random.h"
#include "engine/core/Object.h"
#include "schema/collection_content.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace game {
class EntityTemplate;
}

namespace glimmer {

class Player;

/// The tile set that a currency belongs to, and what the currency is still good for.
struct TileSetCurrencyUse {
    const game::EntityTemplate* TileSet = nullptr;
    /// The styles not owned; with `OwnsAllTiles`, those that can still be upgraded.
    std::vector<int> UnownedTiles;
    /// Of the styles not owned; -1 without any.
    int CheapestTileCost = -1;
    bool OwnsAllTiles = false;
};

/// The tile collection: styles in sets, bought with each set's currency, and the ladder of rewards that the collection
/// level climbs as they are unlocked and upgraded.
///
/// One is made for each identified player. Its ladder stays as `Init` built it until the next start, and a long session
/// reads the rungs above it from the content; the tiles badge follows the styles that are left to buy.
class CollectionLevelManager final : public Object {
public:
    CollectionLevelManager() = default;
    /// The bots' tiles need no replay: whoever makes the manager seeds their generator as it likes.
    explicit CollectionLevelManager(std::int32_t botTileSeed) : _botTileRandom(botTileSeed) {}

    /// Counts the tile sets that the ladder has unlocked; the sets' own requirements ask for it.
    static constexpr auto kCollectionSetUnlockCounter = CollectionLadder::SetUnlockCounter;

    /// May enqueue a command that works out anew how much of each currency the player still needs.
    void Init(const Player& player, DateTime now);

    const std::vector<const game::EntityTemplate*>& TileSetEts() const { return _tileSetEts; }
    const game::CollectionLevelTuningComponent& CollectionLevelTuning() const { return *_collectionLevelTuning; }
    bool HasTileStyle(int id) const { return _tileStyleIds.contains(id); }
    std::optional<TileSetCurrencyUse> IsTileSetCurrency(const Player& player, int etid) const;

    // The ladder (CollectionLevelManagerLadder.cpp)

    const std::vector<game::CollectionLevelReward>& CollectionLevelUnlocks() const { return _collectionLevelUnlocks; }
    /// The rungs up to at least the level: those built at the start, or, once a long session has climbed past them,
    /// the ladder built anew from the content as far ahead of the level as the start builds it.
    std::vector<game::CollectionLevelReward> CollectionLevelUnlocksReaching(const Player& player, int level) const;
    const std::map<int, game::CollectionLevelReward>& CollectionLevelUnlocksByLevel() const {
        return _collectionLevelUnlocksByLevel;
    }
    /// The reward of the rung at exactly that level, none where no rung stands. A level above the ladder built at the
    /// start, which a long session can reach, is read from the content, so that its reward is not missed.
    std::optional<game::CollectionLevelReward> RewardAt(const Player& player, int level) const;
    /// For each level that unlocks a set, the value that the unlock counter then reaches.
    const std::map<int, int>& NumTileSetUnlockCounterByCollectionLevel() const {
        return _numTileSetUnlockCounterByCollectionLevel;
    }
    /// Once in a player's life, raises the unlock counter to what the collection level has earned.
    void FixMissedCollectionSetUnlocks(Player& player, DateTime gameTime) const;

    // The tiles badge

    /// The wallet calls this before it stores the new amount.
    void OnResourceChanged(Player& player, int currencyEtid, int oldAmount, int newAmount) const;
    /// The first currency whose balance buys a new style; 0 if none does.
    int CanAffordAnyTile(const Player& player, DateTime now) const;
    /// What the cheapest style that the currency still buys costs now, and the largest number once the player owns
    /// them all; none for a currency that bought no style at the start.
    std::optional<int> PriceOfNextStyle(const Player& player, int currencyEtid) const;

    // Bots (CollectionLevelManagerBots.cpp)

    /// Once the stored tiles of the bots have expired, draws new ones and enqueues the command that stores them.
    void RefreshBotTiles(const Player& player, DateTime now, std::span<const std::int64_t> botIds);

private:
    void RegisterTileSet(const Player& player, const game::EntityTemplate& tileSetEt);

    void BuildCollectionLevelUnlocks(const Player& player, DateTime now);

    std::vector<int> BotTileCandidates(const Player& player, DateTime now) const;

    /// Not saved.
    Random _botTileRandom{1};
    const game::CollectionLevelTuningComponent* _collectionLevelTuning =
        &game::CollectionLevelTuningComponent::default_instance();
    std::vector<const game::EntityTemplate*> _tileSetEts;
    std::set<int> _tileStyleIds;
    /// The currencies that had a style left to buy at the start, in the order of the sets. The tiles badge is about
    /// these alone.
    std::vector<int> _pricedCurrencies;
    std::vector<game::CollectionLevelReward> _collectionLevelUnlocks;
    std::map<int, game::CollectionLevelReward> _collectionLevelUnlocksByLevel;
    std::map<int, int> _numTileSetUnlockCounterByCollectionLevel;
};

} // namespace glimmer
