#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>

namespace glimmer {

class Player;

struct MetaAndLevel {
    /// The summary of the player's progress, as JSON.
    std::string Meta;
    int Level = 0;
};

/// Publishes the local player's progress in the social profile, where other players see it.
class GameProfileManager final : public Object {
public:
    /// Without `force`, publishes at most every five minutes. False when it could not.
    Task<bool> UpdateProfileMeta(bool force);

    static MetaAndLevel GetMetaAndLevel();

    /// Publishes at once, unawaited, whenever a level track of the player climbs.
    void FollowLevelUps(Player& player);

private:
    /// Seconds of real time since start-up.
    std::optional<double> _lastSync;
};

} // namespace glimmer
