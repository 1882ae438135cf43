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
    /// The tracks that count one resource, in the order collected.
    struct CountedResource {
        int ResourceEtid = 0;
        std::vector<int> ConfigEtids;
    };

    void PrepareQuery(const Player& player, DateTime currTime);
    bool IsCollected(int levelConfigEtid) const;
    void CheckForLevelConfigs(const Player& player, DateTime currTime);
    void CheckLevelUps(Player& player, DateTime currTime);

    /// The tracks' template ids, in the order collected.
    std::vector<int> _levelConfigs;
    /// The resources in the order that their first track was collected.
    std::vector<CountedResource> _xpResourceToConfigId;
    bool _isInit = false;
    bool _isCollecting = false;
};

} // namespace glimmer
