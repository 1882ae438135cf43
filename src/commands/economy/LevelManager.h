#pragma once

#include "commands/economy/GrantManager.h"
#include "common/DateTime.h"
#include "content/KnownETs.h"
#include "engine/core/Object.h"

#include <vector>

namespace glimmer {

class Player;

/// Experience levels. Each level track counts the gains of one resource, from the time that its feature is unlocked,
/// and holds the rewards of the levels reached until the player acknowledges them.
class LevelManager final : public Object {
public:
    static constexpr int PlayerLevelConfig = KnownETs::FeaturePlayerLevel;
    static constexpr int kMaxGrantsBeforeFlatten = 3;

    /// Collects the tracks and catches up on level-ups that changed content has made due. Does nothing again until
    /// `TearDown`. The operations below call it themselves.
    void Init(Player& player, DateTime currTime);
    void TearDown() { _isInit = false; }

    /// From 0.
    int GetLevelIndex(const Player& player, DateTime currTime, int levelConfigEtid);
    /// The experience that the next level takes; 0 at the last level and on a locked track.
    int GetNextLevelTheshold(const Player& player, DateTime currTime, int levelConfigEtid);

    void OnResourceAdded(Player& player, int resourceEtid, int amount, DateTime currTime);

    /// The grants of other kinds, then one for each resource, then one for each expiring resource and lifetime.
    static std::vector<game::Grant> FlattenLevelUpGrants(const GrantSequence& grants);

private:
    struct Track {
        int ConfigEtid = 0;
        int XpCurrencyEtid = 0;
    };

    void PrepareQuery(const Player& player, DateTime currTime);
    bool IsCollected(int levelConfigEtid) const;
    void CheckForLevelConfigs(const Player& player, DateTime currTime);
    void CheckLevelUps(Player& player, DateTime currTime);

    /// In the order collected.
    std::vector<Track> _levelConfigs;
    bool _isInit = false;
    bool _isCollecting = false;
};

} // namespace glimmer
