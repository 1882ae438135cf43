/*
 * Checks the reminders and rewards of the first days' chest with a sandboxed player and clock. A
 * test puts a start time into the player's timers, has the schedule built and reads it back as
 * pairs of link and time. Claims run through the real reward code, while a recording presenter
 * stands in for the chest window and keeps grants, day and reminder kind for comparison. The two
 * halves meet in the claim: a claimed day loses its remaining reminder and pays no second time.
 */
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "meta/dailybonus/DailyBonusPresenter.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"
#include "support/game/Texts.h"

namespace glimmer {
namespace {

using namespace testing;
using test::GrantLines;
using test::Lines;

/// Records the chests instead of showing them.
class ChestRecorder final : public DailyBonusPresenter {
public:
    Task<bool> ShowFirstDaysChest(std::string chestType, std::vector<game::Grant> grants, int statsDay,
                                  bool isInsist) override {
        Shown.push_back({std::move(chestType), Lines(grants), statsDay, isInsist});
        co_return true;
    }

    struct Chest {
        std::string Type;
        GrantLines Grants;
        int Day = 0;
        bool IsInsist = false;
        bool operator==(const Chest&) const = default;
    };
    std::vector<Chest> Shown;
};

class FirstDaysChestTest : public test::CommandTest {
protected:
    FirstDaysChestTest() {
        SetVariant("ftue_reward_notifs", 1);
        ServiceLocator::DailyBonusPresenter.Emplace<ChestRecorder>();
    }
    // Debug is static and outlives the fixture, so a test that turns it on would otherwise change
    // the schedules of later tests.
    ~FirstDaysChestTest() override { FirstDaysChest::Debug = false; }

    static void StartedAt(DateTime start) {
        GivePlayer(fmt::format(R"({{"clientTimers": {{"ftue_notif_daily_bonus": {}}}}})", ToUnixSeconds(start)));
    }

    /// The links that a schedule built now holds, with their times.
    static std::vector<std::pair<std::string, DateTime>> Schedule() {
        test::UseEnglishTexts();
        // A new manager on each call holds nothing from an earlier schedule, so the result shows
        // just what this call built.
        LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
        FirstDaysChest::ScheduleNotifications();
        std::vector<std::pair<std::string, DateTime>> links;
        for (const PendingNotification& pending : notifications.PendingNotifications()) {
            // A pending entry holds an offset from now. Added to the clock, it becomes a fixed
            // time that can still be compared after PassTime.
            links.emplace_back(pending.Link, Now().AddSeconds(pending.TimeOffsetSeconds));
        }
        return links;
    }

    static bool Claim(std::string link) { return test::Await(FirstDaysChest::ClaimReward(std::move(link))); }
    static ChestRecorder& Chests() { return dynamic_cast<ChestRecorder&>(*ServiceLocator::DailyBonusPresenter); }
};

// The sandbox starts on 11 March at noon.
TEST_F(FirstDaysChestTest, TheScheduleHoldsTheRemindersStillAheadAndDropsTheLateOneOfAClaimedDay) {
    const auto at = [](int day, int hour, int minute = 0) { return DateTime::Utc(2026, 3, day, hour, minute); };
    // Day 2 falls 48 hours after the start and day 3 falls 72 hours after it, each with a second
    // reminder an hour later. Day 1 is already behind at noon on the 11th.
    StartedAt(at(10, 10));
    EXPECT_THAT(Schedule(), ElementsAre(Pair("fndb_d2", at(12, 10)), Pair("fndb_d2_insist", at(12, 11)),
                                        Pair("fndb_d3", at(13, 10)), Pair("fndb_d3_insist", at(13, 11))));

    // The clock now stands at 12 March 10:30, between the two reminders of day 2. The one at 11:00
    // is still ahead, so it is the claim that removes it.
    PassTime(22.5h);
    ASSERT_TRUE(Claim("fndb_d2"));
    EXPECT_THAT(Schedule(), ElementsAre(Pair("fndb_d3", at(13, 10)), Pair("fndb_d3_insist", at(13, 11))));

    SetVariant("ftue_reward_notifs", 0);
    EXPECT_THAT(Schedule(), IsEmpty());
}

TEST_F(FirstDaysChestTest, WithoutAStartOrInTheDevelopersModeTheScheduleIsEmptyOrOneMinuteAhead) {
    EXPECT_THAT(Schedule(), IsEmpty());
    FirstDaysChest::SetStartTimestamp();
    const std::int64_t start = Player().GetTimer(FirstDaysChest::StartTimer);
    EXPECT_EQ(start, ToUnixSeconds(Now()));
    PassTime(1h);
    FirstDaysChest::SetStartTimestamp();
    EXPECT_EQ(Player().GetTimer(FirstDaysChest::StartTimer), start);

    FirstDaysChest::Debug = true;
    EXPECT_THAT(Schedule(), ElementsAre(Pair("fndb_d1", Now().AddSeconds(60))));
}

TEST_F(FirstDaysChestTest, ALateReminderGivesItsDaysRewardOnceAndShowsItInAWoodenChest) {
    const int gems = Player().GetCoins(Now());
    ASSERT_TRUE(Claim("fndb_d2_insist"));
    // The flag is named after the day without the suffix, so both links of a day share one claim.
    EXPECT_EQ(Player().GetFlag("fndb_d2"), 1);
    EXPECT_EQ(Player().GetCoins(Now()), gems + 10);
    EXPECT_EQ(Player().GetExpiringResourceValue(KnownETs::ResourceSwap, Now()), 3);
    EXPECT_EQ(Player().GetExpiringResourceValue(KnownETs::ResourceSwap, Now().AddSeconds(86401)), 0);
    EXPECT_THAT(
        Chests().Shown,
        ElementsAre(ChestRecorder::Chest{
            "wood", {{KnownETs::ResourceSwap, 3, game::ExpiringResourceGrant}, {KnownETs::Coins, 10}}, 2, true}));
    EXPECT_THAT(_stats.Of(StatsAction::reward_push_notification_accepted),
                ElementsAre(StatsProperties{{StatsProp::day, 2}, {StatsProp::type, "insist"}}));

    EXPECT_FALSE(Claim("fndb_d2"));
    EXPECT_FALSE(Claim("fndb_d4"));
    EXPECT_FALSE(FirstDaysChest::CheckLink("test"));
    // The check accepts a link whose claim was just refused, so passing it promises no reward.
    EXPECT_TRUE(FirstDaysChest::CheckLink("fndb_d4"));
    EXPECT_EQ(Player().GetCoins(Now()), gems + 10);
    EXPECT_THAT(Chests().Shown, SizeIs(1));

    ASSERT_TRUE(Claim("fndb_d1"));
    EXPECT_EQ(
        Lines(*FirstDaysChest::DayRewards(1)),
        (GrantLines{{KnownETs::ResourceSwap, 3, game::ExpiringResourceGrant}, {KnownETs::ResourceTileUpgrade, 50}}));
    EXPECT_EQ(Chests().Shown.back().Day, 1);
    EXPECT_FALSE(Chests().Shown.back().IsInsist);
}

} // namespace
} // namespace glimmer
