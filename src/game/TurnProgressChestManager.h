#pragma once

#include "common/DateTime.h"
#include "engine/core/Object.h"
#include "schema/collection_content.pb.h"
#include "schema/duel_state.pb.h"

namespace glimmer {

class Player;

/// The chain of chests that the points of a day's turns fill. The filling is part of ending a turn.
class TurnProgressChestManager final : public Object {
public:
    static bool IsFeatureUnlocked();
    /// Whether the feature is unlocked and the player's chest content has chests to fill: the meter, the filling and
    /// the reminders wait for both.
    static bool HasChestsToFill();

    /// The chest that the state is filling, or has filled. The content, or the player's variant of it, may have lost
    /// chests since that one was begun: then it is the last that is left. Needs a chest to fill.
    static const game::TurnProgressChestTuning& CurrentChest(const game::TurnProgressChestState& state);

    /// The chain starts over with each of these local days.
    static int GetCurrentDailyIndex(DateTime nowLocal);

    /// Whether the player's progress belongs to another day.
    static bool IsStateProgressExpired(const Player& player, DateTime nowLocal);

    /// Whether the last chest of the day is full.
    static bool IsStateCapped(const Player& player, DateTime nowLocal);

    /// A reminder of the unfilled chest this evening, and one of the new chests on each morning of the next week.
    void ScheduleLocalNotifications(const Player& player, DateTime nowLocal) const;
};

} // namespace glimmer
