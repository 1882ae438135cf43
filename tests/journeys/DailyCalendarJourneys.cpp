#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/LocalizationSheet.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/DailyWords.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/daily/DailyMetaCalendarCellView.h"
#include "ui/daily/DailyMetaScreenView.h"
#include "ui/dialogs/daily/DailyChallengeMetaReplayDialog.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

/// The day's letters spell, slot by slot, "roads", "grand", "organ", "organs" and "dragons". Each day has the same.
class DailyCalendarJourney : public JourneyTest {
protected:
    DailyCalendarJourney() {
        KeepFeaturesOff();
        AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
            "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})",
                    FeatureGate("e_feature_daily_challenge_keep_streak_rv", false),
                    // The days that pass end league seasons, whose results would be offered in the lobby.
                    FeatureGate("e_feature_leagues", false)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "daily_challenge_help_seen": 1}, "wallet": {"92653": 100}})");
    }

    static int Coins() { return Player().GetCoins(GameTime::Now()); }
    static const game::DailyChallengeState& Daily() { return Record().daily_challenge_state(); }
    static bool IsCalendarShowing() { return IsShowing("DailyMetaScreenView"); }

    /// The replay of a day, offered as the calendar offers it: taking it starts the day for what it costs.
    static void OfferTheReplay(int day) {
        WrapErrors(DailyChallengeMetaReplayDialog::Display(day, [day](int coins) {
            WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("calendar", day, coins));
        }));
    }
    static void OpenCalendar() {
        TapOn("DailyChallengeCard");
        ASSERT_TRUE(RunUntil(IsCalendarShowing, 5s));
        RunFor(1s);
    }
    static DailyMetaCalendarCellView& TodaysCell() {
        for (const auto& cell : WaitFor("DailyMetaScreenView").GetComponentsInChildren<DailyMetaCalendarCellView>()) {
            if (cell->IsToday()) {
                return *cell;
            }
        }
        throw std::runtime_error("the calendar has no today");
    }
    static bool IsTurnOpen() {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    }
    static void WaitForTurn() {
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        RunFor(1.2s);
    }
    static void Play(const std::string& word, int slot) {
        StageWord(word);
        PlaceStagedWord(slot);
        EXPECT_TRUE(RunUntil([] { return IsTurnOpen() || !GameScreenView::Active(); }, 10s));
    }
    /// From the calendar's cell of today to the calendar again.
    static void PlayToday() {
        TapOn(TodaysCell());
        WaitForTurn();
        for (const auto& [word, slot] :
             {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}, {"dragons", 4}}) {
            Play(word, slot);
        }
        ASSERT_TRUE(RunUntil(IsCalendarShowing, 10s));
        RunFor(1s);
    }
    /// Starts a player whose streak of two, with videos to keep it, last played the day before yesterday.
    void StartWithAStreakMissedYesterday() {
        UseContent({FeatureGate("e_feature_daily_challenge_keep_streak_rv", true)});
        SetVariant("daily_challenge_meta", 1);
        Start();
        const int today = DailyChallengeManager::GetDailyChallengeIndex();
        GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"streak": 2, "lastDayIndex": {0},
            "lastDayCompletedIndex": {0}, "dayStates": {{"{0}": {{"dayIndex": {0}, "isComplete": true,
            "starsEarned": 3}}}}}}}})",
                               today - 2));
    }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static std::string StreakState() {
        return WaitFor("DailyMetaScreenView/streakSwitch").GetComponent<StateSwitch>()->State();
    }
};

TEST_F(DailyCalendarJourney, TheLobbyCardOpensTheCalendarOnlyInItsForm) {
    Start();
    TapOn("DailyChallengeCard");
    EXPECT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    EXPECT_FALSE(IsCalendarShowing());

    SetVariant("daily_challenge_meta", 1);
    Relaunch();
    OpenCalendar();
    EXPECT_TRUE(TodaysCell().IsToday());
    EXPECT_FALSE(GameScreenView::Active());
}

TEST_F(DailyCalendarJourney, TheBackKeyWhileTodaysGameOpensKeepsTheCalendarBehindIt) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    OpenCalendar();
    TapOn(TodaysCell());
    RunFor(0.2s);
    ASSERT_TRUE(IsShowing("LoadingScreen/group")) << "the game is on its way";
    PressBack();
    WaitForTurn();
    TapOn("GameScreenView/backButton");
    EXPECT_TRUE(RunUntil(IsCalendarShowing, 5s)) << "the game leads back to the calendar that opened it";
}

TEST_F(DailyCalendarJourney, APlainDayEndsOnItsRewardWhoseHomeButtonLeadsToTheLobby) {
    Start();
    TapOn("DailyChallengeCard");
    WaitForTurn();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    StageWord("dragons");
    PlaceStagedWord(4);
    WaitFor("DailyChallengeCompleteOverlay/collectButton");
    EXPECT_EQ(Coins(), 105); // The first day of a streak gives five gems, with the completion.
    TapOn("DailyChallengeCompleteOverlay/collectButton");
    WaitFor("DailyChallengeCompleteOverlay/homeButton");
    RunFor(1s);
    TapOn("DailyChallengeCompleteOverlay/homeButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }, 5s));
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 1u);
}

TEST_F(DailyCalendarJourney, TheStreakIsKeptLostAndBoughtBackAcrossDays) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    OpenCalendar();
    PlayToday();
    EXPECT_EQ(Daily().streak(), 1);
    // Back from the finished day leads home, and the day is not completed again.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }, 5s));
    RunFor(2s);
    EXPECT_FALSE(GameScreenView::Active());
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 1u);

    Relaunch(24h);
    OpenCalendar();
    PlayToday();
    EXPECT_EQ(Daily().streak(), 2);

    // A day missed: the streak is bought back before today's game. The card and the calendar say so alike.
    Relaunch(48h);
    EXPECT_THAT(VisibleText(WaitFor("DailyChallengeCard")), testing::HasSubstr("Streak at risk!"));
    OpenCalendar();
    EXPECT_EQ(StreakState(), "broken");
    EXPECT_THAT(VisibleText(WaitFor("DailyMetaScreenView")), testing::HasSubstr("Streak at risk!"));
    TapOn(TodaysCell());
    TapOn("DailyChallengeKeepStreakDialog/buyButton");
    WaitForTurn();
    EXPECT_EQ(Coins(), 100 - Player().GetKeepDailyStreakCoinCost(2));
    const int coins = Coins();
    for (const auto& [word, slot] :
         {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}, {"dragons", 4}}) {
        Play(word, slot);
    }
    ASSERT_TRUE(RunUntil(IsCalendarShowing, 10s));
    EXPECT_EQ(Daily().streak(), 3);
    EXPECT_GE(Coins(), coins);

    // Another missed, and declined: it starts over.
    Relaunch(48h);
    OpenCalendar();
    TapOn(TodaysCell());
    TapOn("DailyChallengeKeepStreakDialog/declineButton");
    WaitForTurn();
    EXPECT_EQ(Coins(), coins);
    for (const auto& [word, slot] :
         {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}, {"dragons", 4}}) {
        Play(word, slot);
    }
    ASSERT_TRUE(RunUntil(IsCalendarShowing, 10s));
    EXPECT_EQ(Daily().streak(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::view_pay_to_keep_daily_streak).size(), 2u);
}

// A streak kept with a video costs nothing, and a kill a moment after the day has started keeps it kept: the video is
// not asked for again.
TEST_F(DailyCalendarJourney, AStreakKeptWithAVideoCostsNothingAndOutlastsAKill) {
    UseContent({FeatureGate("e_feature_daily_challenge_keep_streak_rv", true)});
    SetVariant("daily_challenge_meta", 1);
    Start();
    OpenCalendar();
    PlayToday();
    Relaunch(24h);
    OpenCalendar();
    PlayToday();
    const int coins = Coins();

    Relaunch(48h);
    RunFor(15s); // The video stand-in is ready a moment after the start.
    OpenCalendar();
    TapOn(TodaysCell());
    TapOn("DailyChallengeKeepStreakDialog/video");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(
        RunUntil([] { return Daily().day_states().contains(DailyChallengeManager::GetDailyChallengeIndex()); }));
    KillAMillisecondLater();

    Start();
    OpenCalendar();
    TapOn(TodaysCell());
    WaitForTurn();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Daily().streak(), 2);
    ASSERT_EQ(_stats.Of(StatsAction::view_pay_to_keep_daily_streak).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::view_pay_to_keep_daily_streak).at(0).at(StatsProp::accepted), StatValue(true));
}

// The offer to keep the streak follows the videos while it shows: a video that loads after the offer came up is
// offered in place of the gems, where the offer kept asking for gems until it was opened again.
TEST_F(DailyCalendarJourney, TheKeepStreakOfferOffersAVideoThatLoadsWhileItShows) {
    StartWithAStreakMissedYesterday();
    const int coins = Coins();
    OpenCalendar();
    TapOn(TodaysCell());
    WaitFor("DailyChallengeKeepStreakDialog/buyButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(IsShowing("DailyChallengeKeepStreakDialog/video"));

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DailyChallengeKeepStreakDialog/buyButton"));
    TapOn("DailyChallengeKeepStreakDialog/video");
    TapOn("ConfirmDialog/confirmButton");
    WaitForTurn();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Daily().streak(), 2);
}

// A phone's video may pay a moment after its screen has gone: a back key pressed as the game comes back leaves the
// streak kept by the video, where the offer closed under it and the day began with the streak lost.
TEST_F(DailyCalendarJourney, ABackKeyAsTheKeepStreakVideoEndsKeepsTheStreakThatItPaysFor) {
    StartWithAStreakMissedYesterday();
    UseTheMediationsAds();
    StandIn<DesktopAdMediation>().ShowsPlaceholders = false;
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    const int coins = Coins();
    OpenCalendar();
    TapOn(TodaysCell());
    TapOn("DailyChallengeKeepStreakDialog/video");
    EndTheVideoPressingBackAsItPays();

    WaitForTurn();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Daily().streak(), 2);
    EXPECT_TRUE(TookError("Rewarded video closed"));
    EXPECT_TRUE(TookError("Rewarded video completed"));
}

// Today is played and an earlier day of the month never was: the play button offers that day once a video has loaded,
// also when the calendar was opened before, and the video opens it.
TEST_F(DailyCalendarJourney, ThePlayButtonOffersAnEarlierDayOnceAVideoHasLoaded) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    const int today = DailyChallengeManager::GetDailyChallengeIndex();
    ASSERT_GT(today, DailyChallengeManager::GetFirstDayOfMonthIndex(GameTime::NowLocal()));
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"lastDayIndex": {0}, "lastDayCompletedIndex": {0},
        "dayStates": {{"{0}": {{"dayIndex": {0}, "isComplete": true, "starsEarned": 3}}}}}}}})",
                           today));
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    OpenCalendar();
    const auto playButton = [] {
        return WaitFor("DailyMetaScreenView/buttonSwitch").GetComponent<StateSwitch>()->State();
    };
    EXPECT_EQ(playButton(), "off");

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    RunFor(0.5s);
    EXPECT_EQ(playButton(), "playAd");
    TapOn("DailyMetaScreenView/playButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitForTurn();
    EXPECT_TRUE(Daily().day_states().contains(today - 1));
}

/// The calendar of a player whose phone speaks the language, with a day that its word list takes.
class DailyCalendarLanguageJourney : public InEachLanguage<DailyCalendarJourney> {
protected:
    DailyCalendarLanguageJourney() {
        if (GetParam() != PrimaryLocale) {
            AddAsset(DailyLettersAsset(GetParam()), fmt::format("{}\n", DailyDayOf(GetParam()).Line));
        }
    }

    static std::string Word(int slot) { return std::string(DailyDayOf(GetParam()).Words.at(slot)); }
};

// A day finished past the three stars' time has one rating, two stars: the banner says it, the day books it, the
// calendar shows it and offers the day again for it.
TEST_P(DailyCalendarLanguageJourney, ADayHasOneRatingOnItsBannerInTheCalendarAndInItsOfferOfAReplay) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    RunFor(15s); // The video stand-in is ready a moment after the start.
    OpenCalendar();
    TapOn(TodaysCell());
    WaitForTurn();
    for (int slot = 0; slot < 4; ++slot) {
        Play(Word(slot), slot);
    }
    RunFor(190s);
    StageWord(Word(4));
    PlaceStagedWord(4);
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyMetaCompleteBanner"); }, 10s));
    EXPECT_EQ(WaitFor("dailyMetaCompleteBanner").Get<int>("stars"), 2);
    RunFor(0.5s);
    Look("daily-banner");
    ASSERT_TRUE(RunUntil(IsCalendarShowing, 10s));
    RunFor(1s);
    const game::DailyChallengeGameState& today =
        Daily().day_states().at(DailyChallengeManager::GetDailyChallengeIndex());
    EXPECT_TRUE(today.is_complete());
    EXPECT_EQ(today.stars_earned(), 2);
    EXPECT_EQ(Daily().meta_state().current_month_stars(), 2);
    EXPECT_EQ(std::ranges::count_if(std::array{"star1", "star2", "star3"},
                                    [](const char* star) { return Find(star, TodaysCell()) != nullptr; }),
              2)
        << "the calendar shows the banner's stars";
    Look("daily-calendar");
    TapOn(TodaysCell());
    EXPECT_TRUE(RunUntil([] { return IsShowing("DailyChallengeMetaReplayDialog"); }, 5s))
        << "two stars may be bettered";
    RunFor(1s);
    Look("daily-replay-offer");
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyCalendarLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

TEST_F(DailyCalendarJourney, TheStreakCountsLocalDaysAcrossAChangeOfTheClocks) {
    SetVariant("daily_challenge_meta", 1);
    UseTimeZone("Europe/Berlin");
    Start();
    // 28 March, 23:30 in Berlin; the clocks go forward in the night.
    Relaunch(17 * 24h + 10h + 30min);
    ASSERT_EQ(GameTime::NowLocal().Day(), 28);
    OpenCalendar();
    PlayToday();
    EXPECT_EQ(Daily().streak(), 1);

    // Twenty-three hours on it is the next evening, and so the next day.
    Relaunch(23h);
    ASSERT_EQ(GameTime::NowLocal().Day(), 29);
    OpenCalendar();
    PlayToday();
    EXPECT_EQ(Daily().streak(), 2);
    EXPECT_EQ(_stats.Of(StatsAction::daily_challenge_complete).size(), 2u);
}

// Tuesday was missed. The offer to keep the streak opens late on Wednesday and is taken after midnight: the streak is
// kept for Thursday, whose game opens, where Wednesday's game opened on Thursday as if it were still today.
TEST_F(DailyCalendarJourney, AStreakKeptAfterMidnightIsKeptForTheNewDay) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    PassTime(Seconds((DateTime::Utc(2026, 3, 11, 23, 58) - GameTime::Now()).TotalSeconds()));
    const int wednesday = DailyChallengeManager::GetDailyChallengeIndex();
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"streak": 2, "lastDayIndex": {0}, "lastDayCompletedIndex": {0},
        "dayStates": {{"{0}": {{"dayIndex": {0}, "isComplete": true, "starsEarned": 3}}}}}}}})",
                           wednesday - 2));
    OpenCalendar();
    TapOn(TodaysCell());
    WaitFor("DailyChallengeKeepStreakDialog/buyButton");
    PassTime(5min);
    ASSERT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), wednesday + 1);
    TapOn("DailyChallengeKeepStreakDialog/buyButton");
    WaitForTurn();
    EXPECT_EQ(Daily().last_day_index(), wednesday + 1);
    EXPECT_TRUE(Daily().day_states().contains(wednesday + 1));
    EXPECT_FALSE(Daily().day_states().contains(wednesday));
    EXPECT_EQ(Daily().streak(), 2);
    EXPECT_EQ(Coins(), 100 - Player().GetKeepDailyStreakCoinCost(2));
}

// Wednesday's day is done; the calendar stays open over midnight, and Thursday is there with its own countdown.
TEST_F(DailyCalendarJourney, ACalendarLeftOpenAcrossMidnightShowsTheNewDay) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    OpenCalendar();
    PlayToday();
    const int wednesday = TodaysCell().DayIndex();
    PassTime(Seconds((DateTime::Utc(2026, 3, 11, 23, 50) - GameTime::Now()).TotalSeconds()));
    RunFor(0.5s);
    EXPECT_EQ(TodaysCell().DayIndex(), wednesday);
    EXPECT_EQ(TextOf("DailyMetaScreenView/nextPuzzleLabel"), "Next puzzle in 9m 59s");

    PassTime(10min);
    RunFor(0.5s); // 00:00:01
    EXPECT_EQ(TodaysCell().DayIndex(), wednesday + 1);
    EXPECT_EQ(TextOf("DailyMetaScreenView/nextPuzzleLabel"), "Next puzzle in 23h 59m");
    EXPECT_EQ(WaitFor("DailyMetaScreenView/buttonSwitch").GetComponent<StateSwitch>()->State(), "playFree");
    EXPECT_EQ(TextOf("DailyMetaScreenView/playFreeLabel"), "Play March 12");
    EXPECT_EQ(StreakState(), "streak");

    // Its cell plays Thursday's game.
    TapOn(TodaysCell());
    WaitForTurn();
    EXPECT_TRUE(Daily().day_states().contains(wednesday + 1));
}

// Wednesday's game is begun before midnight and finished after it: Wednesday counts for the streak, and Thursday's
// game goes on with it.
TEST_F(DailyCalendarJourney, ADayPlayedAcrossMidnightCountsForTheStreak) {
    SetVariant("daily_challenge_meta", 1);
    Start();
    PassTime(Seconds((DateTime::Utc(2026, 3, 11, 23, 57) - GameTime::Now()).TotalSeconds()));
    OpenCalendar();
    const int wednesday = TodaysCell().DayIndex();
    TapOn(TodaysCell());
    WaitForTurn();
    for (const auto& [word, slot] : {std::pair{"roads", 0}, {"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        Play(word, slot);
    }
    PassTime(5min);
    Play("dragons", 4);
    ASSERT_TRUE(RunUntil(IsCalendarShowing, 10s));
    EXPECT_TRUE(Daily().day_states().at(wednesday).is_complete());
    EXPECT_EQ(Daily().streak(), 1);

    PlayToday();
    EXPECT_TRUE(Daily().day_states().at(wednesday + 1).is_complete());
    EXPECT_EQ(Daily().streak(), 2);
}

// Open over the month's last midnight, the calendar turns to the new month and claims the ended one's chests once.
TEST_F(DailyCalendarJourney, ACalendarLeftOpenIntoANewMonthClaimsTheEndedMonthsChests) {
    SetVariant("daily_challenge_meta", 1);
    GivePlayer(R"({"dailyChallengeState": {"metaState": {
        "currentMonth": {"year": 2026, "month": 3}, "currentMonthStars": 12, "prevSeenStars": 3}}})");
    Start();
    Relaunch(20 * 24h + 11h + 55min); // 31 March, a few minutes before midnight
    ASSERT_EQ(GameTime::NowLocal().Day(), 31);
    OpenCalendar();
    EXPECT_EQ(TextOf("DailyMetaScreenView/monthLabel"), "March 2026");
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));

    PassTime(Seconds((DateTime::Utc(2026, 4, 1) - GameTime::Now()).TotalSeconds() + 10));
    WaitFor("ChestOverlayDialog");
    EXPECT_TRUE(Daily().meta_state().is_rewarded_first_chest());
    EXPECT_EQ(Daily().meta_state().prev_seen_stars(), 12);
    ASSERT_TRUE(RunUntil([] {
        if (IsShowing("ChestOverlayDialog") && ServiceLocator::UI->TopDialog()) {
            TapAt({0, -800});
            RunFor(0.5s);
        }
        return !IsShowing("ChestOverlayDialog");
    }));
    EXPECT_EQ(TextOf("DailyMetaScreenView/monthLabel"), "April 2026");
    EXPECT_TRUE(TodaysCell().IsToday());
    EXPECT_EQ(TodaysCell().DayIndex(), DailyChallengeManager::GetDailyChallengeIndex());
}

// A replay paid with gems after a quiet spell, when the charge is written at once and by itself, starts its day in the
// same frame, in a save of its own at once: a kill a moment after the tap keeps the gems taken with the day begun
// again.
TEST_F(DailyCalendarJourney, AReplayPaidAfterAQuietSpellIsKeptWithTheDayThatItStartsThroughAKill) {
    SetVariant("daily_challenge_meta", 1);
    GivePlayer(R"({"wallet": {"92653": 100}})");
    Start();
    UseTheMediationsAds();
    OpenCalendar();
    PlayToday();
    const int day = DailyChallengeManager::GetDailyChallengeIndex();
    ASSERT_TRUE(Daily().day_states().at(day).is_complete());
    const int coins = Coins();
    // Offered while no video is ready, the replay is sold for gems.
    TakeTheVideosBack();
    OfferTheReplay(day);
    GameObject& paid = WaitFor("DailyChallengeMetaReplayDialog/paidButton");
    ASSERT_TRUE(RunUntil([&] { return CanTouch(paid); }));
    LetTheTimedSaveFallDue();
    TapWithoutAFrame(paid);
    KillAMillisecondLater();

    Start();
    const int charged = coins - Coins();
    EXPECT_GT(charged, 0);
    EXPECT_EQ(Daily().day_states().at(day).current_entered_words_size(), 0) << "the day is dealt again";
    EXPECT_EQ(Daily().meta_state().attempts_per_day().at(day), 2);
}

// A day begun in one language and taken up again after the player has chosen another resumes as it was, and its words
// are looked up in the language of its letters, not in one that they may not spell.
TEST_F(DailyCalendarJourney, ADayBegunInAnotherLanguageIsPlayedInTheLanguageOfItsLetters) {
    AddAsset(DailyLettersAsset("fr"), fmt::format("{}\n", DailyDayOf("fr").Line));
    SetVariant("daily_challenge_meta", 1);
    Start();
    const int day = DailyChallengeManager::GetDailyChallengeIndex();
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"lastDayIndex": {0}, "dailyChallengeIndex": 1,
        "dayStates": {{"{0}": {{"dayIndex": {0}, "currentLetters": "asorngd", "locale": "en-US",
        "currentWords": ["roads", "grand", "organ", "organs", "dragons"], "currentEnteredWords": {{"0": "roads"}}}}}}}}}})",
                           day));
    ServiceLocator::Preferences->SetLocale("fr");
    OpenCalendar();
    TapOn(TodaysCell());
    WaitForTurn();
    ASSERT_TRUE(GameScreen().CanSubmitWord(2, "organ")) << "an English word of the day's English letters";
    Play("organ", 2);
    const game::DailyChallengeGameState& played = Daily().day_states().at(day);
    EXPECT_EQ(played.current_letters(), "asorngd") << "the day resumes as it was begun";
    EXPECT_THAT(played.current_entered_words(),
                testing::UnorderedElementsAre(testing::Pair(0, "roads"), testing::Pair(2, "organ")));
}

// A replay bought with coins in a language whose letters do not load cannot start, and so takes nothing: the coins
// stay with the player, and the day keeps its game and its attempts.
TEST_F(DailyCalendarJourney, AReplayThatCannotStartTakesNoCoins) {
    AddAsset(DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_FRENCH, "");
    SetVariant("daily_challenge_meta", 1);
    Start();
    UseTheMediationsAds();
    OpenCalendar();
    PlayToday();
    const int day = DailyChallengeManager::GetDailyChallengeIndex();
    const std::string played = Daily().day_states().at(day).SerializeAsString();
    const int attempts = Daily().meta_state().attempts_per_day().at(day);
    const int coins = Coins();
    ServiceLocator::Preferences->SetLocale("fr");
    TakeTheVideosBack();
    OfferTheReplay(day);
    TapOn("DailyChallengeMetaReplayDialog/paidButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("DailyChallengeMetaReplayDialog"); }, 5s));
    RunFor(2s);
    EXPECT_TRUE(IsCalendarShowing());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Daily().day_states().at(day).SerializeAsString(), played) << "not dealt again";
    EXPECT_EQ(Daily().meta_state().attempts_per_day().at(day), attempts);
    EXPECT_EQ(_sandbox.TakeErrors("failed to load daily challenge levels for locale fr"), 1);
}

// Killed a moment after an ended month's chest has opened, the game keeps what the chest paid and offers it no more.
TEST_F(DailyCalendarJourney, AKillAMomentAfterAChestOpensKeepsWhatItPaid) {
    SetVariant("daily_challenge_meta", 1);
    GivePlayer(R"({"dailyChallengeState": {"metaState": {
        "currentMonth": {"year": 2026, "month": 3}, "currentMonthStars": 12, "prevSeenStars": 3}}})");
    Start();
    Relaunch(21 * 24h); // 1 April
    const auto wallet = [] {
        std::map<int, int> amounts;
        for (const auto& [resource, amount] : Record().wallet()) {
            amounts[resource] = amount;
        }
        return amounts;
    };
    const auto before = wallet();
    SaveASecondAgo();
    OpenCalendar();
    WaitFor("ChestOverlayDialog");
    const auto paid = wallet();
    EXPECT_NE(paid, before);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Daily().meta_state().is_rewarded_first_chest());
    EXPECT_EQ(wallet(), paid);
    OpenCalendar();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
    EXPECT_EQ(wallet(), paid);
}

TEST_F(DailyCalendarJourney, AnEndedMonthsChestsAreClaimedOnceAlsoEastOfUtc) {
    SetVariant("daily_challenge_meta", 1);
    UseTimeZone("Asia/Tokyo");
    GivePlayer(R"({"dailyChallengeState": {"streak": 1, "metaState": {
        "currentMonth": {"year": 2026, "month": 3}, "currentMonthStars": 12, "prevSeenStars": 3}}})");
    Start();
    // 1 April, 05:00 in Tokyo, while it is still March by the clock of the world.
    Relaunch(20 * 24h + 8h);
    ASSERT_EQ(GameTime::NowLocal().Month(), 4);
    ASSERT_EQ(GameTime::Now().Month(), 3);
    OpenCalendar();
    WaitFor("ChestOverlayDialog");
    // Its taps land where the calendar's play button lies: none may outlive it.
    ASSERT_TRUE(RunUntil([] {
        if (IsShowing("ChestOverlayDialog") && ServiceLocator::UI->TopDialog()) {
            TapAt({0, -800});
            RunFor(0.5s);
        }
        return !IsShowing("ChestOverlayDialog");
    }));
    EXPECT_TRUE(Daily().meta_state().is_rewarded_first_chest());
    EXPECT_FALSE(Daily().meta_state().is_rewarded_one_star());
    EXPECT_EQ(Daily().meta_state().prev_seen_stars(), 12);

    RunFor(1s);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }, 5s));
    OpenCalendar();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
}

} // namespace
} // namespace glimmer::test
