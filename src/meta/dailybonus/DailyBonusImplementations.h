#pragma once

#include "common/DateTime.h"
#include "common/TimeSpan.h"
#include "schema/economy_state.pb.h"
#include "schema/grants.pb.h"

#include <memory>
#include <optional>
#include <vector>

namespace game {
class DailyBonusSystemComponent;
class EntityTemplate;
} // namespace game

namespace glimmer {

class IDailyBonusClaimPolicy;
class Player;

/// What a daily bonus offers in a period, and how a claim of it is paid. A missing `state` is one not dealt yet.
class IDailyBonusImplementation {
public:
    virtual ~IDailyBonusImplementation() = default;

    virtual bool IsUpdateRequired(const game::EntityTemplate& et, const Player& player,
                                  const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                  DateTime currentTime) const = 0;
    virtual game::DailyBonusState Init(const game::EntityTemplate& et, Player& player,
                                       const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const = 0;
    virtual void Update(const game::EntityTemplate& et, Player& player, game::DailyBonusState& state,
                        const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const = 0;
    /// Pays the reward that `claimedIndex` names, and answers the grants to show: the summed resources first. Nothing,
    /// with the state unchanged, when there is no such reward to pay. `state` must not be read again after it returns,
    /// because paying may change the player's record.
    virtual std::optional<std::vector<game::Grant>> ClaimReward(const game::EntityTemplate& et, Player& player,
                                                                game::DailyBonusState& state,
                                                                const IDailyBonusClaimPolicy& claimPolicy,
                                                                const game::Grant& claimedGrant, DateTime currTime,
                                                                int claimedIndex) const = 0;
    virtual bool CanClaimFreeReward(const game::EntityTemplate& et, const Player& player,
                                    const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                    DateTime currentTime) const = 0;
    bool CanClaimAnyReward(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                           const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const {
        return GetNumClaimableRewards(et, player, state, claimPolicy, currentTime) > 0;
    }
    virtual int GetNumClaimableRewards(const game::EntityTemplate& et, const Player& player,
                                       const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                       DateTime currentTime) const = 0;
    virtual TimeSpan TimeRemainingToNextClaim(const game::EntityTemplate& et, const Player& player,
                                              const game::DailyBonusState* state,
                                              const IDailyBonusClaimPolicy& claimPolicy,
                                              DateTime currentTime) const = 0;
};

/// The reminders of a daily bonus, which only the game on the device schedules.
class IDailyBonusClientImplementation {
public:
    virtual ~IDailyBonusClientImplementation() = default;

    virtual void ScheduleNotifications(const game::EntityTemplate& et, const Player& player,
                                       const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                       DateTime currentTime) const = 0;
};

class DailyBonusBehaviour : public IDailyBonusImplementation, public IDailyBonusClientImplementation {};

/// The behaviour that the component selects, or null when it selects none.
std::unique_ptr<DailyBonusBehaviour> ImplementationOf(const game::DailyBonusSystemComponent& component);

/// A period's fresh cards: the first is free, a second may follow, and the rest show what the player missed.
namespace DailyBonusRandomCards {
inline constexpr char NotificationKey[] = "daily_bonus_ready";
inline constexpr int NotificationCount = 30;
} // namespace DailyBonusRandomCards

/// A free reward on a cooldown, and a ladder of rewards climbed one video at a time.
namespace DailyBonusRvLadder {
inline constexpr char NotificationKey[] = "daily_bonus_rv_ladder_ready";

/// The grant of the first free reward whose requirements pass for the player at `when`; an empty grant when none does.
game::Grant GetFreeReward(const game::DailyBonusRvLadder& ladder, const Player& player, DateTime when);
/// The rungs of the first ladder whose requirements pass for the player at `when`; empty when none does.
std::vector<game::Grant> GetRVRewardLadder(const game::DailyBonusRvLadder& ladder, const Player& player, DateTime when);
} // namespace DailyBonusRvLadder

} // namespace glimmer
