#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/TimeManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Window.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/Clipboard.h"
#include "platform/Sharing.h"
#include "player/Player.h"
#include "support/game/Newcomer.h"
#include "support/game/Quibbo.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/quibbo/dialogs/QuibboBoardStatsDialog.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"
#include "ui/quibbo/keyboard/QuibboKeyboard.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PlayingQuibbo : public QuibboJourney {
protected:
    void StartWithGems(int gems) {
        Start();
        GivePlayer(fmt::format(R"({{"wallet": {{"92653": {}}}}})", gems));
    }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }
    static QuibboLetterState KeyState(const std::string& letter) {
        return static_cast<QuibboLetterState>(WaitFor("key_" + letter).Get<int>("letterState"));
    }
    static void CollectChest() {
        WaitFor("ChestOverlayDialog");
        ASSERT_TRUE(RunUntil([] {
            TapAt({0, -800});
            return !IsShowing("ChestOverlayDialog");
        }));
    }
    static void ExpectToLeave() {
        EXPECT_TRUE(RunUntil([] { return !IsShowing("QuibboGameScreen"); }, 5s));
    }
    /// With Quibbo and the lobby's carousel unlocked, and Quibbo's announcement seen.
    void StartWithTheCarousel() {
        UseContent(
            {R"({"entityTemplateId": "e_feature_quibbo", "components": {"feature": {"requirements": {"unlock": []}}}})",
             R"({"entityTemplateId": "e_feature_lobby_carousel",
                 "components": {"feature": {"requirements": {"unlock": []}}}})"});
        GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
        StartWithGems(0);
    }
    /// Turns the lobby's carousel to Quibbo's card and holds it there.
    static void ShowTheCarouselsCard() {
        ASSERT_TRUE(RunUntil([] { return FindView<LobbyCarouselView>() != nullptr; }, 5s));
        FindView<LobbyCarouselView>()->ToggleAutoScroll(false);
        FindView<LobbyCarouselView>()->ScrollToItemType(CarouselItemType::Quibbo);
        RunFor(1s);
    }
    /// Under the variant with extra boards, solves the day's board, and, once a video is ready, the first extra board
    /// by its keys, on to the offer of the board that is left, which a video unlocks.
    static void WinTheFreeBoardsOnceAVideoIsReady() {
        const QuibboActiveBoardWord first = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
        ASSERT_EQ(Await(Quibbo().SubmitWord(first.gameBoardEtid, "apple", first)).state,
                  QuibboSubmitWordResult::State::CorrectWord);
        ASSERT_TRUE(Await(Quibbo().BoardFinished(first, true, false)));
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
        OpenBoard(Quibbo().GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, Quibbo().WordLocale()));
        RunFor(3s);
        Guess("apple");
        CollectChest();
        if (IsShowing("LevelUpDialog")) {
            TapOn("LevelUpDialog/collectButton");
        }
        WaitFor("QuibboBoardStatsDialog");
        TapOn("homeButton");
    }
    /// Under the variant with extra boards, solves the day's board and the first extra one, which are free, and
    /// answers the board that is left, which a video unlocks; 0 when there is none such.
    static int SolveTheFreeBoards() {
        for (const int board : {KnownETs::QuibboGameBoardLocEasy, KnownETs::QuibboGameBoardLocEasy02}) {
            const int etid = Quibbo().GetGameBoardEtid(board, Quibbo().WordLocale());
            const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(etid)).value();
            EXPECT_EQ(Await(Quibbo().SubmitWord(etid, "apple", word)).state,
                      QuibboSubmitWordResult::State::CorrectWord);
            EXPECT_TRUE(Await(Quibbo().BoardFinished(word, true, false)));
        }
        const std::optional<game::QuibboExtraBoard> left = Await(Quibbo().GetPlayableBoard());
        return left && left->require_rv() ? Quibbo().GetGameBoardEtid(*left) : 0;
    }
};

TEST_F(PlayingQuibbo, ASolvedWordIsPaidOnceCountedAndShared) {
    StartWithGems(0);
    OpenBoard();
    // The log goes to the backend's trace and to bug reports: it names the board, never its word.
    EXPECT_FALSE(Logged("apple"));
    Guess("pap");
    Guess("zz");
    EXPECT_EQ(WaitFor("invalidWordMessage").Alpha(), 1);
    // While the refusal is read the submission still runs: the back key waits, and then the message fades.
    PressBack();
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("QuibboGameScreen"));
    EXPECT_LT(WaitFor("invalidWordMessage").Alpha(), 1);
    TapOn("deleteKey");
    TapOn("deleteKey");
    Guess("er");
    EXPECT_EQ(KeyState("p"), QuibboLetterState::Correct);
    EXPECT_EQ(KeyState("r"), QuibboLetterState::NotUsed);
    Suspend(10min);
    Guess("apple");
    CollectChest();
    EXPECT_THAT(Word().guesses(), ElementsAre("paper", "apple"));
    EXPECT_LT(Word().play_time_ms(), 30'000);
    EXPECT_THAT(VisibleText(WaitFor("winPerc")), HasSubstr("100%"));
    EXPECT_THAT(VisibleText(WaitFor("timerContainer")), HasSubstr("11h"));

    TapOn("shareButton");
    TapOn("copyButton");
    EXPECT_EQ(Clipboard::Text(), "I solved the Quibbo of 3/11/2026 in 2 guesses!\n🟨🟨🟩🟨⬛\n🟩🟩🟩🟩🟩\n"
                                 "https://quillfen.example/App/98?src=c");
    TapOn("AlertDialog/okButton");
    TapOn("shareButton");
    TapOn("emailButton");
    EXPECT_THAT(StandIn<DesktopMailComposer>().Opened.back().Body,
                HasSubstr(R"(<br><a href="https://quillfen.example/App/98?src=e">)"));
    TapOn("HandOffDialog/closeButton");
    TapOn("homeButton");
    ExpectToLeave();
    const int gems = Gems();
    const int playTime = Word().play_time_ms();
    EXPECT_GE(gems, 10);

    OpenBoard();
    TapOn("homeButton");
    ExpectToLeave();
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Word().play_time_ms(), playTime);
    EXPECT_EQ(Record().quibbo_global_board_stats().words_played(), 1);
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 1);
}

// The board opened again while its word ends runs the end a second time; the word still pays and counts once.
// One finger types at a time: a second finger's press, drag and release on other keys change nothing while the first
// is down, which types its own letter as it lifts; a finger that comes once it lifted types.
TEST_F(PlayingQuibbo, TheKeyboardFollowsOneFingerUntilItLifts) {
    StartWithGems(0);
    OpenBoard();
    const Ref<QuibboGameKeyboard> keyboard = FindView<QuibboGameKeyboard>();
    ASSERT_TRUE(keyboard);
    std::vector<std::string> typed;
    keyboard->Init({.OnLetter = [&typed](const std::string& letter) { typed.push_back(letter); }});
    const auto on = [](const char* key, int finger) {
        const Vector2 point = WaitFor(fmt::format("QuibboGameScreen/key_{}", key)).WorldPosition();
        return PointerEvent{.Position = point, .PressPosition = point, .PointerId = finger};
    };
    PointerEvents& pointer = keyboard->Pointer();
    pointer.Pressed.Raise(on("a", 1));
    pointer.Pressed.Raise(on("p", 2));
    pointer.DragMoved.Raise(on("l", 2));
    pointer.Released.Raise(on("l", 2));
    EXPECT_TRUE(typed.empty());
    pointer.DragMoved.Raise(on("s", 1));
    pointer.Released.Raise(on("s", 1));
    EXPECT_THAT(typed, ElementsAre("s"));

    pointer.Pressed.Raise(on("p", 2));
    pointer.DragMoved.Raise(on("l", 2));
    pointer.Released.Raise(on("l", 2));
    EXPECT_THAT(typed, ElementsAre("s", "l"));
}

TEST_F(PlayingQuibbo, ABoardOpenedAgainWhileItsWordEndsPaysAndCountsItOnce) {
    StartWithGems(0);
    int prize = 0;
    for (const game::Grant& grant : Player().Tuning().quibbo_daily_win_rewards().grants()) {
        prize += grant.grant_subject_id() == KnownETs::Coins ? grant.grant_amount() : 0;
    }
    ASSERT_GT(prize, 0);
    OpenBoard();
    Type("apple");
    TapOn("enterKey");
    RunFrames(3); // the word is sent and its letters turn
    WrapErrors(Quibbo().BeginQuibboGame(Quibbo().EasyBoardEtid(), "lobby", false));
    int chests = 0;
    for (int wait = 0; wait < 40 && IsShowing("QuibboGameScreen"); ++wait) {
        if (IsShowing("ChestOverlayDialog")) {
            ++chests;
            CollectChest();
        } else if (IsShowing("homeButton")) {
            TapOn("homeButton");
        }
        RunFor(0.5s);
    }
    EXPECT_LE(chests, 1);
    EXPECT_EQ(Gems(), prize);
    EXPECT_EQ(Record().quibbo_global_board_stats().words_played(), 1);
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 1);
}

TEST_F(PlayingQuibbo, AWordIsLostAfterAnExtraGuessAndTheStreakBoughtBack) {
    StartWithGems(55);
    GivePlayer(
        R"({"quibboStreakState": {"currentStreak": 4, "streakExpiresAfter": {"year": 2026, "month": 3, "day": 12}}})");
    OpenBoard();
    UseUpGuesses();
    TapOn("videoButton");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    Guess("ladle");
    TapOn("coinsButton");
    EXPECT_EQ(Gems(), 25);

    Relaunch();
    OpenBoard();
    Guess("maple");
    TapOn("coinsButton"); // The third costs 50.
    WaitFor("ShopDialog");
    EXPECT_THAT(_stats.Of(StatsAction::view_shop).back(),
                testing::Contains(testing::Pair(StatsProp::trigger, StatValue("quibbo_extra_guess"))));
    TapOn("ShopDialog/closeButton");
    RunFor(0.5s);
    PressBack();
    EXPECT_THAT(VisibleText(WaitFor("correctWordTiles")), HasSubstr("A\nP\nP\nL\nE"));
    TapOn("continueButton");

    TapOn("QuibboStreakDialog/videoButton");
    TapOn("ConfirmDialog/cancelButton");
    ExpectToLeave();
    // The offer was taken, though the video that was turned down kept nothing: it is made again below.
    EXPECT_EQ(_stats.Of(StatsAction::view_quibbo_streak_pop_up).at(0).at(StatsProp::accepted), true);
    ASSERT_EQ(_stats.Of(StatsAction::quibbo_exit).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_exit)[0].at(StatsProp::attempts), "8");

    Relaunch(24h);
    OpenBoard();
    TapOn("QuibboStreakDialog/coinsButton");
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 4);
    EXPECT_EQ(Gems(), 5);
    EXPECT_TRUE(Word().guesses().empty());
}

// The video has been watched: a kill a moment after it neither loses the streak it kept nor asks for it again.
TEST_F(PlayingQuibbo, AStreakKeptWithAVideoOutlastsAKillAMomentLater) {
    StartWithGems(0);
    GivePlayer(
        R"({"quibboStreakState": {"prevStreak": 4, "streakExpiresAfter": {"year": 2026, "month": 3, "day": 12}}})");
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    SaveASecondAgo();
    OpenBoard();
    TapOn("QuibboStreakDialog/videoButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Record().quibbo_streak_state().current_streak() == 4; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 4);
    EXPECT_EQ(Record().quibbo_streak_state().prev_streak(), 0);
    OpenBoard();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("QuibboStreakDialog"));
    EXPECT_EQ(Gems(), 0);
}

// A word's end is saved before its chest shows what it paid: a kill a moment later keeps the word solved, paid and
// counted once, and the board does not have it played again.
TEST_F(PlayingQuibbo, ASolvedWordKilledAsItsChestShowsStaysSolvedPaidAndCounted) {
    StartWithGems(0);
    OpenBoard();
    SaveASecondAgo();
    Guess("apple");
    WaitFor("ChestOverlayDialog");
    const int gems = Gems();
    ASSERT_GE(gems, 10);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Word().finished());
    EXPECT_TRUE(Word().finishedcorrectly());
    EXPECT_THAT(Word().guesses(), ElementsAre("apple"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().quibbo_global_board_stats().words_played(), 1);
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 1);
}

// A crash leaves the word's stretch open; opened again, the board shows the time played before it from the start,
// while the streak dialog still holds the clock.
TEST_F(PlayingQuibbo, AWordLeftByACrashShowsItsPlayedTimeAtOnce) {
    Start();
    OpenBoard();
    RunFor(83s);
    TapOn("QuibboGameScreen/backButton");
    ExpectToLeave();
    const std::int64_t played = Word().play_time_ms();
    ASSERT_GE(played, 83'000);
    OpenBoard();
    RunFor(20s); // a timed save keeps the open stretch
    Kill();

    Start();
    ASSERT_TRUE(Word().is_timing());
    GivePlayer(
        R"({"quibboStreakState": {"prevStreak": 4, "streakExpiresAfter": {"year": 2026, "month": 3, "day": 12}}})");
    OpenBoard();
    WaitFor("QuibboStreakDialog");
    EXPECT_EQ(WaitFor("QuibboGameScreen/timerText").Get<std::string>("text"),
              StringUtils::FormatTimeDigitalTwoParts(std::chrono::milliseconds(played)));
}

TEST_F(PlayingQuibbo, TheExtraGuessesPriceIsWrittenAsTheLanguageWritesFigures) {
    UseContent({R"({"entityTemplateId": "e_quibbo_board_easy_en", "components": {"quibboGameBoard":
        {"extraGuessCosts": [1500]}}})"});
    StartWithGems(0);
    OpenBoard();
    UseUpGuesses();
    TapOn("videoButton"); // The first extra guess is a video's.
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    Guess("ladle");
    EXPECT_EQ(VisibleText(WaitFor("QuibboPurchaseGuessPopup/coinsButton")), "1,500\n");
}

TEST_F(PlayingQuibbo, PowerUpsArePaidForAndSurviveARestart) {
    StartWithGems(80);
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    GivePlayer(R"({"wallet": {"96564": 1}})");
    OpenBoard();
    TapOn("powerupRvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog");
    RunFor(3s);
    PressBack();
    TapOn("highlightButton");
    EXPECT_EQ(Gems(), 85);
    TapOn("removeButton");
    TapOn("revealButton");
    TapOn("revealButton"); // Too soon to count.
    RunFor(1s);
    EXPECT_EQ(Gems(), 65);

    Relaunch();
    OpenBoard();
    ASSERT_EQ(Word().power_up_letter_states_size(), 3);
    for (const auto& [letter, state] : Word().power_up_letter_states()) {
        EXPECT_EQ(state == 1, Word().word().find(letter) != std::string::npos) << letter;
        EXPECT_EQ(KeyState(letter) == QuibboLetterState::NotUsed, state == 0) << letter;
    }
    for (int reveal = 0; reveal < 4; ++reveal) {
        TapOn("revealButton");
        RunFor(0.5s);
    }
    WaitFor("celebrationText");
    EXPECT_THAT(Word().guesses(), ElementsAre("apple"));
}

// The power-up's command draws its letters on the player's stream, which is saved with what it drew: a kill a
// millisecond later takes back the letters with their price, and the same tap draws the same letters again.
TEST_F(PlayingQuibbo, APowerUpKilledAMillisecondAfterItDrewDrawsTheSameLettersAgain) {
    StartWithGems(80);
    OpenBoard();
    const auto removeTwo = [] {
        TapOn("removeButton");
        RunFor(1s);
        std::vector<std::string> removed;
        for (const auto& [letter, state] : Word().power_up_letter_states()) {
            EXPECT_EQ(KeyState(letter), QuibboLetterState::NotUsed) << letter;
            removed.push_back(letter);
        }
        std::ranges::sort(removed);
        return removed;
    };
    SaveASecondAgo();
    const std::vector<std::string> removed = removeTwo();
    ASSERT_EQ(removed.size(), 2u);
    const int paid = Gems();
    EXPECT_LT(paid, 80);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), 80);
    OpenBoard();
    EXPECT_EQ(Word().power_up_letter_states_size(), 0);
    EXPECT_EQ(removeTwo(), removed);
    EXPECT_EQ(Gems(), paid);
}

// What a watched video earned on the board, gems and an extra guess, outlasts a kill a moment after it, once.
TEST_F(PlayingQuibbo, WhatAVideoEarnsOnTheBoardOutlastsAKillAMomentLater) {
    StartWithGems(0);
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    OpenBoard();
    SaveASecondAgo();
    TapOn("powerupRvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog");
    KillAMillisecondLater();

    Start();
    const int gems = Player().Tuning().waiting_rv_gem_amount();
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().rv_gem_times(), 1);
    OpenBoard();
    UseUpGuesses();
    SaveASecondAgo();
    TapOn("videoButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Word().extra_guesses() == 1; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Word().extra_guesses(), 1);
    EXPECT_EQ(Word().guesses_size(), 6);
    OpenBoard();
    Guess("apple"); // on the row that the video gave
    WaitFor("celebrationText");
}

// The bar's video button follows the videos while the board shows: one that loads after the board opened is offered.
TEST_F(PlayingQuibbo, TheBoardsVideoButtonOffersAVideoThatLoadsWhileItShows) {
    StartWithGems(0);
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    OpenBoard();
    const auto offered = [] { return WaitFor("powerupRvButton").Get<bool>("interactable"); };
    EXPECT_FALSE(offered());

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    RunFor(1s);
    EXPECT_TRUE(offered());
    TapOn("powerupRvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Gems(), Player().Tuning().waiting_rv_gem_amount());
}

TEST_F(PlayingQuibbo, APowerUpThatCoinsCannotBuyShowsNoPriceAndChargesNothing) {
    UseContent({R"({"entityTemplateId": "e_quibbo_powerup_remove", "components": {"resource": {
        "conversionOptions": []}}})"});
    StartWithGems(80);
    OpenBoard();

    EXPECT_THAT(VisibleText(WaitFor("removeButton")), HasSubstr("–"));
    EXPECT_THAT(VisibleText(WaitFor("highlightButton")), HasSubstr("10"));
    TapOn("removeButton");
    RunFor(1s);
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Word().power_up_letter_states_size(), 0);
    EXPECT_FALSE(IsShowing("ShopDialog"));
    EXPECT_TRUE(TookError("96565 could not be purchased with 92653"));
}

TEST_F(PlayingQuibbo, TheLobbyIntroducesItOnceAndThenHasItsCard) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_quibbo", "components": {"feature": {"requirements": {"unlock": []}}}})"});
    Start();
    TapOn("QuibboNewFeatureDialog/playButton");
    RunFor(2s);
    TapOn("QuibboGameScreen/backButton");
    ExpectToLeave();
    TapOn("QuibboCard");
    WaitFor("QuibboGameScreen");
    ASSERT_EQ(_stats.Of(StatsAction::quibbo_play).size(), 2u);
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play)[1].at(StatsProp::source), "lobby");
}

// Closing Quibbo's announcement leads into the day's first board, as long as its word is still to be found.
TEST_F(PlayingQuibbo, ItsAnnouncementLeadsIntoTheDaysFirstBoardUntilItsWordIsFound) {
    StartWithGems(0);
    const auto announce = [] {
        game::FeatureUnlockedPrompt prompt;
        prompt.mutable_dialog_asset()->set_path("UI/Dialogs/FeatureUnlockedFrame");
        FeatureUnlockedDialog::Display(KnownETs::FeatureQuibbo, prompt);
        TapOn("FeatureUnlockedDialog/okButton");
    };
    announce();
    ASSERT_TRUE(RunUntil([] { return IsShowing("QuibboGameScreen"); }, 5s));
    RunFor(1s);
    Guess("apple");
    CollectChest();
    TapOn("homeButton");
    ExpectToLeave();

    announce();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("QuibboGameScreen"));
    EXPECT_EQ(Record().quibbo_global_board_stats().words_played(), 1);
}

TEST_F(PlayingQuibbo, TheBackKeyWhileItsBoardLoadsAsksNothingAndTheBoardLeadsBackToTheLobby) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_quibbo", "components": {"feature": {"requirements": {"unlock": []}}}})"});
    GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    TapOn("QuibboCard");
    RunFor(0.2s);
    ASSERT_TRUE(IsShowing("LoadingScreen/group")) << "the board is on its way";
    PressBack();
    WaitFor("QuibboGameScreen");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no question whether to quit";
    TapOn("QuibboGameScreen/backButton");
    ExpectToLeave();
    EXPECT_TRUE(CanTouch(WaitFor("QuibboCard")));
}

// With the extra boards, the daily board and the first extra board are free; the next one is unlocked by a video.
TEST_F(PlayingQuibbo, TheBoardThatAVideoUnlocksIsReachedOnlyThroughItsVideo) {
    SetVariant("quibbo_variant", 1);
    UseContent(
        {R"({"entityTemplateId": "e_feature_quibbo", "components": {"feature": {"requirements": {"unlock": []}}}})"});
    GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
    StartWithGems(0);
    const int videoBoard = SolveTheFreeBoards();
    ASSERT_NE(videoBoard, 0);

    // The lobby does not introduce the mode to a player who has played its free boards.
    Run(SetFlagCommand::Create({.FlagName = "has_seen_quibbo_new_feature", .FlagValue = 0}));
    Relaunch();
    RunFor(5s);
    EXPECT_FALSE(IsShowing("QuibboNewFeatureDialog"));
    EXPECT_FALSE(Await(QuibboNewFeatureDialog::ShouldDisplay()));

    // Opened all the same, its button plays nothing that a video unlocks, and nothing is paid.
    const int gems = Gems();
    const int coins = Balance(KnownETs::ResourceTileUpgrade);
    const int experience = Balance(KnownETs::Xp);
    WrapErrors(QuibboNewFeatureDialog::Display());
    TapOn("QuibboNewFeatureDialog/playButton");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("QuibboGameScreen"));
    const game::QuibboBoardWordState* started = Quibbo().TryGetBoardWordState(videoBoard);
    EXPECT_FALSE(started && started->has_last_start_time());
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), coins);
    EXPECT_EQ(Balance(KnownETs::Xp), experience);
}

// The lobby's card of the board that a video unlocks starts that board as the video pays: a crash a moment later, as
// the board opens, does not ask for the video again.
TEST_F(PlayingQuibbo, ABoardThatTheLobbysVideoUnlockedOutlivesACrashAMomentAfterIt) {
    SetVariant("quibbo_variant", 1);
    StartWithTheCarousel();
    const int videoBoard = SolveTheFreeBoards();
    ASSERT_NE(videoBoard, 0);
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    ShowTheCarouselsCard();
    EXPECT_EQ(WaitFor("QuibboCard/rvButtonSwitch").Get<std::string>("current"), "rv");

    SaveASecondAgo();
    TapOn("QuibboCard");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("QuibboGameScreen"); }, 5s));
    KillAMillisecondLater();

    Start();
    const game::QuibboBoardWordState* started = Quibbo().TryGetBoardWordState(videoBoard);
    EXPECT_TRUE(started && started->has_last_start_time()) << "the board that the video unlocked is started";
    ShowTheCarouselsCard();
    EXPECT_EQ(WaitFor("QuibboCard/rvButtonSwitch").Get<std::string>("current"), "not");
    TapOn("QuibboCard");
    ASSERT_TRUE(RunUntil([] { return IsShowing("QuibboGameScreen"); }, 5s));
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no second video";
}

// The lobby's card of the board that a video unlocks, tapped before any video is ready, says so, tries no video and
// leaves the board unstarted, where it said that the video had not finished.
TEST_F(PlayingQuibbo, TheLobbysVideoBoardWithNoVideoToShowSaysSoAndStartsNothing) {
    SetVariant("quibbo_variant", 1);
    StartWithTheCarousel();
    const int videoBoard = SolveTheFreeBoards();
    ASSERT_NE(videoBoard, 0);
    Relaunch();
    ShowTheCarouselsCard();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";

    TapOn("QuibboCard");
    EXPECT_EQ(WaitFor("AlertDialog/bodyText").GetComponent<TextLabel>()->Text(), Loc::alize("rv_not_available_body"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("QuibboGameScreen"));
    const game::QuibboBoardWordState* state = Quibbo().TryGetBoardWordState(videoBoard);
    EXPECT_FALSE(state && state->has_last_start_time());
    EXPECT_EQ(WaitFor("QuibboCard/rvButtonSwitch").Get<std::string>("current"), "rv")
        << "the video is offered as before";
}

// The carousel's card of a word already found counts down to the next word, and takes it up as the word ends while
// it shows: it offers the next word to play, and a tap plays it, where the card stayed on the word that had gone.
TEST_F(PlayingQuibbo, TheCarouselsCardTakesUpTheNextWordAsItsWordEndsWhileItShows) {
    // The word ends at the player's midnight, hours before the game's day turns at midnight UTC.
    UseTimeZone("Asia/Tokyo");
    StartWithTheCarousel();
    const int board = Quibbo().EasyBoardEtid();
    const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(board)).value();
    ASSERT_TRUE(word.IsTimeLimited());
    ASSERT_EQ(Await(Quibbo().SubmitWord(board, "apple", word)).state, QuibboSubmitWordResult::State::CorrectWord);
    ASSERT_TRUE(Await(Quibbo().BoardFinished(word, true, false)));
    Relaunch();
    ShowTheCarouselsCard();
    const auto today = [] { return WaitFor("QuibboCard/unlockedStateSwitch").Get<std::string>("current"); };
    ASSERT_EQ(today(), "waiting");

    PassTime(Seconds((word.period->endTime - GameTime::Now()).TotalSeconds() + 5));
    RunFor(2s);
    EXPECT_EQ(today(), "playable") << "the next word is offered";
    TapOn("QuibboCard");
    ASSERT_TRUE(RunUntil([] { return IsShowing("QuibboGameScreen"); }, 5s));
    const QuibboActiveBoardWord next = Await(Quibbo().GetActiveWord(board)).value();
    EXPECT_NE(next.dateOffset, word.dateOffset);
    const game::QuibboBoardWordState* played = Quibbo().TryGetBoardWordState(next);
    EXPECT_FALSE(played && played->finished()) << "the board plays the next word";
}

// A board left open past the end of its word's day takes up the next day's word: a guess typed across midnight is
// guessed on that word, and the day before's word keeps what it had, with its time on the screen closed.
TEST_F(PlayingQuibbo, ABoardLeftOpenPastItsDayPlaysTheNextDaysWord) {
    StartWithGems(0);
    OpenBoard();
    const int board = Quibbo().EasyBoardEtid();
    const QuibboActiveBoardWord first = Await(Quibbo().GetActiveWord(board)).value();
    ASSERT_TRUE(first.IsTimeLimited());
    Guess("paper");
    Type("cran");
    PassTime(Seconds((first.period->endTime - GameTime::Now()).TotalSeconds() + 1));
    RunFor(2s);
    Guess("crane");

    const QuibboActiveBoardWord next = Await(Quibbo().GetActiveWord(board)).value();
    ASSERT_EQ(next.dateOffset, first.dateOffset + 1);
    EXPECT_THAT(Quibbo().TryGetBoardWordState(first)->guesses(), ElementsAre("paper"));
    EXPECT_FALSE(Quibbo().TryGetBoardWordState(first)->is_timing());
    EXPECT_THAT(Quibbo().TryGetBoardWordState(next)->guesses(), ElementsAre("crane"));
    EXPECT_TRUE(Quibbo().TryGetBoardWordState(next)->is_timing());
    EXPECT_TRUE(IsShowing("QuibboGameScreen"));
}

// The next board that a video pays for at a word's end is started as the video pays: a crash a moment later does not
// ask for the video again.
TEST_F(PlayingQuibbo, ANextBoardThatAVideoPaidForOutlivesACrashAMomentAfterIt) {
    SetVariant("quibbo_variant", 1);
    StartWithGems(0);
    WinTheFreeBoardsOnceAVideoIsReady();
    const std::optional<game::QuibboExtraBoard> left = Await(Quibbo().GetPlayableBoard());
    ASSERT_TRUE(left && left->require_rv());
    const int videoBoard = Quibbo().GetGameBoardEtid(*left);

    TapOn("QuibboGameKeepPlayingDialog/videoButton");
    SaveASecondAgo();
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameKeepPlayingDialog"); }));
    KillAMillisecondLater();

    Start();
    const game::QuibboBoardWordState* started = Quibbo().TryGetBoardWordState(videoBoard);
    EXPECT_TRUE(started && started->has_last_start_time()) << "the board that the video paid for is started";
}

// The next board's video, tapped as the video goes, says so and tries none, and the offer stays for another way on,
// where it closed as if the player had turned it down.
TEST_F(PlayingQuibbo, TheNextBoardsVideoTappedAsTheVideoGoesSaysSoAndTheOfferStays) {
    SetVariant("quibbo_variant", 1);
    StartWithGems(0);
    UseTheMediationsAds();
    WinTheFreeBoardsOnceAVideoIsReady();
    GameObject& video = WaitFor("QuibboGameKeepPlayingDialog/videoButton");
    const std::size_t tried = _stats.Of(StatsAction::rewarded_attempt_to_show).size();

    TakeTheVideosBack();
    TapWithoutAFrame(video);
    EXPECT_EQ(WaitFor("AlertDialog/bodyText").GetComponent<TextLabel>()->Text(), Loc::alize("rv_not_available_body"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlertDialog")) << "told once";
    EXPECT_TRUE(IsShowing("QuibboGameKeepPlayingDialog"));
    EXPECT_EQ(_stats.Of(StatsAction::rewarded_attempt_to_show).size(), tried);
}

TEST_F(PlayingQuibbo, AVariantPlaysOnWithTheNextBoard) {
    SetVariant("quibbo_variant", 1);
    StartWithGems(0);
    OpenBoard();
    std::vector<std::vector<std::string>> figures; // played, streak and best streak, board by board
    for (const char* button : {"QuibboGameKeepPlayingDialog/playButton", "QuibboGameKeepPlayingDialog/videoButton"}) {
        RunFor(3s);
        Guess("apple");
        CollectChest();
        if (!figures.empty()) {
            // The second word's experience makes level 2, whose own dialog comes before the board's figures.
            TapOn("LevelUpDialog/collectButton");
        }
        std::vector<std::string>& shown = figures.emplace_back();
        for (const char* figure : {"played", "streak", "streakBest"}) {
            shown.push_back(WaitFor(fmt::format("QuibboBoardStatsDialog/{}", figure)).Get<std::string>("value"));
        }
        EXPECT_EQ(WaitFor("QuibboBoardStatsDialog/scopeLabel").GetComponent<TextLabel>()->Text(),
                  "Played, Won and Guesses\u00A0needed count only this kind of word; Streak and Best\u00A0streak count "
                  "every word.");
        TapOn("homeButton");
        TapOn(button);
    }
    // The next board counts its own words, and the streak runs across both: the panel says so.
    EXPECT_EQ(figures, (std::vector<std::vector<std::string>>{{"1", "1", "1"}, {"1", "2", "2"}}));

    TapOn("ConfirmDialog/cancelButton");
    ExpectToLeave();
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 2);
}

// The word is started afresh while the video for a free guess plays: no guess is bought for a word that is gone, the
// game goes on, and the popup stays.
TEST_F(PlayingQuibbo, AGuessForAWordThatIsGoneIsNotBoughtAndThePopupStays) {
    StartWithGems(0);
    OpenBoard();
    UseUpGuesses();
    TapOn("videoButton");
    WaitFor("ConfirmDialog");
    const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    Run(QuibboRestartBoardCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("QuibboPurchaseGuessPopup"));
    EXPECT_EQ(Quibbo().TryGetBoardWordState(word), nullptr);
}

// An extra guess offered as its word's day ends is not sold for that word: tapped before the next frame, no video
// plays and no coins go; left alone, the offer closes by itself. The word ends as lost, and the board takes up the
// next day's word. The free guess is offered first; the next day's word, which has had its free guess, offers one for
// coins.
TEST_F(PlayingQuibbo, AnExtraGuessOfferedAsItsWordsDayEndsSellsNothingAndTheBoardTakesUpTheNextWord) {
    StartWithGems(5000);
    OpenBoard();
    for (const char* button : {"videoButton", "coinsButton", ""}) {
        SCOPED_TRACE(button);
        const std::string_view tapped = button;
        const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
        ASSERT_TRUE(word.IsTimeLimited());
        UseUpGuesses();
        if (tapped != "videoButton") {
            TapOn("QuibboPurchaseGuessPopup/videoButton");
            TapOn("ConfirmDialog/confirmButton");
            RunFor(1s);
            Guess("ladle");
        }
        const int extra = Quibbo().TryGetBoardWordState(word)->extra_guesses();
        GameObject& offer =
            WaitFor(tapped.empty() ? "QuibboPurchaseGuessPopup" : fmt::format("QuibboPurchaseGuessPopup/{}", tapped));
        ASSERT_TRUE(RunUntil([&] { return tapped.empty() || CanTouch(offer); }));
        const std::size_t videos = _stats.Of(StatsAction::rewarded_attempt_to_show).size();
        const int gems = Gems();
        const double untilTheEnd = (word.period->endTime - GameTime::Now()).TotalSeconds() + 1;
        if (tapped.empty()) {
            PassTime(Seconds(untilTheEnd));
        } else {
            // The day ends between two frames, and the tap comes before the next.
            Clock::Advance(untilTheEnd);
            ServiceLocator::Time->Update();
            TapWithoutAFrame(offer);
        }
        RunFor(1s);
        EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no video for the word that has ended";
        EXPECT_FALSE(IsShowing("QuibboPurchaseGuessPopup"));
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(_stats.Of(StatsAction::rewarded_attempt_to_show).size(), videos);
        const game::QuibboBoardWordState& ended = *Quibbo().TryGetBoardWordState(word);
        EXPECT_EQ(ended.extra_guesses(), extra);
        EXPECT_TRUE(ended.finished());
        EXPECT_FALSE(ended.finishedcorrectly());

        TapOn("QuibboGameKeepPlayingDialog/playButton");
        RunFor(2s);
        const QuibboActiveBoardWord next = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
        EXPECT_EQ(next.dateOffset, word.dateOffset + 1);
        EXPECT_TRUE(IsShowing("QuibboGameScreen"));
        const game::QuibboBoardWordState* played = Quibbo().TryGetBoardWordState(next);
        EXPECT_TRUE(played && played->is_timing()) << "the next word is played";
    }
}

// The free guess follows its video while the offer shows: when the video goes, the guess is offered for coins, beside
// the video that pays coins, and buying it goes on as it would.
TEST_F(PlayingQuibbo, TheFreeGuessGivesWayToCoinsWhenItsVideoGoesWhileOffered) {
    StartWithGems(5000);
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady(); }));
    OpenBoard();
    UseUpGuesses();
    ASSERT_TRUE(IsShowing("QuibboPurchaseGuessPopup/videoButton"));
    ASSERT_FALSE(IsShowing("QuibboPurchaseGuessPopup/coinsButton"));
    TakeTheVideosBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("QuibboPurchaseGuessPopup/videoButton"));
    EXPECT_TRUE(IsShowing("QuibboPurchaseGuessPopup/rvContainer"));
    TapOn("QuibboPurchaseGuessPopup/coinsButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("QuibboPurchaseGuessPopup"));
    EXPECT_EQ(Word().extra_guesses(), 1);
    EXPECT_LT(Gems(), 5000);
}

// The extra guess's video buttons, tapped when no video is ready, say so and try none: no guess, no coins, no
// attempt counted, and the popup stays, where each tried a video and then said that it had not finished.
TEST_F(PlayingQuibbo, TheExtraGuessesVideoButtonsWithNoVideoSaySoAndTryNone) {
    StartWithGems(0);
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady(); }));
    OpenBoard();
    UseUpGuesses();
    GameObject& freeGuess = WaitFor("QuibboPurchaseGuessPopup/videoButton");
    TakeTheVideosBack();
    // Tapped before the offer's next look at the videos has taken the free guess away.
    TapOn(freeGuess);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("rv_not_available_body")));
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);

    TapBeforeAnyVideo(WaitFor("QuibboPurchaseGuessPopup/rvContainer"));
    EXPECT_TRUE(IsShowing("QuibboPurchaseGuessPopup"));
    EXPECT_EQ(Word().extra_guesses(), 0);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(_stats.Of(StatsAction::rewarded_attempt_to_show).empty());
}

// Keeping the streak for a video, tapped before any video is ready, says so and tries none: the dialog stays with the
// streak still to keep, where it closed as though the video had broken off.
TEST_F(PlayingQuibbo, KeepingAStreakForAVideoBeforeAnyIsReadySaysSoAndKeepsTheOffer) {
    StartWithGems(0);
    UseTheMediationsAds();
    TakeTheVideosBack();
    GivePlayer(
        R"({"quibboStreakState": {"prevStreak": 4, "streakExpiresAfter": {"year": 2026, "month": 3, "day": 12}}})");
    OpenBoard();
    TapBeforeAnyVideo(WaitFor("QuibboStreakDialog/videoButton"));
    EXPECT_TRUE(IsShowing("QuibboStreakDialog"));
    EXPECT_EQ(Record().quibbo_streak_state().prev_streak(), 4);
    EXPECT_TRUE(_stats.Of(StatsAction::view_quibbo_streak_pop_up).empty());
    EXPECT_TRUE(_stats.Of(StatsAction::rewarded_attempt_to_show).empty());
}

TEST_F(PlayingQuibbo, AHardWordLocksWhatIsKnownAndAQuestEndsWithoutOffers) {
    AddAsset("QuibboFiles/en-US/hard.txt", "cigar\n");
    StartWithGems(0);
    const int board = QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocHard, "en-US");
    OpenBoard(board, /*isQuest=*/true);
    Guess("crane");
    Guess("ould");
    EXPECT_EQ(WaitFor("invalidReuseMessage").Alpha(), 1);
    RunFor(0.5s); // the refusal is read
    for (int press = 0; press < 5; ++press) {
        TapOn("deleteKey");
    }
    for (int guess = 0; guess < 5; ++guess) {
        Guess("harm");
    }
    ExpectToLeave();
    EXPECT_TRUE(Quibbo().IsFinished(board));
    EXPECT_FALSE(Record().has_quibbo_global_board_stats());
}

// The letters that a hard word locks into the next row are passed over: typing skips them, deleting takes the last
// letter typed, and the row is sent whole.
TEST_F(PlayingQuibbo, TypingAndDeletingGoRoundTheLettersLockedIntoARow) {
    AddAsset("QuibboFiles/en-US/hard.txt", "cigar\n");
    StartWithGems(0);
    const int board = QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocHard, "en-US");
    OpenBoard(board, /*isQuest=*/true);
    const auto letters = [] { return ReplaceAll(VisibleText(WaitFor("gameBoard")), "\n", ""); };
    Guess("visas");
    EXPECT_EQ(letters(), "VISASIA");
    Type("cg");
    EXPECT_EQ(letters(), "VISASCIGA");
    TapOn("deleteKey");
    EXPECT_EQ(letters(), "VISASCIA");
    Type("gr");
    TapOn("enterKey");
    ExpectToLeave(); // solved: a quest's word ends with its answer
    EXPECT_TRUE(Quibbo().IsFinished(board));
}

TEST_F(PlayingQuibbo, AWordThatCannotBeLoadedShowsAnEmptyBoardThatCanBeLeft) {
    AddAsset("QuibboFiles/en-US/easy.txt", "");
    StartWithGems(100);
    OpenBoard();
    EXPECT_EQ(VisibleText(WaitFor("timerText")), "00:00\n");
    Guess("apple");
    for (const char* button : {"removeButton", "highlightButton", "revealButton"}) {
        TapOn(button);
    }
    RunFor(1s);
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(VisibleText(WaitFor("timerText")), "00:00\n");
    EXPECT_FALSE(IsShowing("QuibboPurchaseGuessPopup"));
    TapOn("QuibboGameScreen/backButton");
    ExpectToLeave();
    // A board without a word has no guess to take, so the full row is not sent.
    for (const char* error : {"Failed to load word file", "Todays word is not valid!", "no word state"}) {
        EXPECT_TRUE(TookError(error)) << error;
    }
    EXPECT_FALSE(TookError("word not valid"));
}

TEST_F(PlayingQuibbo, KeysAreTypedWhereTheFingerLifts) {
    Start();
    Quibbo().OverrideLocale = "de";
    OpenBoard();
    const auto at = [](const std::string& name) { return WaitFor(name).WorldPosition(); };
    Drag({at("key_s"), at("key_f")});
    Type("a");
    Drag({at("key_u"), at("key_u") + Vector2{100, 0}});
    Drag({at("key_o"), at("key_o") + Vector2{0, 600}});
    Drag({at("deleteKey"), at("deleteKey") + Vector2{0, 600}});
    EXPECT_EQ(ReplaceAll(VisibleText(WaitFor("gameBoard")), "\n", ""), "FAÜ");
    PressBack();
    ExpectToLeave();
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_exit).at(0).at(StatsProp::result), "not_finished");
}

TEST_F(PlayingQuibbo, ADesktopsKeysTypeAsTheScreensDo) {
    Start();
    OpenBoard();
    Window::SendText("PAPE");
    Window::SendText("ü!x");
    Window::SendKey(Window::Key::Backspace);
    RunFrames(2);
    EXPECT_EQ(ReplaceAll(VisibleText(WaitFor("gameBoard")), "\n", ""), "PAPE") << "a letter that no key types";
    Window::SendText("r");
    Window::SendKey(Window::Key::Return);
    RunFor(1.2s);
    EXPECT_THAT(Word().guesses(), ElementsAre("paper"));
}

/// A newcomer in the deployment as it ships, who meets Quibbo after a few duels.
class NewcomersQuibbo : public PlayingQuibbo {
protected:
    NewcomersQuibbo() { PlayAsNewcomer(); }
};

TEST_F(NewcomersQuibbo, TheFirstWinPaysItsChestAndThenTheLevelItReachesWithTheLevelsOwnDialog) {
    Start();
    PlayOnUntil(
        [] {
            return Feature::IsUnlocked(KnownETs::FeatureQuibbo) && IsShowing("LobbyScreenView") &&
                   !IsShowing("ftueClickCatch") && Record().player_stats().games_played() >= 4;
        },
        [] {}, 3000);
    RunFor(5s);
    const int before = Gems();
    const int level = Player().PlayerLevel();

    OpenBoard();
    Guess("apple");
    WaitFor("ChestOverlayDialog");
    RunFor(2s);
    EXPECT_THAT(VisibleText(WaitFor("ChestOverlayDialog")), HasSubstr("10\nGems"));
    CollectChest();
    EXPECT_EQ(Gems(), before + 10);
    // The chest's experience reaches a level, which the board's end shows and pays with the level's own dialog.
    ASSERT_GT(Player().PlayerLevel(), level);
    ASSERT_TRUE(RunUntil([] { return IsShowing("LevelUpDialog"); }, 5s)) << "the level waits for another game";
    RunFor(1s);
    const std::string announced = VisibleText(WaitFor("LevelUpDialog"));
    TapOn("LevelUpDialog/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("LevelUpDialog"); }, 5s));
    EXPECT_GT(Gems(), before + 10);
    EXPECT_THAT(announced, HasSubstr(fmt::format("{}\n", Gems() - before - 10)));
    EXPECT_EQ(Record().level_state().begin()->second.unseen_grants_size(), 0);
    const int paid = Gems();
    TapOn("homeButton");
    ExpectToLeave();
    RunFor(5s);
    EXPECT_EQ(Gems(), paid);

    int last = Gems();
    std::vector<std::string> unannounced;
    const int played = Record().player_stats().games_played();
    PlayOnUntil(
        [&] {
            if (Gems() != last) {
                const std::string shown = VisibleText();
                if (shown.find(fmt::format("{}\n", Gems() - last)) == std::string::npos) {
                    unannounced.push_back(fmt::format("{} -> {}:\n{}", last, Gems(), shown));
                }
                last = Gems();
            }
            return Record().player_stats().games_played() > played && IsShowing("LobbyScreenView");
        },
        [] {}, 3000);
    EXPECT_THAT(unannounced, testing::IsEmpty());
    EXPECT_EQ(Record().level_state().begin()->second.unseen_grants_size(), 0);
}

// The figures left open past the word's end say nothing more of the next word, where its line was left half said.
TEST_F(PlayingQuibbo, TheFiguresLeftOpenPastTheWordsEndStopCountingDown) {
    StartWithGems(0);
    OpenBoard();
    const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    Guess("apple");
    CollectChest();
    EXPECT_THAT(VisibleText(WaitFor("QuibboBoardStatsDialog/timerContainer")), HasSubstr("Next word in"));
    PassTime(Seconds((word.period->endTime - GameTime::Now()).TotalSeconds() + 1));
    RunFor(1s);
    EXPECT_EQ(VisibleText(WaitFor("QuibboBoardStatsDialog/timerContainer")), "");
}

// The next board's price in coins is asked in full: one coin short opens the shop over the offer, and exactly the price
// buys the board, which is started as the coins go, so that a crash a moment later neither loses them nor asks again.
TEST_F(PlayingQuibbo, TheNextBoardIsBoughtWithExactlyItsCoinsAndOutlivesACrashAMomentLater) {
    UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
        {"extraBoards": [{"requireRv": true, "coinCost": 50, "boardLocEtid": "e_quibbo_board_loc_easy02"}]}]}}})"});
    StartWithGems(0);
    OpenBoard();
    Guess("apple");
    CollectChest();
    if (IsShowing("LevelUpDialog")) {
        TapOn("LevelUpDialog/collectButton");
    }
    TapOn("QuibboBoardStatsDialog/homeButton");
    GivePlayer(R"({"wallet": {"92653": 49}})");
    TapOn("QuibboGameKeepPlayingDialog/coinsButton");
    WaitFor("ShopDialog");
    TapOn("ShopDialog/closeButton");
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("QuibboGameKeepPlayingDialog"));
    EXPECT_EQ(Gems(), 49);

    GivePlayer(R"({"wallet": {"92653": 50}})");
    SaveASecondAgo();
    TapOn("QuibboGameKeepPlayingDialog/coinsButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameKeepPlayingDialog"); }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), 0);
    const game::QuibboBoardWordState* const started =
        Quibbo().TryGetBoardWordState(Quibbo().GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, "en-US"));
    EXPECT_TRUE(started && started->has_last_start_time()) << "the board that the coins paid for is started";
}

// The share of words won rounds a half to the even neighbour; each bar is scaled to the fullest, and the last stands
// for seven guesses or more, shown only once a word took that many.
TEST_F(PlayingQuibbo, TheBoardsFiguresRoundHalvesToEvenAndScaleTheBarsToTheFullest) {
    StartWithGems(0);
    const int board = Quibbo().EasyBoardEtid();
    struct Board {
        const char* stats;
        std::vector<std::string> figures; // best time, played, won, streak, best streak
        std::vector<std::string> bars;    // the count on each bar shown, a star on the fullest
    };
    const std::vector<Board> boards{
        {R"({"wordsPlayed": 8, "wordsCompleted": 3, "completedGuessCounts": [0, 2, 5, 1], "winStreak": 2,
             "winStreakBest": 4, "playTimeBest": 75})",
         {"1m 15s", "8", "38%", "2", "4"},
         {"0", "2", "5*", "1", "0", "0"}},
        {R"({"wordsPlayed": 8, "wordsCompleted": 1, "completedGuessCounts": [1, 0, 0, 0, 0, 0, 3, 4]})",
         {"00s", "8", "12%", "0", "0"},
         {"1", "0", "0", "0", "0", "0", "7*"}},
        {nullptr, {"00:00:00", "0", "0%", "0", "0"}, {"0", "0", "0", "0", "0", "0"}},
    };
    for (const Board& expected : boards) {
        Record().clear_quibbo_board_states();
        if (expected.stats) {
            *(*Record().mutable_quibbo_board_states())[board].mutable_board_stats() =
                ParseProtoJson<game::QuibboBoardStats>(expected.stats);
        }
        const Task<> shown = QuibboBoardStatsDialog::Display(board, std::nullopt);
        RunFor(1s);
        std::vector<std::string> figures;
        for (const char* figure : {"timeBest", "played", "winPerc", "streak", "streakBest"}) {
            figures.push_back(WaitFor(fmt::format("QuibboBoardStatsDialog/{}", figure)).Get<std::string>("value"));
        }
        std::vector<std::string> bars;
        for (const Ref<QuibboBoardStatsGraphItem>& bar :
             WaitFor("QuibboBoardStatsDialog").GetComponentsInChildren<QuibboBoardStatsGraphItem>()) {
            if (bar->ActiveInHierarchy()) {
                bars.push_back(bar->Get<std::string>("guessCountText") +
                               (bar->Get<double>("fraction") == 1 ? "*" : ""));
            }
        }
        EXPECT_EQ(figures, expected.figures) << expected.stats;
        EXPECT_EQ(bars, expected.bars) << expected.stats;
        EXPECT_FALSE(IsShowing("QuibboBoardStatsDialog/time")) << "no word was played";
        PressBack();
        EXPECT_TRUE(shown.IsCompleted());
    }
}

/// A board that a player of the language has played for years: its figures are written as that player writes them.
class QuibboFiguresInEachLanguage : public InEachLanguage<PlayingQuibbo> {};

TEST_P(QuibboFiguresInEachLanguage, TheBoardsFiguresAreGroupedAsTheLanguageWritesThem) {
    StartWithGems(0);
    Quibbo().OverrideLocale = "en-US"; // its words are English, whatever the phone speaks
    const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    GivePlayer(fmt::format(R"({{"quibboBoardStates": {{"{}": {{"boardStats": {{
        "wordsPlayed": 12344, "wordsCompleted": 12000, "completedGuessCounts": [0, 1100, 900],
        "winStreak": 12344, "winStreakBest": 12344, "playTimeBest": 41}}}}}}}})",
                           word.gameBoardEtid));
    OpenBoard();
    Guess("apple");
    CollectChest();
    WaitFor("QuibboBoardStatsDialog");
    RunFor(1.5s);
    Look("quibbo-board-figures");
    const auto figure = [](const char* name) {
        return WaitFor(fmt::format("QuibboBoardStatsDialog/{}", name)).Get<std::string>("value");
    };
    const Culture& culture = Culture::Current();
    EXPECT_EQ(figure("played"), culture.Grouped(12345));
    EXPECT_EQ(figure("streak"), culture.Grouped(12345));
    EXPECT_EQ(figure("streakBest"), culture.Grouped(12345));
    // The bar of two guesses.
    EXPECT_THAT(VisibleText(WaitFor("QuibboBoardStatsDialog/barItems")), testing::HasSubstr(culture.Grouped(1100)));
    // Every language groups a five-figure count.
    EXPECT_NE(culture.Grouped(12345), "12345");
}

INSTANTIATE_TEST_SUITE_P(Languages, QuibboFiguresInEachLanguage, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
