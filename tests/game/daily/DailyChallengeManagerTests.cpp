/*
 * Checks the daily challenge's letter sets, day numbers, stars and reminders. The reminder helper
 * builds both managers anew, schedules, and returns the pending offsets in hours, so a test
 * changes the player's daily state and calls it again to see the difference. Times are local, and
 * the reminder test first moves the clock to noon to make the offsets predictable.
 */
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "support/game/DuelCommandTest.h"
#include "support/game/Texts.h"

namespace glimmer::test {
namespace {

class DailyChallengeManagerTest : public DuelCommandTest {
protected:
    DailyChallengeManagerTest() {
        UseEnglishTexts();
        Unlock("e_feature_daily_challenge");
    }

    /// What a full reschedule queues, in hours from now.
    static std::vector<double> RemindersInHours() {
        // A fresh notification manager starts with nothing pending, so the list holds this run's
        // reminders alone.
        LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
        DailyChallengeManager& daily = ServiceLocator::DailyChallengeManager.Emplace();
        daily.Init();
        daily.ScheduleLocalNotifications();
        std::vector<double> hours;
        for (const PendingNotification& reminder : notifications.PendingNotifications()) {
            hours.push_back(reminder.TimeOffsetSeconds / 3600.0);
        }
        return hours;
    }

    /// The next local noon, so that the day's reminder at 18:00, give or take half an hour, is still to come.
    static void WaitForNoon() {
        const DateTime now = GameTime::NowLocal();
        // Counted from midnight: at 9:00 today's noon is 12 hours in, at 15:00 the next noon is 36
        // hours in. Exactly 12:00 also waits a full day.
        const DateTime noon = now.Date().AddHours(now.Hour() < 12 ? 12 : 36);
        PassTime(Seconds((noon - now).TotalSeconds()));
    }
};

TEST_F(DailyChallengeManagerTest, ALetterSetIsALineOfSixFieldsOfTheirOwnLengths) {
    struct Case {
        const char* Line;
        bool IsSet;
    };
    // After the letters the line gives the words of seven, six, five, five and five letters. The
    // case with ä passes, so lengths count characters and not bytes.
    for (const Case& line :
         {Case{"aeglmnr,general,enrage,alone,angel,lemon", true},
          Case{"äeglmnr,general,enrage,alone,angel,lemon", true},
          Case{"aeglmnr,general,enrage,alone,angel,lemon,extra", false},
          Case{"aeglmn,general,enrage,alone,angel,lemon", false}, Case{"aeglmnr,general,enrage,,alone,angel", false},
          Case{"aeglmnr,general,enrage,alone,angel", false}}) {
        EXPECT_EQ(DailyChallengeLetterSet::Parse(line.Line).has_value(), line.IsSet) << line.Line;
    }
    const auto set = DailyChallengeLetterSet::Parse("aeglmnr,general,enrage,alone,angel,lemon");
    ASSERT_TRUE(set);
    EXPECT_EQ(std::vector({set->Word5_01, set->Word5_02, set->Word5_03, set->Word6, set->Word7}),
              std::vector<std::string>({"alone", "angel", "lemon", "enrage", "general"}));
}

TEST_F(DailyChallengeManagerTest, DaysCountWholeFromTheFirstOf2023TowardZeroAndFilledSlotsGiveStars) {
    const auto day = [](int year, int month, int dayOfMonth, int hour, int minute) {
        return DailyChallengeManager::GetDailyChallengeIndexForDate(
            DateTime(year, month, dayOfMonth, DateTimeKind::Local).AddHours(hour).AddMinutes(minute));
    };
    EXPECT_EQ(day(2023, 1, 1, 23, 59), 0);
    EXPECT_EQ(day(2023, 1, 2, 0, 0), 1);
    EXPECT_EQ(day(2022, 12, 31, 12, 0), 0) << "the last day before the start";
    // Cut toward zero: half a day before the start is -0.5 and becomes 0, a day and a half before
    // is -1.5 and becomes -1.
    EXPECT_EQ(day(2022, 12, 30, 12, 0), -1);

    // The third filled slot earns the first star, so five words give 5 - 2 = 3.
    const std::map<int, int> starsByWords{{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}};
    for (const auto& [words, stars] : starsByWords) {
        game::DailyChallengeGameState played;
        for (int word = 0; word < words; ++word) {
            (*played.mutable_current_entered_words())[word] = "words";
        }
        EXPECT_EQ(DailyChallengeManager::GetStarsEarned(played), stars) << words;
    }
}

TEST_F(DailyChallengeManagerTest, NineRemindersBeginTodayOrTomorrowOnceTodayIsPlayedAndAStreakAddsOneMore) {
    WaitForNoon();
    const std::vector<double> fresh = RemindersInHours();
    ASSERT_EQ(fresh.size(), 9u);
    // From noon to 18:00 is 6 hours; the bounds allow from 20 minutes before to 30 after. With
    // today played, both move by 24 hours.
    EXPECT_GE(fresh.front(), 6 - 20 / 60.0);
    EXPECT_LE(fresh.front(), 6.5);
    for (size_t day = 1; day < fresh.size(); ++day) {
        EXPECT_NEAR(fresh[day] - fresh[day - 1], 24, 1.0 / 3600) << day;
    }

    auto& state = *Record().mutable_daily_challenge_state();
    state.set_last_day_index(DailyChallengeManager::GetDailyChallengeIndex());
    const std::vector<double> played = RemindersInHours();
    ASSERT_EQ(played.size(), 9u);
    EXPECT_GE(played.front(), 30 - 20 / 60.0) << "today is played: the first comes tomorrow";
    EXPECT_LE(played.front(), 30.5);

    state.set_streak(1);
    const std::vector<double> streak = RemindersInHours();
    ASSERT_EQ(streak.size(), 10u);
    // Found by its distance and not by its place in the list: with the first at 30 hours it lies
    // at 39, within 3.6 s.
    EXPECT_EQ(std::ranges::count_if(streak, [&](double at) { return std::abs(at - streak.front() - 9) < 1e-3; }), 1)
        << "the streak's own, nine hours after the first";
}

} // namespace
} // namespace glimmer::test
