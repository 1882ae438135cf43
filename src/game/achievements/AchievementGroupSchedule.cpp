/*
 * Computes an achievement group's time grid from its content and a given moment. CycleAt does the
 * arithmetic, counting whole cycles from Start and then slots inside the cycle; the refresh,
 * next-start and reminder functions read their answers off its result. No state is kept, so the
 * same group and moment give the same answer.
 */
#include "game/achievements/AchievementGroupSchedule.h"

#include "common/ExactMath.h"
#include "content/Date.h"

namespace glimmer::AchievementGroupSchedule {
namespace {

/// Group times are kept to 32 bits, as the saves of older clients hold them.
int64_t UnixSeconds32(DateTime time) {
    return WrapToInt(ToUnixSeconds(time));
}

} // namespace

int64_t Start(const game::AchievementGroupComponent& group) {
    if (!group.has_alt_start_time()) {
        return group.start_timestamp();
    }
    // A local calendar start is converted to UTC, while one of another kind is taken to be UTC
    // already.
    const DateTime start = ToDateTime(group.alt_start_time());
    return UnixSeconds32(start.Kind() == DateTimeKind::Local ? start.ToUniversalTime()
                                                             : start.WithKind(DateTimeKind::Utc));
}

std::optional<AchievementGroupCycle> CycleAt(const game::AchievementGroupComponent& group, int64_t now) {
    const int64_t cycleLength = int64_t{group.group_duration()} + group.group_cooldown();
    if (cycleLength <= 0 || group.achievement_duration() <= 0) {
        return std::nullopt;
    }
    const int64_t start = Start(group);
    AchievementGroupCycle cycle{.CycleLength = cycleLength, .ActiveLength = group.group_duration()};
    // Rounding down keeps a moment before the start in a cycle that begins at or before it. With
    // start 1000, active 100, cooldown 50 and now 990, the quotient is -1 and the cycle starts at
    // 850.
    cycle.CycleStart = start + FloorDivide(now - start, cycleLength) * cycleLength;
    cycle.IsActive = now <= cycle.ActiveEnd();
    const int64_t slot = FloorDivide(now - cycle.CycleStart, group.achievement_duration());
    // With slots of 40 in a cycle from 1000, now 1090 is in slot 2, which ends at 1120 although
    // the active part ends at 1100.
    cycle.SlotEnd = cycle.CycleStart + group.achievement_duration() * (slot + 1);
    return cycle;
}

std::optional<AchievementGroupRefresh> RefreshAt(const game::AchievementGroupComponent& group, int64_t now) {
    const std::optional<AchievementGroupCycle> cycle = CycleAt(group, now);
    if (!cycle) {
        return std::nullopt;
    }
    if (!cycle->IsActive) {
        return AchievementGroupRefresh{.Activates = false, .RefreshTimestamp = cycle->NextCycleStart()};
    }
    return AchievementGroupRefresh{.Activates = true, .RefreshTimestamp = cycle->SlotEnd + 1};
}

std::optional<int64_t> NextStartWithoutActive(const game::AchievementGroupComponent& group, int64_t now) {
    const std::optional<AchievementGroupCycle> cycle = CycleAt(group, now);
    if (!cycle) {
        return std::nullopt;
    }
    // In a cooldown the slot end lies after now and so past the active end, which selects the next
    // cycle's start.
    return cycle->SlotEnd < cycle->ActiveEnd() ? cycle->SlotEnd : cycle->NextCycleStart();
}

std::vector<DateTime> NotificationTimes(const game::AchievementGroupComponent& group, DateTime firstMidnight,
                                        int spread) {
    std::vector<DateTime> times;
    DateTime trigger = firstMidnight.AddSeconds(group.daily_notif_trigger_offset() + spread);
    for (int day = 0; day < NotificationSearchDays && times.size() < NotificationCount; ++day) {
        // Stepping before the test makes tomorrow the first candidate.
        trigger = trigger.AddDays(1);
        const std::optional<AchievementGroupCycle> cycle = CycleAt(group, UnixSeconds32(trigger));
        // Whether a cycle exists depends on the group alone, so no later day could give one.
        if (!cycle) {
            break;
        }
        if (cycle->IsActive) {
            times.push_back(trigger);
        }
    }
    return times;
}

} // namespace glimmer::AchievementGroupSchedule
