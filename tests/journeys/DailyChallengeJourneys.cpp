#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/LocalizationSheet.h"
#include "common/Text.h"
#include "engine/core/Clock.h"
#include "game/achievements/AchievementsManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/DailyWords.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/parts/DailyChallengeMetaTimerView.h"
#include "ui/widgets/resources/ResourceWidget.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

/// The day's letters spell, slot by slot, "roads", "grand", "organ", "organs" and "dragons".
class DailyChallengeJourney : public JourneyTest {
protected:
    DailyChallengeJourney() {
        KeepFeaturesOff();
        AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
            "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1},
                       "wallet": {"92653": 100}})");
    }

    static int Coins() { return Player().GetCoins(GameTime::Now()); }
    static const game::DailyChallengeState& Daily() { return Record().daily_challenge_state(); }

    static bool IsTurnOpen() {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    }
    /// The first turn of a visit opens before its lessons: the help, the first time.
    static void WaitForTurn() {
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        RunFor(1.2s);
        if (IsShowing("DailyChallengeHelpDialog")) {
            TapOn("DailyChallengeHelpDialog/okButton");
            RunFor(0.5s);
        }
    }
    static void OpenFromLobby() {
        TapOn("DailyChallengeCard");
        WaitForTurn();
    }
    static void Play(const std::string& word, int slot) {
        StageWord(word);
        PlaceStagedWord(slot);
        EXPECT_TRUE(RunUntil([] { return IsTurnOpen() || !GameScreenView::Active(); }, 10s));
    }
    /// Plays the day's five words, and waits for its reward.
    static void FinishTheDay() {
        Play("roads", 0);
        Play("grand", 1);
        Play("organ", 2);
        Play("organs", 3);
        StageWord("dragons");
        PlaceStagedWord(4);
        WaitFor("DailyChallengeCompleteOverlay/collectButton");
    }
    /// Its letters, in small letters.
    static std::string Row(int slot) {
        return ToLower(VisibleText(*FindView<GameboardController>()->MyWordSlots[slot]));
    }
    static void ExpectToLeave() {
        EXPECT_TRUE(RunUntil([] { return !GameScreenView::Active(); }, 10s));
    }
    /// A finished plain day ends on its reward, whose home button leads to the lobby.
    static void CollectAndGoHome() {
        TapOn("DailyChallengeCompleteOverlay/collectButton");
        WaitFor("DailyChallengeCompleteOverlay/homeButton");
        RunFor(1s);
        TapOn("DailyChallengeCompleteOverlay/homeButton");
        ExpectToLeave();
    }
};

// Without the hint prompt the back key leaves a day at once, counted as left with its mode and no duel's round or
// swaps.
TEST_F(DailyChallengeJourney, TheBackKeyLeavesADayAtOnceCountingOnlyItsMode) {
    Start();
    OpenFromLobby();
    Play("roads", 0);
    PressBack();
    ExpectToLeave();
    EXPECT_FALSE(IsShowing("DailyChallengeHintPromptDialog"));
    const std::vector<StatsProperties>& left = _stats.Of(StatsAction::turn_back);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].size(), 1u);
    EXPECT_EQ(GetAnalyticsValueString(left[0].at(StatsProp::game_mode)), "daily_challenge");
}

TEST_F(DailyChallengeJourney, TheBackKeyOfAFinishedDayOffersNoHint) {
    SetVariant("daily_challenge_addons", 1);
    Start();
    OpenFromLobby();
    FinishTheDay();
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DailyChallengeHintPromptDialog"));
    EXPECT_EQ(Daily().streak(), 1);
}

// The prompt of the back key follows the videos while it shows: a video that loads after it came up is offered for
// the hint, in place of the gems, where it offered only the gems until it was shown again.
TEST_F(DailyChallengeJourney, TheHintPromptOffersAVideoThatLoadsWhileItShows) {
    SetVariant("daily_challenge_addons", 1);
    Start();
    OpenFromLobby();
    Play("roads", 0);
    TapOn("GameScreenView/backButton");
    WaitFor("DailyChallengeHintPromptDialog/paidHintButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(IsShowing("DailyChallengeHintPromptDialog/video"));

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DailyChallengeHintPromptDialog/paidHintButton"));
    TapOn("DailyChallengeHintPromptDialog/ready");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return IsTurnOpen() && GameScreen().StagedWord() == "g"; }));
    EXPECT_EQ(Coins(), 100);
}

TEST_F(DailyChallengeJourney, TheBackKeyWaitsOutTheDaysBannerAndItsRewardButNotItsBoard) {
    Start();
    TapOn("DailyChallengeCard");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && IsShowing("dailyStart"); }, 10s));
    PressBack();
    RunFor(0.5s);
    EXPECT_TRUE(GameScreenView::Active()) << "left under the day's banner";
    WaitForTurn();
    PressBack();
    ExpectToLeave();

    OpenFromLobby();
    FinishTheDay();
    PressBack();
    RunFor(1s);
    ASSERT_TRUE(GameScreenView::Active()) << "left with the day's reward still to collect";
    EXPECT_TRUE(IsShowing("DailyChallengeCompleteOverlay/collectButton"));
    CollectAndGoHome();
}

TEST_F(DailyChallengeJourney, ADayIsSolvedWithAHintAcrossARestartAndCompletedOnce) {
    SetVariant("daily_challenge_addons", 1);
    Start();
    OpenFromLobby();
    EXPECT_THAT(VisibleText(), HasSubstr("Day 1"));
    Play("roads", 0);
    TapOn("swapButton");
    ASSERT_TRUE(RunUntil(IsTurnOpen));
    EXPECT_EQ(Coins(), 85);
    EXPECT_EQ(GameScreen().StagedWord(), "g");
    EXPECT_THAT(Row(1), HasSubstr("g"));

    // Leaving offers a hint first; giving up leaves the day as it is.
    TapOn("GameScreenView/backButton");
    TapOn("DailyChallengeHintPromptDialog/surrenderButton");
    ExpectToLeave();
    Relaunch();
    OpenFromLobby();
    EXPECT_THAT(Row(0), HasSubstr("r\no\na\nd\ns"));
    EXPECT_THAT(Row(1), HasSubstr("g"));
    EXPECT_THAT(Daily().current_entered_words(), ElementsAre(Pair(0, "roads")));

    Play("grand", 1);
    EXPECT_EQ(Daily().current_hint_states_size(), 0); // Spent on the word that it belonged to.
    Play("organ", 2);
    Play("organs", 3);
    StageWord("dragons");
    PlaceStagedWord(4);
    CollectAndGoHome();
    WaitFor("LobbyScreenView");
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_hint).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::turn_finished).size(), 5u);

    // Opened again, the finished day is only looked at.
    TapOn("DailyChallengeCard");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsIdle(); }));
    RunFor(3s);
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 1u);
}

// The hint button follows the videos while the day shows: a video that loads once the day is open is offered, and its
// hint costs no coins.
TEST_F(DailyChallengeJourney, TheHintsVideoIsOfferedOnceAVideoLoadsWhileTheDayShows) {
    Start();
    OpenFromLobby();
    ASSERT_NO_FATAL_FAILURE(TakeTheVideoOnceItComes());
    ASSERT_TRUE(RunUntil([] { return Daily().current_hint_states_size() == 1; }));
    EXPECT_EQ(Coins(), 100);
}

// A hint's video button tapped as its video goes, before the button could follow, says that there is no video yet and
// spends nothing.
TEST_F(DailyChallengeJourney, AHintsVideoThatGoesAsItsButtonIsTappedIsToldAndCostsNothing) {
    Start();
    OpenFromLobby();
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return IsShowing("swapVideoButton"); }));
    GameObject& button = WaitFor("swapVideoButton");
    TakeTheVideosBack();
    TapWithoutAFrame(button);
    EXPECT_EQ(VisibleText(WaitFor("AlertDialog/bodyText")),
              "There is no video right now. Please try again in a moment.\n");
    EXPECT_EQ(Daily().current_hint_states_size(), 0);
    EXPECT_EQ(Daily().num_free_hints_used(), 0);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(DailyChallengeJourney, AWordThatNoRowTakesIsToldWhy) {
    Start();
    OpenFromLobby();
    Play("roads", 0);
    for (const auto& [word, verdict] : {std::pair{"roads", "You've found that word already\n"},
                                        {"road", "Each row takes a word of exactly its length\n"},
                                        {"sdrao", "Not in our word list\n"},
                                        {"drags", ""}}) {
        StageWord(word);
        RunFor(1s);
        EXPECT_EQ(IsShowing("verdictPill") ? VisibleText(*Find("verdictPill")) : "", verdict) << word;
        TapOn("shuffleButton");
        RunFor(0.5s);
    }
}

TEST_F(DailyChallengeJourney, TheGemCounterCountsTheRewardUpOnceAndNeverBack) {
    Start();
    OpenFromLobby();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    std::vector<int> shown;
    const auto watchUntil = [&shown](std::string_view path) {
        return RunUntil([&] {
            if (const Ref<GameObject> counter = Find("coinWidget")) {
                const int amount = counter->GetComponent<ResourceWidget>()->CurrentRenderedAmount();
                if (shown.empty() || shown.back() != amount) {
                    shown.push_back(amount);
                }
            }
            return IsShowing(path);
        });
    };
    StageWord("dragons");
    TapOn(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[4]));
    ASSERT_TRUE(watchUntil("DailyChallengeCompleteOverlay/collectButton"));
    TapOn("DailyChallengeCompleteOverlay/collectButton");
    ASSERT_TRUE(watchUntil("DailyChallengeCompleteOverlay/homeButton"));
    EXPECT_EQ(shown.front(), 100);
    EXPECT_EQ(shown.back(), 105);
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << testing::PrintToString(shown);
}

// A day begun before midnight and finished after it is the day that was begun: the next day's challenge goes on with
// the streak, and asks nothing to keep it.
TEST_F(DailyChallengeJourney, ADayFinishedAfterMidnightKeepsTheStreakForTheNext) {
    Start();
    PassTime(Seconds((DateTime::Utc(2026, 3, 11, 23, 58) - GameTime::Now()).TotalSeconds()));
    const int begun = DailyChallengeManager::GetDailyChallengeIndex();
    OpenFromLobby();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    PassTime(2min);
    ASSERT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), begun + 1);
    StageWord("dragons");
    PlaceStagedWord(4);
    CollectAndGoHome();
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(Daily().last_day_completed_index(), begun);

    TapOn("DailyChallengeCard");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("DailyChallengeKeepStreakDialog"));
    WaitForTurn();
    FinishTheDay();
    CollectAndGoHome();
    EXPECT_EQ(Daily().streak(), 2);
    EXPECT_EQ(Daily().prev_streak(), 0);
}

// The lobby left open over midnight shows the new day on the card: the words played yesterday are no longer today's
// progress, and the streak that yesterday did not keep is at risk.
TEST_F(DailyChallengeJourney, TheCardLeftOpenOverMidnightShowsTheNewDay) {
    SetVariant("daily_challenge_addons", 1);
    Start();
    PassTime(Seconds((DateTime::Utc(2026, 3, 11, 23, 50) - GameTime::Now()).TotalSeconds()));
    const int today = DailyChallengeManager::GetDailyChallengeIndex();
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"streak": 2, "lastDayIndex": {0},
        "lastDayCompletedIndex": {0}}}}})",
                           today - 1));
    OpenFromLobby();
    Play("roads", 0);
    Play("grand", 1);
    TapOn("GameScreenView/backButton");
    TapOn("DailyChallengeHintPromptDialog/surrenderButton");
    ExpectToLeave();
    const auto card = [] { return VisibleText(WaitFor("DailyChallengeCard")); };
    RunFor(1s);
    ASSERT_EQ(Daily().last_day_index(), today);
    ASSERT_THAT(card(), HasSubstr("40%"));
    ASSERT_THAT(card(), Not(HasSubstr("Streak at risk!")));

    PassTime(Seconds((DateTime::Utc(2026, 3, 12) - GameTime::Now()).TotalSeconds() + 1));
    RunFor(2s);
    ASSERT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), today + 1);
    EXPECT_THAT(card(), Not(HasSubstr("%")));
    EXPECT_THAT(card(), HasSubstr("Streak at risk!"));
}

// Killed a moment after its last word, the second completion is kept with the word: a day later its reward is in the
// wallet, its streak goes on, its point towards the achievements is counted, and its milestone, which went to
// attribution, is not sent again by the third.
TEST_F(DailyChallengeJourney, AKillAMomentAfterTheLastWordKeepsTheDaysRewardStreakPointAndMilestone) {
    GivePlayer(R"({"counters": {"dailyComplete": 1}})");
    Start();
    const int achievement = Etid("e_achievement_daily_challenge");
    const auto points = [achievement] { return AchievementsManager::GetAchievementState(achievement).score(); };
    // Past its first goal of 1, whose notice was seen, and short of its next of 7: the point reaches no notice.
    GivePlayer(fmt::format(R"({{"achievementStates": {{"{}": {{"score": 1, "notifTierIndex": 0}}}}}})", achievement));
    OpenFromLobby();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    SaveASecondAgo();
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([&] { return Daily().current_entered_words().contains(4) && points() == 2; }, 5s));
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete_2).size(), 1u);
    KillAMillisecondLater();
    Clock::Advance(24 * 3600);

    Start();
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(points(), 2);
    OpenFromLobby();
    EXPECT_THAT(VisibleText(), HasSubstr("Day 2"));
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    StageWord("dragons");
    PlaceStagedWord(4);
    CollectAndGoHome();
    EXPECT_EQ(Daily().streak(), 2);
    EXPECT_EQ(Player().GetCounterValue("dailyComplete"), 3);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete_2).size(), 1u);
}

// A day begun on the phone and begun again on the player's tablet is one day: the tablet goes on from the words that
// the phone's save holds, its finish pays the day's reward once, and the phone, started after it, finds the day done
// and pays nothing again.
TEST_F(DailyChallengeJourney, ADayBegunOnThePhoneAndOnTheTabletIsFinishedAndPaidOnce) {
    UseDevice("phone");
    Start();
    ShareAccountWith("tablet");
    const int coins = Coins();
    OpenFromLobby();
    Play("roads", 0);
    Play("grand", 1);
    UseDevice("tablet");
    Start();
    EXPECT_EQ(Daily().current_entered_words().size(), 2U) << "the phone's words, from its save";
    OpenFromLobby();
    for (const auto& [slot, word] : {std::pair{0, "roads"}, {1, "grand"}}) {
        std::string row = Row(slot);
        std::erase(row, '\n');
        EXPECT_EQ(row, word);
    }
    Play("organ", 2);
    Play("organs", 3);
    StageWord("dragons");
    PlaceStagedWord(4);
    CollectAndGoHome();
    const int paid = Coins();
    EXPECT_GT(paid, coins);
    EXPECT_EQ(Player().GetCounterValue("dailyComplete"), 1);

    UseDevice("phone");
    Start();
    RunFor(2s);
    EXPECT_EQ(Coins(), paid);
    EXPECT_EQ(Player().GetCounterValue("dailyComplete"), 1);
    EXPECT_EQ(Daily().current_entered_words().size(), 5U);
}

TEST_F(DailyChallengeJourney, TheFirstChallengeHasFreeHintsAndThenCostsCoins) {
    SetVariant("ftue_daily_challenge", 1);
    Start();
    GivePlayer(R"({"wallet": {"92653": 14}})"); // One short of a paid hint.
    OpenFromLobby();
    for (int hint = 0; hint < 2; ++hint) {
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen));
    }
    EXPECT_EQ(Daily().num_free_hints_used(), 2);
    EXPECT_EQ(GameScreen().StagedWord(), "ro");

    TapOn("swapButton");
    WaitFor("ShopDialog");
    EXPECT_THAT(_stats.Of(StatsAction::view_shop).back(),
                testing::Contains(testing::Pair(StatsProp::trigger, StatValue("out_of_gems_hint"))));
    TapOn("ShopDialog/closeButton");
    EXPECT_EQ(Daily().current_hint_states_size(), 2);
    EXPECT_EQ(Coins(), 14);
    EXPECT_TRUE(GameScreen().IsIdle());
}

// Hints spell the first answer of the row's length that no row holds yet, whichever row they are in: the row shows
// the word that they spelled and that the day has kept.
TEST_F(DailyChallengeJourney, ARowThatHintsFillShowsTheWordTheySpelled) {
    Start();
    OpenFromLobby();
    Play("drags", 0);
    for (int hint = 0; hint < 5; ++hint) {
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen));
    }
    EXPECT_THAT(Daily().current_entered_words(), testing::UnorderedElementsAre(Pair(0, "drags"), Pair(1, "roads")));
    EXPECT_THAT(Row(1), HasSubstr("r\no\na\nd\ns"));
    EXPECT_EQ(Coins(), 25);
}

// The word that hints were spelling, played in another row, takes the hints' letters from the row that showed them.
TEST_F(DailyChallengeJourney, AHintedWordPlayedInAnotherRowClearsTheRowOfItsHints) {
    Start();
    OpenFromLobby();
    for (int hint = 0; hint < 2; ++hint) {
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen));
    }
    EXPECT_THAT(Row(0), HasSubstr("r\no"));
    StageWord("ads");
    ASSERT_EQ(GameScreen().StagedWord(), "roads");
    Play("", 1);
    EXPECT_THAT(Daily().current_entered_words(), ElementsAre(Pair(1, "roads")));
    EXPECT_EQ(Row(0), "");
}

TEST_F(DailyChallengeJourney, AHintThatFillsTheLastSlotEndsTheDay) {
    Start();
    OpenFromLobby();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    std::string hints;
    for (int letter = 0; letter < 6; ++letter) {
        hints += fmt::format(
            R"({}{{"wordSlotIndex": 4, "letterIndex": {}, "revealedLetter": "{}", "revealedWord": "dragons"}})",
            letter > 0 ? "," : "", letter, "dragons"[letter]);
    }
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"currentHintStates": [{}]}}}})", hints));
    StageWord("dr");
    TapOn("swapButton");
    CollectAndGoHome();
    EXPECT_THAT(Daily().current_entered_words(), testing::Contains(Pair(4, "dragons")));
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(Coins(), 90); // A hint for 15, and the first day's 5 back.
}

class DailyChallengeCalendarDay : public DailyChallengeJourney {
protected:
    DailyChallengeCalendarDay() { SetVariant("daily_challenge_meta", 1); }

    static void OpenToday() {
        WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("calendar"));
        WaitForTurn();
    }
    static const game::DailyChallengeGameState& Today() {
        return Daily().day_states().at(DailyChallengeManager::GetDailyChallengeIndex());
    }
    static DailyChallengeMetaTimerView& Timer() { return *FindView<DailyChallengeMetaTimerView>(); }

    /// Makes `move` a second after a save and kills the game a millisecond after `isMade` holds; then opens the day on
    /// a new start. Gives the time played that the day held at the kill.
    std::int64_t KillAMomentAfter(const std::function<void()>& move, const std::function<bool()>& isMade) {
        SaveASecondAgo();
        move();
        EXPECT_TRUE(RunUntil(isMade, 5s));
        const std::int64_t played = Today().time_played_ms();
        KillAMillisecondLater();
        Start();
        OpenToday();
        return played;
    }
};

TEST_F(DailyChallengeCalendarDay, TheClockCountsOnlyPlayAndItsStarsFallOnTime) {
    Start();
    OpenToday();
    EXPECT_EQ(Timer().Rating(), 3);
    RunFor(172s);
    EXPECT_TRUE(Timer().IsPulsing());
    RunFor(10s);
    EXPECT_EQ(Timer().Rating(), 2);
    EXPECT_FALSE(Timer().IsPulsing());
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("03:0"));

    Suspend(10min);
    EXPECT_NEAR(Today().time_played_ms(), 182'000, 2'000);
    RunFor(2s);
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("03:0"));

    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    Play("dragons", 4);
    ExpectToLeave();
    WaitFor("DailyMetaScreenView");
    EXPECT_TRUE(Today().is_complete());
    EXPECT_EQ(Today().stars_earned(), 2) << "the timer's stars at the end";
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_LT(Today().time_played_ms(), 240'000); // Not the ten minutes away.
}

// A replay is timed by its own play: finished slowly, with two stars, and played again quickly after a long spell on
// the calendar, the day's clock runs from the replay's first turn, and the replay earns the three stars that its time
// does.
TEST_F(DailyChallengeCalendarDay, AReplayIsTimedAndRatedByItsOwnPlay) {
    Start();
    OpenToday();
    Jump(190s);
    for (const auto& [word, slot] :
         {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}, {"dragons", 4}}) {
        Play(word, slot);
    }
    ExpectToLeave();
    WaitFor("DailyMetaScreenView");
    ASSERT_EQ(Today().stars_earned(), 2);

    Jump(10min);
    OpenToday();
    EXPECT_EQ(Today().current_entered_words_size(), 0) << "the day is dealt again";
    Jump(20s);
    RunFor(1s);
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("00:2")) << "the replay's clock runs";
    EXPECT_EQ(Timer().Rating(), 3);
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyMetaCompleteBanner"); }, 10s));
    EXPECT_EQ(WaitFor("dailyMetaCompleteBanner").Get<int>("stars"), 3);
    ExpectToLeave();
    EXPECT_EQ(Today().stars_earned(), 3);
    EXPECT_EQ(Daily().meta_state().current_month_stars(), 3);
    EXPECT_LT(Today().time_played_ms(), 60'000) << "not the spell on the calendar";
    EXPECT_EQ(Daily().streak(), 1) << "a replay raises no streak";
}

// Killed a moment after its fourth word, past the three stars' three minutes, the day goes on from the word: the word
// is there, the clock goes on from where it stood, and the last word ends the day with the stars of the whole time.
TEST_F(DailyChallengeCalendarDay, AKillAMomentAfterAWordKeepsTheWordAndTheClock) {
    Start();
    OpenToday();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}}) {
        Jump(45s);
        Play(word, slot);
    }
    EXPECT_EQ(Timer().Rating(), 3) << "Each stretch is counted once";
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("02:"));
    Jump(45s);
    const std::int64_t played = KillAMomentAfter(
        [] {
            StageWord("organs");
            PlaceStagedWord(3);
        },
        [] { return Today().current_entered_words().contains(3); });
    EXPECT_GT(played, 180'000);
    EXPECT_THAT(Today().current_entered_words(), testing::Contains(Pair(3, "organs")));
    EXPECT_THAT(Row(3), HasSubstr("o\nr\ng\na\nn\ns"));
    EXPECT_GE(Today().time_played_ms(), played);
    EXPECT_EQ(Timer().Rating(), 2);
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("03:"));

    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyMetaCompleteBanner"); }, 10s));
    EXPECT_EQ(WaitFor("dailyMetaCompleteBanner").Get<int>("stars"), 2);
    ExpectToLeave();
    EXPECT_TRUE(Today().is_complete());
    EXPECT_EQ(Today().stars_earned(), 2) << "the banner's stars";
    EXPECT_GT(Today().time_played_ms(), played);
}

// The clock stops while a dialog is up, and what it had counted since the last word outlasts a kill under the dialog.
TEST_F(DailyChallengeCalendarDay, AKillUnderADialogKeepsTheClockThatTheDialogStopped) {
    Start();
    OpenToday();
    Jump(45s);
    Play("roads", 0);
    Jump(100s);
    const std::int64_t played =
        KillAMomentAfter([] { TapOn("dailyHelpButton"); }, [] { return IsShowing("DailyChallengeHelpDialog"); });
    EXPECT_GT(played, 145'000);
    EXPECT_THAT(Today().current_entered_words(), ElementsAre(Pair(0, "roads")));
    EXPECT_GE(Today().time_played_ms(), played);
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("02:"));
}

// The background counts no time in which the clock stood still: under a dialog, or as a visit opens before its clock
// has begun.
TEST_F(DailyChallengeCalendarDay, TheBackgroundCountsNoTimeInWhichTheClockStoodStill) {
    Start();
    OpenToday();
    Jump(30s);
    Play("roads", 0);
    TapOn("dailyHelpButton");
    WaitFor("DailyChallengeHelpDialog");
    const std::int64_t played = Today().time_played_ms();
    Jump(60s);
    Suspend(10min);
    EXPECT_LT(Today().time_played_ms(), played + 1'000) << "Under a dialog";
    TapOn("DailyChallengeHelpDialog/okButton");
    RunFor(1s);
    PressBack();
    ExpectToLeave();

    Relaunch(1h);
    const std::int64_t before = Today().time_played_ms();
    WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("calendar"));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 5s));
    Suspend(10min);
    EXPECT_LT(Today().time_played_ms(), before + 1'000) << "Before the visit's clock has begun";
}

// Five hints spell the first row's word; killed a moment after the fifth, the day goes on with the word in its row, the
// five hints paid once and the clock from where the last one left it, past the three stars' three minutes.
TEST_F(DailyChallengeCalendarDay, AKillAMomentAfterAHintThatCompletesAWordKeepsTheWordItsPriceAndTheClock) {
    Start();
    OpenToday();
    for (int letter = 0; letter < 4; ++letter) {
        Jump(10s);
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen));
    }
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(GameScreen().StagedWord(), "road");
    Jump(150s);
    const std::int64_t played =
        KillAMomentAfter([] { TapOn("swapButton"); }, [] { return Today().current_entered_words().contains(0); });
    EXPECT_GT(played, 180'000);
    EXPECT_THAT(Today().current_entered_words(), ElementsAre(Pair(0, "roads")));
    EXPECT_THAT(Row(0), HasSubstr("r\no\na\nd\ns"));
    EXPECT_EQ(Today().current_hint_states_size(), 5);
    EXPECT_EQ(Coins(), 25);
    EXPECT_GE(Today().time_played_ms(), played);
    EXPECT_EQ(Timer().Rating(), 2);
    TapOn("swapButton");
    ASSERT_TRUE(RunUntil(IsTurnOpen));
    EXPECT_EQ(Coins(), 10) << "The next hint begins the next row";
    EXPECT_EQ(GameScreen().StagedWord(), "g");
}

/// A day of the calendar for a player whose phone speaks the language, with a day that its word list takes.
class DailyDayLanguageJourney : public InEachLanguage<DailyChallengeCalendarDay> {
protected:
    DailyDayLanguageJourney() {
        if (GetParam() != PrimaryLocale) {
            AddAsset(DailyLettersAsset(GetParam()), fmt::format("{}\n", DailyDayOf(GetParam()).Line));
        }
    }
};

// Left by the back key where no prompt comes, the day books its play since the last word, also with a kill a
// moment after.
TEST_P(DailyDayLanguageJourney, TheBackKeyWithoutAPromptBooksThePlaySinceTheLastWord) {
    SetVariant("daily_challenge_addons", 0);
    Start();
    OpenToday();
    Jump(30s);
    Play(std::string(DailyDayOf(GetParam()).Words[0]), 0);
    Look("daily-day-before-the-back-key");
    const std::int64_t played = Today().time_played_ms();
    Jump(40s);
    PressBack();
    ExpectToLeave();
    EXPECT_FALSE(IsShowing("DailyChallengeHintPromptDialog"));
    RunFor(1s);
    Look("daily-after-the-back-key");
    EXPECT_GE(Today().time_played_ms(), played + 40'000);
    KillAMillisecondLater();
    Start();
    EXPECT_GE(Today().time_played_ms(), played + 40'000);
    EXPECT_LT(Today().time_played_ms(), played + 45'000);
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyDayLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

// The back key's prompt stops the clock, and a hint taken from it books none of the time under it.
TEST_F(DailyChallengeCalendarDay, AHintFromTheBackKeysPromptBooksNoneOfTheTimeUnderIt) {
    SetVariant("daily_challenge_addons", 1);
    Start();
    OpenToday();
    Jump(30s);
    Play("roads", 0);
    const std::int64_t played = Today().time_played_ms();
    TapOn("GameScreenView/backButton");
    WaitFor("DailyChallengeHintPromptDialog");
    Jump(120s);
    TapOn("DailyChallengeHintPromptDialog/paidHintButton");
    ASSERT_TRUE(RunUntil(IsTurnOpen));
    EXPECT_EQ(Coins(), 85);
    EXPECT_EQ(GameScreen().StagedWord(), "g");
    EXPECT_LT(Today().time_played_ms(), played + 5'000);
}

// Killed a moment after the last word, the day is complete with it, on the clock of its play: the next start, ten
// minutes later, finds its stars and its streak, and it was counted once.
TEST_F(DailyChallengeCalendarDay, AKillAMomentAfterTheLastWordKeepsTheDayCompleteOnItsClock) {
    Start();
    OpenToday();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Jump(30s);
        Play(word, slot);
    }
    Jump(30s);
    SaveASecondAgo();
    StageWord("dragons");
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([] { return Today().current_entered_words().contains(4); }, 5s));
    const std::int64_t played = Today().time_played_ms();
    EXPECT_LT(played, 170'000);
    KillAMillisecondLater();
    Clock::Advance(600);

    Start();
    EXPECT_TRUE(Today().is_complete());
    EXPECT_LT(Today().time_played_ms(), played + 1'000);
    EXPECT_EQ(Today().stars_earned(), 3);
    EXPECT_EQ(Daily().meta_state().current_month_stars(), 3);
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 1u);
}

TEST_F(DailyChallengeCalendarDay, ADayThatTheRecordLacksShowsNoTimeAndSendsNothing) {
    Start();
    Await(ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(
        GameScreenArgs::ScreenId, GameScreenArgs{.IsDailyChallenge = true, .DailyChallengeDay = 1}));
    RunFor(5s);
    EXPECT_THAT(VisibleText(Timer()), HasSubstr("00:00"));
    EXPECT_EQ(Timer().Rating(), 3);
    EXPECT_FALSE(Daily().day_states().contains(1));
}

} // namespace
} // namespace glimmer::test
