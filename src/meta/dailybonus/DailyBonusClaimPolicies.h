#pragma once

#include "common/DateTime.h"

#include <memory>
#include <optional>

namespace game {
class DailyBonusSystemComponent;
class EntityTemplate;
} // namespace game

namespace glimmer {

class Player;

/// The timing of a daily bonus: when the current claim period began and when the next claim opens. The bonus's own
/// rules never compute period boundaries themselves. All times are UTC; nothing here writes state or logs. Each answer
/// is decided as at the time asked about, never by a clock of its own: a claim decides by its command's time.
class IDailyBonusClaimPolicy {
public:
    virtual ~IDailyBonusClaimPolicy() = default;

    /// The start of the claim period that `currTime` falls in.
    virtual DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                                     DateTime currTime) const = 0;
    /// The earliest time of the next claim.
    virtual DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                                   DateTime currTime) const = 0;
    /// The nominal length of a period at `currTime`, which spaces the reminders. 0 when there is none.
    virtual int SecondsBetweenClaims(const Player& player, DateTime currTime) const = 0;
};

/// The policy that the component selects, or null when it selects none.
std::unique_ptr<IDailyBonusClaimPolicy> ClaimPolicyOf(const game::DailyBonusSystemComponent& component);

} // namespace glimmer
