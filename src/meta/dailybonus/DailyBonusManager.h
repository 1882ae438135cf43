#pragma once

#include "common/DateTime.h"
#include "common/TimeSpan.h"
#include "schema/grants.pb.h"

#include <optional>
#include <vector>

namespace game {
class DailyBonusState;
} // namespace game

namespace glimmer {

class Player;

/// The daily bonuses of one player: content templates with a `DailyBonusSystemComponent`, each collected once a claim
/// period. Every operation takes the bonus's template id and hands the work to the behaviour and the claim policy that
/// its component selects. Only the daily-bonus commands call the operations that change state; views, the lobby's
/// button and the requirements read.
///
/// A bonus has no saved state until its first update: until then it reads as claimable, so that a screen asks for
/// the update (`DailyBonusUpdateRequired`).
class DailyBonusManager {
public:
    explicit DailyBonusManager(Player& player) : _player(player) {}

    bool DailyBonusUpdateRequired(int entityTemplateId, DateTime currentTime) const;
    /// Deals a new offer, or renews the one there is.
    void DoUpdate(int entityTemplateId, DateTime currentTime);
    /// Null without a saved state.
    const game::DailyBonusState* GetState(int entityTemplateId) const;
    /// What was paid, as it is to be shown; nothing, and no change, when there was nothing to pay.
    std::optional<std::vector<game::Grant>> ClaimDailyBonusReward(int entityTemplateId, const game::Grant& claimedGrant,
                                                                  DateTime currTime, int claimedIndex);

    bool HasClaimableFreeReward(int entityTemplateId, DateTime currentTime) const;
    bool HasClaimableReward(int entityTemplateId, DateTime currentTime) const;
    int GetNumClaimableRewards(int entityTemplateId, DateTime currentTime) const;
    TimeSpan TimeUntilClaimable(int entityTemplateId, DateTime currentTime) const;

    /// Queues the reminders of every daily bonus that the player has a state for.
    void ScheduleDailyBonusNotifications(DateTime time) const;

private:
    struct Bonus;
    /// Null, with an error logged, for a template that is missing or no daily bonus.
    std::optional<Bonus> Find(int entityTemplateId) const;
    bool IsVisibleAndUnlocked(const Bonus& bonus, DateTime currentTime) const;

    Player& _player;
};

} // namespace glimmer
