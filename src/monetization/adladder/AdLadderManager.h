#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "schema/templates.pb.h"

#include <optional>
#include <set>

namespace glimmer {

class Player;

/// Where a player stands on one ad ladder. A run is live while fewer than `duration_seconds` have passed since its
/// first claim; a ladder without a live run stands at tier 0.
namespace AdLadder {

/// The ladder component of that template, or null.
const game::AdLadderComponent* FindComponent(const Player& player, int ladderEtid);
/// Whether the player's run on that ladder is still going at `now`.
bool IsRunLive(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder, DateTime now);
/// The tier that the next claim pays: the run's `current_tier` while it is live, else 0. It equals the number of
/// tiers once all of a live run is claimed.
int CurrentTier(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder, DateTime now);
/// When the player's live run ends; none without one.
std::optional<DateTime> RunEnd(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder,
                               DateTime now);

} // namespace AdLadder

/// Knows the content's ad ladders, schedules the reminder that a ladder has started again, and tells whether the next
/// tier of a ladder is free.
class AdLadderManager final : public Object {
public:
    /// Takes every template tagged `AdLadder` that is both a ladder and a feature.
    void Init(const Player& player);
    /// One notification for each unlocked ladder with a run and a reminder text, at the end of the run.
    void ScheduleLocalNotifs(const Player& player) const;
    bool IsFreeRewardAvailable(const Player& player, int entityTemplateId) const;

    /// The ids of the ladders that `Init` took.
    const std::set<int>& AllAdLadders() const { return _allAdLadders; }

private:
    /// Ids only: each use reads the template from the player's content.
    std::set<int> _allAdLadders;
};

namespace ServiceLocator {
inline Slot<glimmer::AdLadderManager> AdLadders{"AdLadders"};
} // namespace ServiceLocator

} // namespace glimmer
