#include "game/achievements/AchievementGroupSchedule.h"

#include <gmock/gmock.h>

namespace glimmer {
namespace {

namespace Schedule = AchievementGroupSchedule;

/// Twenty hours of two ten-hour slots, then four hours of cooldown.
game::AchievementGroupComponent TwoSlotsADay() {
    game::AchievementGroupComponent group;
    group.set_start_timestamp(1'000'000);
    group.set_group_duration(72'000);
    group.set_group_cooldown(14'400);
    group.set_achievement_duration(36'000);
    return group;
}

TEST(AchievementGroupScheduleTest, RefreshesFollowSlotsAndCooldowns) {
    const game::AchievementGroupComponent group = TwoSlotsADay();
    struct Case {
        int64_t Now;
        bool Activates;
        int64_t RefreshTimestamp;
    };
    for (const Case& each : {
             Case{1'050'000, true, 1'072'001},      // the second slot
             Case{1'072'001, false, 1'086'400},     // the cooldown
             Case{1'086'400, true, 1'122'401},      // the next cycle's first slot
             Case{1'000'000 - 1, false, 1'000'000}, // before the first cycle: the one before it has cooled down
         }) {
        const std::optional<AchievementGroupRefresh> refresh = Schedule::RefreshAt(group, each.Now);
        ASSERT_TRUE(refresh) << each.Now;
        EXPECT_EQ(refresh->Activates, each.Activates) << each.Now;
        EXPECT_EQ(refresh->RefreshTimestamp, each.RefreshTimestamp) << each.Now;
    }
}

TEST(AchievementGroupScheduleTest, EverySecondBelongsToItsOwnCycleHoweverFarFromTheStart) {
    // The daily tasks as shipped: one slot a day from the first of January 2024, without a cooldown.
    game::AchievementGroupComponent daily;
    daily.set_start_timestamp(1'704'067'200);
    daily.set_group_duration(86'400);
    daily.set_achievement_duration(86'400);
    const int64_t day400 = 1'704'067'200 + 400 * int64_t{86'400};
    // Two slots and a cooldown, in the cycle that begins on 2 January 2027, at 13:46:40 UTC.
    const game::AchievementGroupComponent twoSlots = TwoSlotsADay();
    const int64_t january2 = 1'798'897'600;
    struct Case {
        const game::AchievementGroupComponent& Group;
        int64_t Now;
        int64_t CycleStart;
        bool IsActive;
        int64_t SlotEnd;
    };
    for (const Case& each : {
             Case{daily, day400 - 2, day400 - 86'400, true, day400}, // the last seconds of day 400
             Case{daily, day400 - 1, day400 - 86'400, true, day400}, Case{daily, day400, day400, true, day400 + 86'400},
             Case{daily, day400 + 1, day400, true, day400 + 86'400},
             // The last minute of the cooldown, whose slot runs on past it.
             Case{twoSlots, january2 - 63, january2 - 86'400, false, january2 - 86'400 + 108'000},
             Case{twoSlots, january2 - 1, january2 - 86'400, false, january2 - 86'400 + 108'000},
             Case{twoSlots, january2, january2, true, january2 + 36'000},
             Case{twoSlots, january2 + 35'999, january2, true, january2 + 36'000},
             Case{twoSlots, january2 + 36'000, january2, true, january2 + 72'000},
             Case{twoSlots, 1'000'000 - 1, 1'000'000 - 86'400, false, 1'000'000 - 86'400 + 108'000}, // before it
         }) {
        const std::optional<AchievementGroupCycle> cycle = Schedule::CycleAt(each.Group, each.Now);
        ASSERT_TRUE(cycle) << each.Now;
        EXPECT_EQ(cycle->CycleStart, each.CycleStart) << each.Now;
        EXPECT_EQ(cycle->IsActive, each.IsActive) << each.Now;
        EXPECT_EQ(cycle->SlotEnd, each.SlotEnd) << each.Now;
    }
    // In the cooldown a refresh empties the group until the next cycle, rather than handing out its first slot early.
    const std::optional<AchievementGroupRefresh> refresh = Schedule::RefreshAt(twoSlots, january2 - 63);
    ASSERT_TRUE(refresh);
    EXPECT_FALSE(refresh->Activates);
    EXPECT_EQ(refresh->RefreshTimestamp, january2);
}

TEST(AchievementGroupScheduleTest, TheNextStartOfAnEmptyGroupIsItsNextSlotWithinTheActivePart) {
    const game::AchievementGroupComponent group = TwoSlotsADay();
    EXPECT_EQ(Schedule::NextStartWithoutActive(group, 1'080'000), 1'086'400);
    EXPECT_EQ(Schedule::NextStartWithoutActive(group, 1'010'000), 1'036'000);
    // The second slot ends with the active part, so what follows it is the next cycle.
    EXPECT_EQ(Schedule::NextStartWithoutActive(group, 1'050'000), 1'086'400);
}

TEST(AchievementGroupScheduleTest, AGroupWithoutLengthsNeverRuns) {
    game::AchievementGroupComponent noSlots = TwoSlotsADay();
    noSlots.set_achievement_duration(0);
    game::AchievementGroupComponent noCycle = TwoSlotsADay();
    noCycle.set_group_duration(0);
    noCycle.set_group_cooldown(0);
    for (const game::AchievementGroupComponent& group : {noSlots, noCycle}) {
        EXPECT_FALSE(Schedule::RefreshAt(group, 1'050'000));
        EXPECT_FALSE(Schedule::NextStartWithoutActive(group, 1'050'000));
        EXPECT_THAT(Schedule::NotificationTimes(group, FromUnixTime(1'000'000), 0), testing::IsEmpty());
    }
}

TEST(AchievementGroupScheduleTest, ACalendarStartTakesThePlaceOfTheTimestamp) {
    game::AchievementGroupComponent group = TwoSlotsADay();
    group.mutable_alt_start_time()->set_year(2026);
    group.mutable_alt_start_time()->set_month(3);
    group.mutable_alt_start_time()->set_day(11);
    group.mutable_alt_start_time()->set_type(game::DateType_Utc);
    EXPECT_EQ(Schedule::Start(group), ToUnixSeconds(DateTime::Utc(2026, 3, 11)));
}

TEST(AchievementGroupScheduleTest, RemindersSkipTheDaysWhoseTriggerFallsIntoACooldown) {
    // Active on one day of every three, from midnight.
    game::AchievementGroupComponent group;
    const DateTime midnight = DateTime::Utc(2026, 3, 11);
    group.set_start_timestamp(ToUnixSeconds(midnight));
    group.set_group_duration(86'400);
    group.set_group_cooldown(2 * 86'400);
    group.set_achievement_duration(86'400);
    group.set_daily_notif_trigger_offset(9 * 3600);

    EXPECT_THAT(Schedule::NotificationTimes(group, midnight, 60),
                testing::ElementsAre(DateTime::Utc(2026, 3, 14, 9, 1), DateTime::Utc(2026, 3, 17, 9, 1),
                                     DateTime::Utc(2026, 3, 20, 9, 1), DateTime::Utc(2026, 3, 23, 9, 1)));
}

TEST(AchievementGroupScheduleTest, ATriggerThatAlwaysFallsIntoACooldownEndsTheSearch) {
    // Active only for the first hour of each day; the trigger comes at noon.
    game::AchievementGroupComponent group;
    const DateTime midnight = DateTime::Utc(2026, 3, 11);
    group.set_start_timestamp(ToUnixSeconds(midnight));
    group.set_group_duration(3600);
    group.set_group_cooldown(86'400 - 3600);
    group.set_achievement_duration(3600);
    group.set_daily_notif_trigger_offset(12 * 3600);

    EXPECT_THAT(Schedule::NotificationTimes(group, midnight, 0), testing::IsEmpty());
}

} // namespace
} // namespace glimmer
