#pragma once

#include "common/DateTime.h"
#include "schema/achievement_content.pb.h"

#include <optional>
#include <vector>

namespace glimmer {

/// Where an achievement group stands in its cycles at one moment, in Unix seconds. A cycle is an active part, cut into
/// slots that each get their own pick of achievements, followed by a cooldown in which the group is empty.
struct AchievementGroupCycle {
    int64_t CycleStart = 0;
    int64_t CycleLength = 0;
    int64_t ActiveLength = 0;
    /// The moment lies in the active part, whose last second counts to it.
    bool IsActive = false;
    /// The end of the slot that holds the moment. The last slot may reach into the cooldown.
    int64_t SlotEnd = 0;

    int64_t ActiveEnd() const { return CycleStart + ActiveLength; }
    int64_t NextCycleStart() const { return CycleStart + CycleLength; }
};

/// What a refresh of the group does at that moment.
struct AchievementGroupRefresh {
    /// Hands out a new pick; otherwise the group is emptied for its cooldown.
    bool Activates = false;
    /// When the group is looked at again: a second after the slot ends, or when the next cycle starts.
    int64_t RefreshTimestamp = 0;
};

/// The time grid of an achievement group's content. Nothing here reads a clock or the player.
namespace AchievementGroupSchedule {

/// Notifications looked for at most this many days ahead, so that a trigger that always falls into a cooldown ends
/// the search.
inline constexpr int NotificationSearchDays = 366;
inline constexpr int NotificationCount = 4;

/// The start of cycle 0: the calendar start when the content gives one, else the timestamp.
int64_t Start(const game::AchievementGroupComponent& group);

/// Nothing for a group whose cycle or slot has no length, which can never run.
std::optional<AchievementGroupCycle> CycleAt(const game::AchievementGroupComponent& group, int64_t now);

/// Nothing for a group that never runs.
std::optional<AchievementGroupRefresh> RefreshAt(const game::AchievementGroupComponent& group, int64_t now);

/// When a group that has no achievements out hands out its next: the end of the slot while that lies inside the
/// active part, else the next cycle's start. Nothing for a group that never runs.
std::optional<int64_t> NextStartWithoutActive(const game::AchievementGroupComponent& group, int64_t now);

/// The times of the group's next daily reminders, from tomorrow on: at the trigger's time of day, moved by `spread`
/// seconds, on the first days whose time lies in an active part. `firstMidnight` is today's 00:00, as a UTC moment.
/// Fewer than four when the search runs out of days, and none for a group that never runs.
std::vector<DateTime> NotificationTimes(const game::AchievementGroupComponent& group, DateTime firstMidnight,
                                        int spread);

} // namespace AchievementGroupSchedule
} // namespace glimmer
