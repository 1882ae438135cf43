/*
 * Runs the daily-challenge commands on a test player and checks the stored state, the gem balance
 * and the texts of refusals. Small builders make the commands, and the fixture's accessors read
 * the record that the commands change, so a check sees the result of the last run. With the
 * variant daily_challenge_meta at 1, words, stars and played time are kept per day in day_states,
 * and a submit names its day; without it, words go to current_entered_words.
 */
#include "commands/daily/DailyChallengeCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/daily/DailyChallengeManager.h"
#include "support/game/CommandTest.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

// The slots of the shipped tuning are 5, 5, 5, 6 and 7 letters long.
const std::vector<std::string> Answers{"apple", "grape", "lemon", "banana", "oranges"};

game::PlayerCommand StartDay(int day, bool paidKeepStreak = false) {
    return StartDailyChallengeCommand::Create({.DayIndex = day,
                                               .Letters = "aeglmnoprs",
                                               .ChallengeWords = Answers,
                                               .PaidKeepStreak = paidKeepStreak,
                                               .KeepStreakCost = 10,
                                               .Locale = "en-US"});
}

game::PlayerCommand Submit(int slot, const std::string& word, int day = CurrentChallenge) {
    return SubmitTurnDailyChallengeCommand::Create({.WordSlotIndex = slot, .Word = word, .DayIndex = day});
}

// A hint that costs nothing is counted in num_rv_hints, even one marked isFreeFtue; a paid one is
// not, so the cost passed here decides what the counters show.
game::PlayerCommand Hint(int cost = 0, bool isFreeFtue = false) {
    return HintDailyChallengeCommand::Create(
        {.CostCurrency = KnownETs::Coins, .CostAmount = cost, .DayIndex = CurrentChallenge, .IsFreeFtue = isFreeFtue});
}

game::PlayerCommand Complete(int day) {
    return CompleteDailyChallengeCommand::Create({.DayIndex = day});
}

class DailyChallengeCommandTest : public CommandTest {
protected:
    static const game::DailyChallengeState& State() { return Record().daily_challenge_state(); }
    static int Gems() { return Player().GetCoins(Now()); }
    static int Today() { return DailyChallengeManager::GetDailyChallengeIndex(); }
    static const game::DailyChallengeGameState& Day(int day) { return State().day_states().at(day); }
    // Enters the first answers in their matching slots: 3 gives apple, grape and lemon in slots 0
    // to 2. At most 5 words can be asked for, as Answers.at throws beyond the list.
    static void Fill(int day, int words) {
        for (int slot = 0; slot < words; ++slot) {
            Run(Submit(slot, Answers.at(slot), day));
        }
    }

    /// The slot, letter index, letter and completion of the next hint.
    static std::tuple<int, int, std::string, bool> NextHint() {
        const game::HintDailyChallengeCommandResult hint = Run(Hint()).hint_daily_challenge_result();
        return {hint.word_index(), hint.letter_index(), hint.hinted_letter(), hint.completes_word()};
    }
};

// One row of the streak table: the days stored before the start, the start itself, then what must
// be stored after it. Each row begins with a streak of 4, so 4 and 0 mean kept, while 0 and 4 mean
// broken with the old streak saved in prev_streak.
struct StreakCase {
    const char* Name;
    int LastStarted, LastCompleted, Day;
    bool Paid;
    int Streak, PrevStreak, LastDayIndex;
    int GemsBefore = 30, GemsAfter = 30;
};

TEST_F(DailyChallengeCommandTest, AStartBreaksTheStreakOnASkippedOrUnfinishedDayUnlessTheGemsPayForIt) {
    // A start keeps the streak when its day is not later than the last started one, or is the day
    // right after it and that one was completed. A last completed index of 0 means that none ever
    // was, and then an unfinished day does not break the streak. Payment rescues a skipped day
    // only if 10 gems are there: 10 leaves 0, while 9 stays 9 and the streak breaks.
    const StreakCase cases[] = {
        {"the day after a completed one", 100, 100, 101, false, 4, 0, 101},
        {"the day after an unfinished one", 100, 99, 101, false, 0, 4, 101},
        {"the day after an unfinished one, none ever completed", 100, 0, 101, false, 4, 0, 101},
        {"a day skipped after a completed one", 100, 100, 102, false, 0, 4, 102},
        {"a day skipped, kept for gems", 100, 100, 102, true, 4, 0, 102, 30, 20},
        {"a day skipped, kept for exactly the gems held", 100, 100, 102, true, 4, 0, 102, 10, 0},
        {"a day skipped, kept for more gems than are left", 100, 100, 102, true, 0, 4, 102, 9, 9},
        {"an earlier day replayed", 100, 99, 98, false, 4, 0, 100},
        {"the same day again", 100, 99, 100, false, 4, 0, 100},
    };
    for (const StreakCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // GivePlayer leaves alone what its JSON does not mention, so a prev_streak of 4 from a
        // broken row could otherwise reach the next one.
        Record().clear_daily_challenge_state();
        GivePlayer(fmt::format(R"({{"wallet": {{"92653": {}}}, "dailyChallengeState": {{"streak": 4,
            "lastDayIndex": {}, "lastDayCompletedIndex": {}, "dailyChallengeIndex": 7}}}})",
                               test.GemsBefore, test.LastStarted, test.LastCompleted));
        Run(StartDay(test.Day, test.Paid));
        EXPECT_EQ(State().streak(), test.Streak);
        EXPECT_EQ(State().prev_streak(), test.PrevStreak);
        EXPECT_EQ(State().last_day_index(), test.LastDayIndex);
        EXPECT_EQ(State().daily_challenge_index(), 8);
        EXPECT_EQ(Gems(), test.GemsAfter);
    }
}

TEST_F(DailyChallengeCommandTest, HintsFinishTheSlotTheyBeganAndAWordThatMatchesAHintTakesItsLetters) {
    Run(StartDay(100));
    Run(Submit(1, "apple"));

    // The lowest empty slot takes the first answer of its length that no slot holds.
    EXPECT_EQ(NextHint(), std::make_tuple(0, 0, "g", false));
    EXPECT_EQ(NextHint(), std::make_tuple(0, 1, "r", false));
    // Grape is being spelled in slot 0 when it is entered in slot 2. The letters shown in slot 0
    // can no longer lead to a free answer, so they are cleared and the result names that slot.
    const game::SubmitTurnDailyChallengeCommandResult submitted =
        Run(Submit(2, "grape")).submit_turn_daily_challenge_result();
    EXPECT_THAT(submitted.word_slots_hints_cleared(), ElementsAre(0));
    EXPECT_THAT(State().current_hint_states(), IsEmpty());
    EXPECT_EQ(Refusal(Submit(1, "lemon")), "word already in slot");

    for (const char* letter : {"l", "e", "m", "o"}) {
        EXPECT_EQ(std::get<2>(NextHint()), letter);
    }
    // The fifth letter completes lemon, and the hint itself enters the word: no submit follows,
    // yet slot 0 holds it below.
    EXPECT_EQ(NextHint(), std::make_tuple(0, 4, "n", true));
    EXPECT_EQ(NextHint(), std::make_tuple(3, 0, "b", false));
    EXPECT_THAT(State().current_entered_words(),
                UnorderedElementsAre(Pair(0, "lemon"), Pair(1, "apple"), Pair(2, "grape")));
    EXPECT_EQ(State().num_rv_hints(), 8);
}

TEST_F(DailyChallengeCommandTest, AHintIsPaidOnceOrFreeAndRefusedWhenNoAnswerIsLeftForItsSlot) {
    GivePlayer(R"({"wallet": {"92653": 14}})");
    Run(StartDay(100));
    EXPECT_EQ(Refusal(Hint(15)), "cannot afford");
    GivePlayer(R"({"wallet": {"92653": 15}})");
    Run(Hint(15));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(State().num_rv_hints(), 0);
    Run(Hint(0, /*isFreeFtue=*/true));
    EXPECT_EQ(State().num_free_hints_used(), 1);
    EXPECT_EQ(State().num_rv_hints(), 1);

    // Slot 3 holds a five-letter answer: slot 2 has none of its length left.
    Run(StartDay(101));
    Run(Submit(0, "apple"));
    Run(Submit(1, "grape"));
    Run(Submit(3, "lemon"));
    // The first 15 gems are spent, so without new ones the refusal could come from the price and
    // not from the missing answer.
    GivePlayer(R"({"wallet": {"92653": 15}})");
    EXPECT_EQ(Refusal(Hint(15)), "no hinted word found");
    EXPECT_EQ(Gems(), 15) << "a hint that gives no letter costs nothing";
}

TEST_F(DailyChallengeCommandTest, ACalendarDayResumesOrIsReplayedAndANewMonthForgetsTheLastOne) {
    SetVariant("daily_challenge_meta", 1);
    const int lastOfJanuary = DailyChallengeManager::GetDailyChallengeIndexForDate(DateTime(2026, 1, 31));
    Run(StartDay(lastOfJanuary - 1));
    Run(StartDay(lastOfJanuary));
    Run(Submit(0, "apple", lastOfJanuary));
    Run(StartDay(lastOfJanuary));
    const auto month = [] { return State().meta_state(); };
    EXPECT_THAT(State().day_states().at(lastOfJanuary).current_entered_words(), ElementsAre(Pair(0, "apple")));
    EXPECT_THAT(State().current_entered_words(), IsEmpty());
    EXPECT_EQ(month().attempts_per_day().at(lastOfJanuary), 2);
    EXPECT_EQ(Refusal(Submit(0, "apple", lastOfJanuary + 5)), "missing day state");

    // A replay starts the words and the clock over and keeps the stars earned.
    game::DailyChallengeGameState& played =
        Record().mutable_daily_challenge_state()->mutable_day_states()->at(lastOfJanuary);
    // The finished day is written straight into the record. The replay has to drop apple and the
    // 90 seconds, but keep the completion and the 2 stars.
    played.set_is_complete(true);
    played.set_stars_earned(2);
    played.set_time_played_ms(90'000);
    Run(StartDay(lastOfJanuary));
    const game::DailyChallengeGameState& replay = State().day_states().at(lastOfJanuary);
    EXPECT_THAT(replay.current_entered_words(), IsEmpty());
    EXPECT_EQ(replay.time_played_ms(), 0);
    EXPECT_TRUE(replay.is_complete());
    EXPECT_EQ(replay.stars_earned(), 2);

    Record().mutable_daily_challenge_state()->mutable_meta_state()->set_current_month_stars(5);
    // The first start in February drops both January days with their attempts and sets the month's
    // stars from 5 to 0.
    Run(StartDay(lastOfJanuary + 1));
    EXPECT_THAT(State().day_states(), ElementsAre(Pair(lastOfJanuary + 1, testing::_)));
    EXPECT_THAT(month().attempts_per_day(), ElementsAre(Pair(lastOfJanuary + 1, 1)));
    EXPECT_EQ(month().current_month_stars(), 0);
    EXPECT_EQ(month().current_month().month(), 2);
    EXPECT_EQ(month().current_month().day(), 1);
}

TEST_F(DailyChallengeCommandTest, TheMonthsChestsPayOnceEachAsTheStarsReachOneTwoAndThreeADay) {
    // The day is left unset while the stored month has day 10, and the claims still match, so the
    // day plays no part in the comparison.
    const auto month = [](int year, int number) {
        game::Date date;
        date.set_year(year);
        date.set_month(number);
        return date;
    };
    // Sets the month's stars, claims, and returns how many grants came out. The stars must grow
    // from call to call: a claim at 9 pays nothing but still records 9 as seen, and a second one
    // at 9 is refused.
    const auto claim = [&](int stars) {
        Record().mutable_daily_challenge_state()->mutable_meta_state()->set_current_month_stars(stars);
        return Run(RewardDailyMetaCommand::Create(month(2026, 4))).generic_grants_command_result().grants_size();
    };
    StartTileCollection();
    GivePlayer(R"({"dailyChallengeState": {"metaState": {"currentMonth": {"year": 2026, "month": 4, "day": 10}}}})");
    const auto state = [] { return State().meta_state(); };

    EXPECT_EQ(claim(9), 0);
    EXPECT_EQ(state().prev_seen_stars(), 9);
    EXPECT_EQ(Refusal(RewardDailyMetaCommand::Create(month(2026, 4))),
              "daily meta seen stars not less than current stars");
    // The stars are not new here either, so this text shows that the month is checked before them.
    EXPECT_EQ(Refusal(RewardDailyMetaCommand::Create(month(2026, 3))), "daily meta current month incorrect");

    // April has 30 days: 65 stars reach the first chest (10), one star a day (30) and two (60), not three (90).
    EXPECT_GT(claim(65), 0);
    EXPECT_TRUE(state().is_rewarded_first_chest());
    EXPECT_TRUE(state().is_rewarded_one_star());
    EXPECT_TRUE(state().is_rewarded_two_star());
    EXPECT_FALSE(state().is_rewarded_three_star());
    EXPECT_EQ(claim(89), 0);
    EXPECT_GT(claim(90), 0);
    EXPECT_TRUE(state().is_rewarded_three_star());
}

TEST_F(DailyChallengeCommandTest, TheClockBooksEachStretchOnceAndNoTimeThatHasNotPassed) {
    SetVariant("daily_challenge_meta", 1);
    const auto begin = [](int day) { return DailyChallengeBeginTimerCommand::Create({.DayIndex = day}); };
    const auto end = [](int day) { return DailyChallengeEndTimerCommand::Create({.DayIndex = day}); };
    EXPECT_EQ(Refusal(begin(Today())), "null daily state");
    Run(StartDay(Today()));
    EXPECT_EQ(Refusal(end(Today() + 5)), fmt::format("no solo game state for day index {}", Today() + 5));

    // A begin stamps last_played; an end adds the time since that stamp and moves the stamp to
    // now.
    Run(begin(Today()));
    PassTime(30s);
    Run(end(Today()));
    EXPECT_EQ(Day(Today()).time_played_ms(), 30'000);
    PassTime(30s);
    Run(end(Today())); // An end begins the next stretch.
    EXPECT_EQ(Day(Today()).time_played_ms(), 60'000);

    *Record().mutable_daily_challenge_state()->mutable_day_states()->at(Today()).mutable_last_played() =
        ToTimestamp(Now() + 10s);
    // The stamp now lies 10 seconds ahead of the clock. The end adds nothing instead of taking 10
    // seconds off, and sets the stamp back to now.
    Run(end(Today()));
    EXPECT_EQ(Day(Today()).time_played_ms(), 60'000);
    EXPECT_EQ(ToDateTime(Day(Today()).last_played()), Now());
}

TEST_F(DailyChallengeCommandTest, APlainCompletionPaysTheRewardOfItsStreakRoundTheCycle) {
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge": {"rewardCycle": [
        {"grants": [{"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": 92653}]},
        {"grants": [{"grantType": "ResourceGrant", "grantAmount": 10, "grantSubjectId": 92653}]},
        {"grants": [{"grantType": "ResourceGrant", "grantAmount": 100, "grantSubjectId": 92653}]}]}}})"});
    EXPECT_EQ(Refusal(Complete(Today())), "completed daily challenge without state data");
    GivePlayer(R"({"dailyChallengeState": {"streak": 2, "bestStreak": 3}})");
    // The reward is picked by the new streak, round the cycle of three: entry (streak - 1) % 3, so
    // 3 gives the 100, 4 starts over with the 1 and 5 gives the 10. In this mode, completing the
    // same day again raises the streak each time.
    for (const auto& [streak, paid] : {std::pair{3, 100}, {4, 1}, {5, 10}}) {
        const int before = Gems();
        const CommandResult result = Run(Complete(Today()));
        EXPECT_EQ(State().streak(), streak);
        EXPECT_EQ(Gems() - before, paid) << streak;
        ASSERT_EQ(result.generic_grants_command_result().grants_size(), 1);
        EXPECT_EQ(result.generic_grants_command_result().grants(0).grant_amount(), paid);
    }
    EXPECT_EQ(State().best_streak(), 5);
    EXPECT_EQ(State().last_day_completed_index(), Today());
}

// A day keeps its best rating, and the month counts the stars that it gains. The streak counts days: today's, once.
TEST_F(DailyChallengeCommandTest, ACalendarDayBooksTheStarsItGainsAndTodaysStreakOnce) {
    SetVariant("daily_challenge_meta", 1);
    Run(StartDay(Today()));
    Fill(Today(), 3);
    Run(Complete(Today()));
    EXPECT_EQ(Day(Today()).stars_earned(), 1);
    EXPECT_TRUE(Day(Today()).is_complete());
    EXPECT_EQ(State().meta_state().current_month_stars(), 1);
    EXPECT_EQ(State().streak(), 1);

    // Three words earned 1 star. Five lift the day to 3, and the month gains the difference of 2.
    // The replay with two words earns less, so the day stays at 3 and the month gains nothing.
    for (const auto& [words, stars] : {std::pair{5, 3}, {2, 3}}) {
        Run(StartDay(Today())); // a replay
        Fill(Today(), words);
        Run(Complete(Today()));
        EXPECT_EQ(Day(Today()).stars_earned(), stars);
        EXPECT_EQ(State().meta_state().current_month_stars(), 3);
        EXPECT_EQ(State().streak(), 1);
        EXPECT_EQ(State().best_streak(), 1);
    }

    // An earlier day, completed today, counts its stars but not for the streak.
    Run(StartDay(Today() - 1));
    Fill(Today() - 1, 4);
    Run(Complete(Today() - 1));
    EXPECT_EQ(Day(Today() - 1).stars_earned(), 2);
    EXPECT_EQ(State().meta_state().current_month_stars(), 5);
    EXPECT_EQ(State().streak(), 1);
    EXPECT_EQ(State().last_day_completed_index(), Today());

    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge": {
        "dailyMetaTuning": null}}})"});
    EXPECT_EQ(Refusal(Complete(Today())), "null daily meta tuning");
    // The tuning is still null, so this text shows that the day's state is looked up before the
    // tuning.
    EXPECT_EQ(Refusal(Complete(Today() + 1)), "null day game state");
}

// The day on which the game was opened is today's: a day opened on its own date counts for the streak however late
// it is finished, and one opened on a later date does not.
TEST_F(DailyChallengeCommandTest, ACalendarDayCountsForTheStreakWhenItWasOpenedOnItsOwnDate) {
    SetVariant("daily_challenge_meta", 1);
    // Taken once, so that the commands below still mean the same day after 24 hours have passed.
    const int day = Today();
    Run(StartDay(day - 1));
    Fill(day - 1, 5);
    Run(CompleteDailyChallengeCommand::Create({.DayIndex = day - 1, .TodayIndex = day}));
    EXPECT_EQ(State().streak(), 0);

    Run(StartDay(day));
    Fill(day, 5);
    PassTime(24h);
    // The clock has moved a day on, but TodayIndex still equals DayIndex, and that comparison, not
    // the time of finishing, decides.
    Run(CompleteDailyChallengeCommand::Create({.DayIndex = day, .TodayIndex = day}));
    EXPECT_EQ(State().streak(), 1);
}

} // namespace
} // namespace glimmer::test
