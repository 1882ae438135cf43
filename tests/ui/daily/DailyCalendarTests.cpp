/*
 * Checks the daily challenge's calendar, from the rules that lay out a month and rate a day to the
 * dialogs that sell a replay or keep a streak. The rules are mostly called as static functions
 * that take the present date or day index as an argument, so tables of cases can cover them. The
 * dialog tests write the player's record or replace content first, open the dialog as a task, let
 * time run, then tap or go back and await the answer. The last parts cover the scheduled reminders
 * and the strip of days shown on completion.
 */
#include "app/Registry.h"
#include "base/Environment.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "commands/daily/DailyChallengeCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/daily/DailyChallengeManager.h"
#include "platform/NotificationCenter.h"
#include "platform/StandIn.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/daily/DailyChallengeCompleteOverlay.h"
#include "ui/daily/DailyMetaCalendarView.h"
#include "ui/daily/DailyMetaScreenView.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"
#include "ui/dialogs/daily/DailyChallengeMetaReplayDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using CalendarDayState = DailyMetaCalendarCellView::CalendarDayState;
using TapAction = DailyMetaCalendarCellView::TapAction;
using testing::ElementsAre;

// Six rows of seven days. The longest case, 31 days after 6 leading ones, takes 37 cells, so a
// trailing day is left in any month.
constexpr int Grid = 42;

// The stars are stored as given and not worked out from the words. The words fill the slots from
// 0, and the default of five is the number that earns three stars in the rating test.
game::DailyChallengeGameState Day(bool isComplete, int stars, int entered = 5) {
    game::DailyChallengeGameState day;
    day.set_is_complete(isComplete);
    day.set_stars_earned(stars);
    for (int slot = 0; slot < entered; ++slot) {
        (*day.mutable_current_entered_words())[slot] = "words";
    }
    return day;
}

// Keeps the order of the cells, and takes hidden cells too if their state matches.
std::vector<int> NumbersOf(const std::vector<DailyMetaCalendarView::CalendarDay>& days, CalendarDayState state) {
    std::vector<int> numbers;
    for (const auto& day : days) {
        if (day.State == state) {
            numbers.push_back(day.DayNumber);
        }
    }
    return numbers;
}

int Hidden(const std::vector<DailyMetaCalendarView::CalendarDay>& days) {
    return static_cast<int>(std::ranges::count(days, true, &DailyMetaCalendarView::CalendarDay::IsHidden));
}

// A month, the moment it is looked at, and the layout expected. Leading counts the cells before
// the first of the month and FirstLeading is the number in the first of them, not used when there
// are none. Current is the length of the month, and Playable how many of its days have come by
// Now.
struct MonthCase {
    const char* Name;
    int Year, Month;
    DateTime Now;
    int Leading, FirstLeading, Current, Playable, HiddenCells;
};

// The one rating of a day: its words, within what its time allows, a limit holding for the whole of its last second.
TEST(DailyDayRating, TheWordsGiveTheStarsThatTheTimeAllows) {
    game::DailyMetaTuning tuning;
    tuning.set_time_limit_3_stars_seconds(180);
    tuning.set_time_limit_2_stars_seconds(480);
    struct Case {
        int Entered;
        std::int64_t PlayedMs;
        int Stars;
    };
    // Words and time each allow a number of stars and the lower one holds. Four words allow two,
    // but 600 seconds allow one, so the day gets one. Two words get none however fast they came.
    // The time is cut to whole seconds: 180'999 ms still counts as 180, 181'000 ms is past the
    // limit.
    for (const Case& test : {Case{5, 0, 3},
                             {5, 180'999, 3},
                             {5, 181'000, 2},
                             {5, 480'999, 2},
                             {5, 481'000, 1},
                             {5, 3'600'000, 1},
                             {4, 10'000, 2},
                             {3, 10'000, 1},
                             {2, 10'000, 0},
                             {4, 600'000, 1}}) {
        // The stored stars are 0, so a rating above that has to come from the words and the time.
        game::DailyChallengeGameState day = Day(/*isComplete=*/true, 0, test.Entered);
        day.set_time_played_ms(test.PlayedMs);
        EXPECT_EQ(DailyChallengeManager::StarsOfPlay(day, tuning), test.Stars) << test.Entered << " " << test.PlayedMs;
    }
}

TEST(DailyMetaCalendarLayout, LaysOutTheWeeksOfTheMonth) {
    const DateTime march11(2026, 3, 11, 15, 0, 0, DateTimeKind::Local);
    // A row is hidden when it holds no day of the month and is the last: in the leap February 2
    // leading days and 29 others end in the fifth row, which leaves 7 cells to hide. In August 6
    // and 31 reach the sixth row, so nothing is hidden.
    const MonthCase cases[] = {
        // March 2026 starts on a Sunday: no leading days, and a trailing row to hide; today is the 11th.
        {"starts on Sunday", 2026, 3, march11, 0, 0, 31, 11, 7},
        // August 2026 starts on a Saturday and has 31 days: all six rows are used.
        {"starts on Saturday", 2026, 8, DateTime(2026, 8, 20, DateTimeKind::Local), 6, 26, 31, 20, 0},
        {"leap February", 2028, 2, DateTime(2028, 2, 29, DateTimeKind::Local), 2, 30, 29, 29, 7},
        // February 2015 starts on a Sunday and has 28 days: two trailing rows, of which the last is hidden.
        {"four whole weeks", 2015, 2, DateTime(2015, 2, 1, DateTimeKind::Local), 0, 0, 28, 1, 7},
        // January counts its leading days back from December's 31st.
        {"January", 2027, 1, DateTime(2027, 1, 5, DateTimeKind::Local), 5, 27, 31, 5, 0},
        {"a month gone by", 2026, 2, march11, 0, 0, 28, 28, 7},
    };
    for (const MonthCase& month : cases) {
        SCOPED_TRACE(month.Name);
        const auto days = DailyMetaCalendarView::LayOutMonth(month.Year, month.Month, month.Now, Grid);
        ASSERT_EQ(days.size(), static_cast<size_t>(Grid));
        const int leading = month.Leading;
        // With no leading days the first cell is the first of the month itself.
        EXPECT_EQ(days[0].DayNumber, leading > 0 ? month.FirstLeading : 1);
        if (leading > 0) {
            // The leading days run on to the end of the month before: for August 26 + 6 - 1 = 31.
            EXPECT_EQ(days[leading - 1].DayNumber, month.FirstLeading + leading - 1);
            EXPECT_EQ(days[leading - 1].State, CalendarDayState::DifferentMonth);
            // A day of the month before has a number to show but no date of its own.
            EXPECT_EQ(days[leading - 1].Date, DateTime::MinValue());
        }
        const auto playable = NumbersOf(days, CalendarDayState::CurrentMonthPlayable);
        const auto future = NumbersOf(days, CalendarDayState::CurrentMonthFuture);
        // A day of the month is either playable or in the future, so the two lists together give
        // its length.
        EXPECT_EQ(playable.size() + future.size(), static_cast<size_t>(month.Current));
        EXPECT_EQ(std::ssize(playable), month.Playable);
        EXPECT_EQ(Hidden(days), month.HiddenCells);
        EXPECT_EQ(days[leading].Date, DateTime(month.Year, month.Month, 1, DateTimeKind::Local));
        // The numbers start again at 1 after the month. In March 2026 that is cell 31, in August
        // cell 6 + 31 = 37.
        EXPECT_EQ(days[leading + month.Current].DayNumber, 1) << "the first trailing day";
    }
}

TEST(DailyMetaCalendarLayout, AWeekFromMondayLeadsWithTheDaysBeforeTheFirstSinceMonday) {
    // March 2026 starts on a Sunday, the last day of a week from Monday: February's last six days lead.
    const auto march = DailyMetaCalendarView::LayOutMonth(2026, 3, DateTime(2026, 3, 11, DateTimeKind::Local), Grid,
                                                          DayOfWeek::Monday);
    // February 2026 has 28 days, so its last six start at 28 - 6 + 1 = 23.
    EXPECT_EQ(march[0].DayNumber, 23);
    EXPECT_EQ(march[5].State, CalendarDayState::DifferentMonth);
    EXPECT_EQ(march[6].Date, DateTime(2026, 3, 1, DateTimeKind::Local));
    EXPECT_EQ(march[6 + 31].DayNumber, 1);
    // The 30th and 31st of March fall in cells 35 and 36, so the sixth row is needed and stays
    // visible.
    EXPECT_EQ(Hidden(march), 0);

    // June 2026 starts on a Monday: no leading days, and two trailing rows, of which the last is hidden.
    const auto june =
        DailyMetaCalendarView::LayOutMonth(2026, 6, DateTime(2026, 6, 3, DateTimeKind::Local), Grid, DayOfWeek::Monday);
    EXPECT_EQ(june[0].Date, DateTime(2026, 6, 1, DateTimeKind::Local));
    EXPECT_EQ(Hidden(june), 7);
}

TEST(DailyMetaCalendarLayout, FlagsOnlyTodayAndLocksTheDaysAfterIt) {
    // A minute before midnight the day is still the 11th: the time of day must not move the border
    // between playable and future.
    const auto days =
        DailyMetaCalendarView::LayOutMonth(2026, 3, DateTime(2026, 3, 11, 23, 59, 0, DateTimeKind::Local), Grid);
    std::vector<int> today;
    for (const auto& day : days) {
        if (day.IsToday) {
            today.push_back(day.DayNumber);
        }
    }
    EXPECT_THAT(today, ElementsAre(11));
    // This month has no leading cells, so the cell at index 10 is the 11th and the one at 11 is
    // the 12th.
    EXPECT_EQ(days[11].State, CalendarDayState::CurrentMonthFuture);
    EXPECT_EQ(days[10].State, CalendarDayState::CurrentMonthPlayable);
}

// A kind of day, with the names of the two states its cell shows and what a tap does. An empty
// Game is a day that has no record yet and reaches the cell as a null pointer.
struct CellCase {
    const char* Name;
    CalendarDayState State;
    bool IsToday;
    std::optional<game::DailyChallengeGameState> Game;
    bool LimitReached, Video;
    const char* Calendar;
    const char* Progress;
    TapAction Tap;
};

TEST(DailyMetaCalendarCell, ShowsAndPlaysEachKindOfDay) {
    constexpr auto Playable = CalendarDayState::CurrentMonthPlayable;
    // Today is played without a video, while a past day that was not started needs one. Three
    // stars end the offers even when a video is there, and the attempt limit is told before a
    // video is offered. A day under way can be resumed although it is past and the limit is
    // reached.
    const CellCase cases[] = {
        {"today unplayed", Playable, true, std::nullopt, false, false, "todayNotStarted", "notstarted",
         TapAction::Play},
        {"past unplayed, no video", Playable, false, std::nullopt, false, false, "pastNotStarted", "notstarted",
         TapAction::None},
        {"past unplayed, video", Playable, false, std::nullopt, false, true, "pastNotStarted", "notstarted",
         TapAction::OfferReplay},
        {"three stars", Playable, false, Day(true, 3), false, true, "3starred", "done", TapAction::None},
        {"one star at the limit", Playable, false, Day(true, 1), true, true, "playedNo3Starred", "done",
         TapAction::ShowAttemptLimit},
        {"two stars, video", Playable, false, Day(true, 2), false, true, "playedNo3Starred", "done",
         TapAction::OfferReplay},
        {"two stars, no video", Playable, false, Day(true, 2), false, false, "playedNo3Starred", "done",
         TapAction::None},
        {"complete without stars", Playable, false, Day(true, 0, 2), false, false, "playedNoStars", "done",
         TapAction::None},
        {"under way", Playable, true, Day(false, 0, 1), false, false, "inProgress", "progress", TapAction::Play},
        {"under way, past", Playable, false, Day(false, 1, 3), true, false, "playedNo3Starred", "progress",
         TapAction::Play},
        {"another month", CalendarDayState::DifferentMonth, false, std::nullopt, false, true, "inactive", "notstarted",
         TapAction::None},
        {"the future", CalendarDayState::CurrentMonthFuture, false, std::nullopt, false, true, "inactive", "notstarted",
         TapAction::None},
    };
    for (const CellCase& cell : cases) {
        SCOPED_TRACE(cell.Name);
        // Points into the table, which outlives the loop.
        const game::DailyChallengeGameState* game = cell.Game ? &*cell.Game : nullptr;
        EXPECT_EQ(DailyMetaCalendarCellView::CalendarState(cell.State, cell.IsToday, game), cell.Calendar);
        EXPECT_EQ(DailyMetaCalendarCellView::ProgressState(false, game), cell.Progress);
        EXPECT_EQ(DailyMetaCalendarCellView::TapActionOf(cell.State, cell.IsToday, game, cell.LimitReached, cell.Video),
                  cell.Tap);
    }
    // The lock is named by the first argument, here without a game.
    EXPECT_EQ(DailyMetaCalendarCellView::ProgressState(true, nullptr), "locked");
}

// The recorded days of a month and the day that the play button should offer. A DayIndex of -1
// means that there is nothing to offer.
struct PlayCase {
    const char* Name;
    std::map<int, game::DailyChallengeGameState> Days;
    bool Video;
    int DayIndex;
    bool NeedsVideo;
};

TEST(DailyMetaPlayButton, OffersTodayThenAnOpenDayOfTheMonth) {
    constexpr int MonthStart = 100;
    constexpr int Today = 110;
    // Today comes first unless it is complete. Next comes a day already started, which needs no
    // video and is taken even if an unplayed day lies nearer: 107 is chosen past the unplayed 108.
    // Last comes the latest unplayed day, and only with a video: 110 and 109 are complete, so 108
    // is offered.
    const PlayCase cases[] = {
        {"today unplayed", {}, false, Today, false},
        {"today under way", {{Today, Day(false, 0, 1)}}, false, Today, false},
        {"a started day before an unplayed one", {{Today, Day(true, 3)}, {105, Day(false, 0, 1)}}, true, 105, false},
        {"a started day after an unplayed one",
         {{Today, Day(true, 3)}, {109, Day(true, 1)}, {107, Day(false, 0, 1)}},
         false,
         107,
         false},
        {"only unplayed days, video", {{Today, Day(true, 3)}, {109, Day(true, 2)}}, true, 108, true},
        {"only unplayed days, no video", {{Today, Day(true, 3)}, {109, Day(true, 2)}}, false, -1, false},
    };
    for (const PlayCase& play : cases) {
        SCOPED_TRACE(play.Name);
        game::DailyChallengeState state;
        state.mutable_day_states()->insert(play.Days.begin(), play.Days.end());
        const auto choice = DailyMetaScreenView::ChoosePlayButton(&state, Today, MonthStart, play.Video);
        EXPECT_EQ(choice.DayIndex, play.DayIndex);
        EXPECT_EQ(choice.NeedsVideo, play.NeedsVideo);
    }

    // On the first of the month there is no earlier day to fall back on. With today complete the
    // answer is -1 although a video is there, as the search does not go below the month's start.
    game::DailyChallengeState firstOfMonth;
    (*firstOfMonth.mutable_day_states())[MonthStart] = Day(true, 3);
    EXPECT_EQ(DailyMetaScreenView::ChoosePlayButton(&firstOfMonth, MonthStart, MonthStart, true).DayIndex, -1);
}

// Gives the tests direct access to the calendar's part of the player's record, and a balance of
// gems that can be set to an exact figure.
class DailyCalendarTest : public UITest {
protected:
    static game::DailyChallengeMetaState& Meta() {
        return *Record().mutable_daily_challenge_state()->mutable_meta_state();
    }
    static void SetMonth(int year, int month) {
        Meta().mutable_current_month()->set_year(year);
        Meta().mutable_current_month()->set_month(month);
    }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    // Grants the difference to the present balance, which is negative when the player holds too
    // many: from 40 gems to 25 it grants -15.
    static void SetGems(int gems) {
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = gems - Gems(), .Source = "test"}));
    }
    /// The replay offered of a day of September 2025 played to two stars, to a player of 25 gems; `accepted` holds the
    /// price handed to each start that it lets happen.
    Task<bool> OfferTheReplayOfADayPlayedToTwoStars(int dayIndex, std::vector<int>& accepted) {
        (*Record().mutable_daily_challenge_state()->mutable_day_states())[dayIndex] = Day(true, 2);
        SetMonth(2025, 9);
        SetGems(25);
        // The callback keeps a reference to the caller's vector, so that vector has to live as
        // long as the dialog can still start a replay.
        Task<bool> replay =
            DailyChallengeMetaReplayDialog::Display(dayIndex, [&accepted](int coins) { accepted.push_back(coins); });
        // Gives the dialog a second to open, so the caller can look for its buttons straight away.
        RunFor(1s);
        return replay;
    }
};

TEST_F(DailyCalendarTest, TheMonthsStarsReachItsChests) {
    const DateTime may = DateTime(2026, 5, 20, DateTimeKind::Local);
    // Where the four chests stand along the bar. They are not evenly matched to the stars, so the
    // fill has to be worked out between neighbours.
    const std::vector<float> sliders{0.2f, 0.5f, 0.8f, 1};
    SetMonth(2026, 5);
    Meta().set_current_month_stars(45);
    auto progress = DailyMetaScreenView::ComputeRewardsProgress(Player(), may, sliders);
    // May has 31 days, and the last three thresholds are one, two and three stars for each of
    // them.
    EXPECT_THAT(progress.Thresholds, ElementsAre(10, 31, 62, 93));
    EXPECT_THAT(progress.States, ElementsAre("claim", "claim", "", ""));
    // 45 stars lie 14 of 31 steps from the second chest to the third, so the bar stands at 0.5 +
    // 14 / 31 * 0.3, about 0.635.
    EXPECT_FLOAT_EQ(progress.Fill, 0.5f + (45.f - 31) / (62 - 31) * (0.8f - 0.5f));

    Meta().set_current_month_stars(93);
    Meta().set_is_rewarded_first_chest(true);
    Meta().set_is_rewarded_one_star(true);
    Meta().set_is_rewarded_two_star(true);
    Meta().set_is_rewarded_three_star(true);
    progress = DailyMetaScreenView::ComputeRewardsProgress(Player(), may, sliders);
    // The last chest differs from the others: once it is claimed its state is empty, not done.
    EXPECT_THAT(progress.States, ElementsAre("done", "done", "done", ""));
    EXPECT_FLOAT_EQ(progress.Fill, 1);

    Meta().set_is_rewarded_three_star(false);
    // With 93 stars and its reward not yet taken, the last chest is there to claim.
    EXPECT_EQ(DailyMetaScreenView::ComputeRewardsProgress(Player(), may, sliders).States[3], "claim");

    // Last month's stars count for nothing in this one.
    progress =
        DailyMetaScreenView::ComputeRewardsProgress(Player(), DateTime(2026, 6, 1, DateTimeKind::Local), sliders);
    // The record still says May with 93 stars, but the date asked about is in June.
    EXPECT_EQ(progress.Stars, 0);
    EXPECT_THAT(progress.States, ElementsAre("", "", "", ""));
}

TEST_F(DailyCalendarTest, OnlyAMonthThatHasEndedOnTheDevicesCalendarIsClaimedByShowing) {
    SetMonth(2026, 3);
    Meta().set_current_month_stars(12);
    // A reference into the record, so the seen stars set further down reach the last check.
    const game::DailyChallengeState& state = Record().daily_challenge_state();
    EXPECT_FALSE(DailyMetaScreenView::ClaimsOnShowing(state, DateTime(2026, 3, 31, 23, 0, 0, DateTimeKind::Local)));
    // A few hours into April the recorded month, March, is over and its 12 stars have not been
    // seen.
    EXPECT_TRUE(DailyMetaScreenView::ClaimsOnShowing(state, DateTime(2026, 4, 1, 5, 0, 0, DateTimeKind::Local)));
    // The seen stars now equal the month's stars, so there is nothing left to claim by showing.
    Meta().set_prev_seen_stars(12);
    EXPECT_FALSE(DailyMetaScreenView::ClaimsOnShowing(state, DateTime(2026, 4, 1, 5, 0, 0, DateTimeKind::Local)));
}

TEST_F(DailyCalendarTest, TheStreakBreaksOnAMissedOrUnfinishedDay) {
    game::DailyChallengeState state;
    state.set_streak(5);
    // Today is 100 in these checks, so a last day of 98 means that 99 was missed.
    state.set_last_day_index(98);
    EXPECT_TRUE(DailyChallengeManager::IsStreakBroken(state, 100));
    state.set_last_day_index(99);
    EXPECT_FALSE(DailyChallengeManager::IsStreakBroken(state, 100));
    // Day 99 was played but the last day completed is 97, so the streak breaks. The check before
    // this one shows that the last day alone decides while no completed day is recorded.
    state.set_last_day_completed_index(97);
    EXPECT_TRUE(DailyChallengeManager::IsStreakBroken(state, 100));
    // A streak of one whose last day is today stands, even with the last completed day at 97.
    state.set_streak(1);
    state.set_last_day_index(100);
    EXPECT_FALSE(DailyChallengeManager::IsStreakBroken(state, 100));
}

TEST_F(DailyCalendarTest, TheKeepStreakOfferCountsTheDaysToTheGoldChest) {
    // The content's cycle has its gold chest on the seventh day.
    EXPECT_EQ(DailyChallengeKeepStreakDialog::DaysToGoldChest(3), 3);
    // The count starts from the day after the streak. After 6 days the next one is the seventh, so
    // 0 are left. After 7 a new cycle begins and its first day has 6 to go.
    EXPECT_EQ(DailyChallengeKeepStreakDialog::DaysToGoldChest(6), 0);
    EXPECT_EQ(DailyChallengeKeepStreakDialog::DaysToGoldChest(7), 6);

    // One day and two days cover the singular and the plural of the label.
    for (const auto& [streak, text] : {std::pair{1, "1 day"}, std::pair{2, "2 days"}}) {
        const Task<StreakKept> offer = DailyChallengeKeepStreakDialog::Display(streak);
        RunFor(1s);
        EXPECT_EQ(WaitFor("streakLabel").GetComponent<TextLabel>()->Text(), text);
        PressBack();
        EXPECT_EQ(Await(offer), StreakKept::No);
    }
}

// The price of keeping a streak is a figure like every other of the game's: its thousands are grouped.
TEST_F(DailyCalendarTest, TheKeepStreakOfferGroupsTheThousandsOfItsPrice) {
    // The cost applies from a streak of 1, so it holds for the streak of 6 shown here, and at 1200
    // it is large enough to need grouping.
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge":
        {"dailyStreakTuning": {"costs": [{"minStreak": 1, "coinCost": 1200}]}}}})"});
    const Task<StreakKept> offer = DailyChallengeKeepStreakDialog::Display(6);
    RunFor(1s);
    EXPECT_THAT(VisibleText(WaitFor("buyButton")), testing::HasSubstr("1,200"));
    PressBack();
    EXPECT_EQ(Await(offer), StreakKept::No);
}

TEST_F(DailyCalendarTest, AStreakIsKeptWithExactlyItsPriceAndNothingIsSpentByTheOffer) {
    const int price = Player().GetKeepDailyStreakCoinCost(6);
    // The balance is exactly the price, which must be enough to accept.
    SetGems(price);
    const Task<StreakKept> offer = DailyChallengeKeepStreakDialog::Display(6);
    RunFor(1s);
    // DaysToGoldChest gives 0 for a streak of 6, and the label words that as 1 day away.
    EXPECT_EQ(WaitFor("daysAwayLabel").GetComponent<TextLabel>()->Text(), "Your gold chest is 1 day away");
    TapOn("buyButton");
    EXPECT_EQ(Await(offer), StreakKept::ForCoins);
    // The dialog answers with the choice and leaves the balance alone, so taking the gems is up to
    // its caller.
    EXPECT_EQ(Gems(), price);
    // The next line reads the first entry, so a missing one has to end the test here. Exactly one
    // entry also shows that the offer was not counted twice.
    ASSERT_EQ(_stats.Of(StatsAction::view_pay_to_keep_daily_streak).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::view_pay_to_keep_daily_streak)[0].at(StatsProp::accepted), StatValue(true));
}

// A video keeps the streak in place of the gems once one is ready, for a price up to the most that a video stands for.
TEST_F(DailyCalendarTest, TheKeepStreakOfferTakesAVideoOnceOneIsReadyForAPriceUpToItsMost) {
    const int most = DailyChallengeManager::DailyChallengeComponent(Player()).daily_streak_tuning().max_coins_for_rv();
    // These two lines pin the content that the table relies on: a streak of 6 costs exactly the
    // most that a video may replace, and a streak of 10 costs more.
    ASSERT_EQ(Player().GetKeepDailyStreakCoinCost(6), most);
    ASSERT_GT(Player().GetKeepDailyStreakCoinCost(10), most);
    // After one second a streak of 6 is still offered for gems; after sixteen the video is ready
    // and takes the place of the buy button.
    for (const auto& [streak, seconds, video] : {std::tuple{6, 1s, false}, {6, 16s, true}, {10, 1s, false}}) {
        const Task<StreakKept> offer = DailyChallengeKeepStreakDialog::Display(streak);
        RunFor(seconds);
        EXPECT_EQ(IsShowing("DailyChallengeKeepStreakDialog/video"), video) << streak;
        EXPECT_EQ(IsShowing("DailyChallengeKeepStreakDialog/buyButton"), !video) << streak;
        PressBack();
        EXPECT_EQ(Await(offer), StreakKept::No);
    }
}

TEST_F(DailyCalendarTest, TheCalendarsHelpTellsTheTimeThatEachCountOfStarsTakes) {
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge":
        {"dailyMetaTuning": {"timeLimit3StarsSeconds": 120, "timeLimit2StarsSeconds": 300}}}})"});
    const Task<bool> help = DailyChallengeHelpDialog::Display(/*isMeta=*/true);
    const auto shows = [](std::string_view line) { return WaitFor(line).GetComponent<TextLabel>()->Text(); };
    // The two limits cut the time into three spans: 120 seconds end the three stars at 02:00, 300
    // seconds end the two stars at 05:00, and one star has a start but no end.
    EXPECT_EQ(shows("three/time"),
              Loc::alize("daily_challenge_timer_help_time", {{"time1", "00:00"}, {"time2", "02:00"}}));
    EXPECT_EQ(shows("two/time"),
              Loc::alize("daily_challenge_timer_help_time", {{"time1", "02:00"}, {"time2", "05:00"}}));
    EXPECT_EQ(shows("one/time"), Loc::alize("daily_challenge_timer_help_last_time", {{"time1", "05:00"}}));
    TapOn("okButton");
    EXPECT_TRUE(Await(help));
    // Closing the help with its button leaves it marked as seen.
    EXPECT_TRUE(DailyChallengeHelpDialog::HasSeen());
}

TEST_F(DailyCalendarTest, AReplayIsPaidOnceAndADayAtItsLimitCannotBeBought) {
    constexpr int DayIndex = 1000;
    std::vector<int> accepted;
    const Task<bool> replay = OfferTheReplayOfADayPlayedToTwoStars(DayIndex, accepted);
    // Day 1000 falls on 27 September 2025, which makes 1 January 2023 day 0: 365 + 366 days reach
    // the start of 2025, and 269 more reach the 27th.
    EXPECT_EQ(WaitFor("dayLabel").GetComponent<TextLabel>()->Text(), "27");
    EXPECT_EQ(WaitFor("monthLabel").GetComponent<TextLabel>()->Text(), "September");
    // The place is taken once, before the first tap, since the button may be gone by the second.
    const Vector2 paid = WaitFor("paidButton").WorldRect().Center();
    TapAt(paid);
    TapAt(paid);
    EXPECT_TRUE(Await(replay));
    // Two taps led to one start, with the price of 10 handed to it.
    EXPECT_THAT(accepted, ElementsAre(10));
    EXPECT_EQ(Gems(), 25) << "the start takes the price with the day that it deals";

    (*Meta().mutable_attempts_per_day())[DayIndex] = 3;
    EXPECT_TRUE(DailyChallengeMetaReplayDialog::IsAttemptLimitReached(DayIndex));
    // The same day now has three attempts on record, so the dialog shows the limit in place of the
    // button that would sell a replay.
    const Task<bool> limit = DailyChallengeMetaReplayDialog::Display(DayIndex);
    RunFor(1s);
    EXPECT_TRUE(IsShowing("limitText"));
    EXPECT_FALSE(IsShowing("paidButton"));
    PressBack();
    // Going back from the notice of the limit still answers true, so this result alone does not
    // mean that a replay started.
    EXPECT_TRUE(Await(limit));
}

TEST_F(DailyCalendarTest, AReplayPricedBelowZeroCostsNothing) {
    constexpr int DayIndex = 1000;
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge":
        {"dailyMetaTuning": {"dayReplayCoinCost": -10}}}})"});
    std::vector<int> accepted;
    const Task<bool> replay = OfferTheReplayOfADayPlayedToTwoStars(DayIndex, accepted);
    TapAt(WaitFor("paidButton").WorldRect().Center());
    EXPECT_TRUE(Await(replay));
    // The price of -10 is raised to 0 before it reaches the start, so a replay cannot hand out
    // gems.
    EXPECT_THAT(accepted, ElementsAre(0));
}

TEST_F(DailyCalendarTest, AFullScheduleRemindsOfTheNextLettersForNineDaysAndOfTheStreakOnce) {
    // The features offer their parts of the hubs once a process, as the game does at start-up.
    Registry::InstallFeatures();
    // The list has a single line, so the reminders can be found by the same letters whichever day
    // they are for. The first field holds the letters of the puzzle and the words follow it.
    AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
        "requirements": {"unlock": []}}}})"});
    Environment::Load();
    LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
    notifications.Init();
    ServiceLocator::DailyChallengeManager.Emplace().Init();
    // Played today: the first reminder comes tomorrow evening.
    Record().mutable_daily_challenge_state()->set_streak(2);
    Record().mutable_daily_challenge_state()->set_last_day_index(DailyChallengeManager::GetDailyChallengeIndex());

    notifications.DoFullSchedule();
    std::vector<std::int64_t> letterDays;
    int streakReminders = 0;
    for (const auto& [id, notification] : StandIn<DesktopNotificationCenter>().Scheduled) {
        if (notification.Text.find("A S O R N G D") != std::string::npos) {
            // Dividing by 24 hours cuts off the rest, so a reminder 30 hours ahead counts as day
            // 1.
            letterDays.push_back((notification.FireTime - Clock::DeviceUtc()) / 24h);
        }
        // The comparison adds 1 for a match and 0 otherwise.
        streakReminders += notification.Text == "Your daily streak ends at midnight. Keep it going!";
    }
    // ElementsAre checks number and order, so a day left out or reminded twice fails.
    EXPECT_THAT(letterDays, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(streakReminders, 1);
}

TEST(DailyChallengeCompleteStrip, PagesTheStreakAndNamesEachCell) {
    // Pages hold seven days and start at 1, 8 and 15. Day 14 is the last of its page, so it still
    // starts at 8: (14 - 1) / 7 * 7 + 1.
    for (const auto& [streak, first] : {std::pair{1, 1}, {7, 1}, {8, 8}, {14, 8}, {15, 15}}) {
        EXPECT_EQ(DailyChallengeCompleteOverlay::FirstDayOfPage(streak, 7), first) << streak;
    }
    game::DailyChallengeReward gems;
    auto& grant = *gems.add_grants();
    grant.set_grant_type(game::ResourceGrant);
    game::DailyChallengeReward chest;
    // The chest has a grant as well, yet its type is what names the cell. The gems have no chest
    // type and fall back to the name for a resource.
    chest.set_chest_type("gold");
    chest.add_grants()->set_grant_type(game::LootTableGrant);
    // The first two arguments are the cell's day and the streak. Day 3 of a streak of 5 is done,
    // while day 5 itself still shows its reward, as the days after it do. The last argument puts
    // league_ in front of the name.
    EXPECT_EQ(DailyChallengeCompleteOverlayNode::ContentState(3, 5, chest, false), "done");
    EXPECT_EQ(DailyChallengeCompleteOverlayNode::ContentState(5, 5, gems, false), "resource");
    EXPECT_EQ(DailyChallengeCompleteOverlayNode::ContentState(6, 5, gems, true), "league_resource");
    EXPECT_EQ(DailyChallengeCompleteOverlayNode::ContentState(7, 5, chest, false), "gold");
    EXPECT_EQ(DailyChallengeCompleteOverlayNode::ContentState(7, 5, chest, true), "league_gold");
}

} // namespace
} // namespace glimmer::test
