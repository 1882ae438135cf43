/*
 * Shows the word game's board, dialogs and leaderboard, reached by real typing and taps, by stored
 * board states, or by opening a dialog directly. Both gallery fixtures launch the game in their
 * constructors, so a test body starts with the game running and its GivePlayer calls change a
 * player who is already in play. Board states are keyed by the board and date of the active word,
 * which is why tests ask for that word first. The leaderboard tests use a separate fixture that
 * plays two boards through the manager and logs points before the screen opens.
 */
#include "base/PlayerPreferencesManager.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "game/events/EventFacade.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "support/game/Events.h"
#include "support/game/Quibbo.h"
#include "ui/MainScene.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/quibbo/dialogs/QuibboBoardStatsDialog.h"
#include "ui/quibbo/dialogs/QuibboEndDialogs.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"
#include "ui/quibbo/dialogs/QuibboShareDialog.h"
#include "ui/quibbo/dialogs/QuibboStreakDialog.h"
#include "ui/quibbo/leaderboard/QuibboLeaderboardView.h"

namespace glimmer::test {
namespace {

class QuibboGallery : public GalleryOn<QuibboJourney> {
protected:
    // Launching here rather than in the tests means that whatever must precede the launch belongs
    // in QuibboJourney or in a class between the two, as QuibboWithBoard does for the leaderboard.
    QuibboGallery() { Start(); }

    // Blocks until the easy board's word has arrived; value() throws if there is none, so callers
    // can use the result unchecked.
    static QuibboActiveBoardWord Today() { return Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value(); }
};

TEST_F(QuibboGallery, QuibboGameScreen) {
    // Waits for a video to be ready before the board opens, so the screen does not depend on how
    // fast ads load.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    OpenBoard();
    Guess("crane");
    Guess("paper");
    Guess("apzzz");
    Picture("refused");
    // The refused letters stay in the row, so two deletions turn "apzzz" into "apz" and leave a
    // half-typed guess under two played ones.
    TapOn("deleteKey");
    TapOn("deleteKey");
    RunFor(2s);
}

TEST_F(QuibboGallery, QuibboGameScreenInOtherLanguages) {
    for (const char* locale : {"fr", "de", "es"}) {
        ServiceLocator::Preferences->SetLocale(locale);
        // The locale is set first and the game launched again, so that the whole interface comes
        // up in the new language.
        Relaunch();
        OpenBoard();
        Type("sa");
        Picture(locale);
        TapOn("helpButton");
        RunFor(1.5s);
        Picture(fmt::format("{}-help", locale));
        PressBack();
        TapOn("QuibboGameScreen/backButton");
        // The board must be gone before the state below is stored and the statistics open over the
        // home screen.
        ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameScreen"); }, 5s));
        const QuibboActiveBoardWord word = Today();
        // Stores today's word as solved at the first guess: the word fills both the "word" and the
        // "guesses" placeholder. The totals agree with each other, since guess counts of 1, 0 and
        // 1 make the 2 words completed out of 3 played.
        GivePlayer(fmt::format(R"({{"quibboBoardStates": {{"{}": {{
            "boardWordStates": {{"{}": {{"word": "{}", "guesses": ["{}"], "finished": true, "playTimeMs": 94000}}}},
            "boardStats": {{"wordsPlayed": 3, "wordsCompleted": 2, "completedGuessCounts": [1, 0, 1],
                            "winStreak": 2, "winStreakBest": 2, "playTimeBest": 41}}}}}}}})",
                               word.gameBoardEtid, word.dateOffset, word.word, word.word));
        // The task is kept so that it can be awaited after PressBack. It ends when the dialog
        // closes, which has to happen before the next language relaunches the game.
        const Task<> stats = QuibboBoardStatsDialog::Display(word.gameBoardEtid, word);
        RunFor(1.5s);
        Picture(fmt::format("{}-stats", locale));
        PressBack();
        Await(stats);
    }
    // The texts packaged with the game speak every language, so none is borrowed from English before the download.
    EXPECT_FALSE(TookError("quibbo"));
    EXPECT_FALSE(TookError("Failed to localize"));
}

TEST_F(QuibboGallery, QuibboKeyboardHover) {
    Quibbo().OverrideLocale = "de";
    OpenBoard();
    const Vector2 key = WaitFor("key_u").WorldPosition();
    // The finger moves 100 units to the right of the key's centre and stays down, so whatever the
    // hold opened is still on screen at the end.
    Drag({key, key + Vector2{100, 0}}, /*release=*/false);
}

TEST_F(QuibboGallery, QuibboPurchaseGuessPopup) {
    Quibbo().OverrideLocale = "en-US"; // Its guesses are English words, whatever the gallery speaks.
    OpenBoard();
    // The offer of another guess appears once the row of guesses is spent. Accepting the video and
    // confirming it adds a row, which the last guess then fills.
    UseUpGuesses();
    Picture("video");
    TapOn("videoButton");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    Picture("extra-row");
    Guess("maple");
}

TEST_F(QuibboGallery, QuibboCelebrationOverlay) {
    Quibbo().OverrideLocale = "en-US"; // whose word is known, whatever the phone speaks
    OpenBoard();
    Guess("apple");
    // From its first line on: the picture settles into both lines before the chest takes their place.
    ASSERT_TRUE(RunUntil([] { return IsShowing("QuibboGameScreen/celebrationText"); }, 5s));
}

TEST_F(QuibboGallery, QuibboBoardStatsDialog) {
    const QuibboActiveBoardWord word = Today();
    // The guess counts 0, 2, 6, 8, 3, 1 and 1 add up to the 21 words completed. Keep the two in
    // step when changing either.
    GivePlayer(fmt::format(R"({{"quibboBoardStates": {{"{}": {{
        "boardWordStates": {{"{}": {{"word": "apple", "guesses": ["apple"], "finished": true, "playTimeMs": 94000}}}},
        "boardStats": {{"wordsPlayed": 24, "wordsCompleted": 21, "completedGuessCounts": [0, 2, 6, 8, 3, 1, 1],
                        "winStreak": 5, "winStreakBest": 9, "playTimeBest": 41}}}}}}}})",
                           word.gameBoardEtid, word.dateOffset));
    WrapErrors(QuibboBoardStatsDialog::Display(word.gameBoardEtid, word));
}

TEST_F(QuibboGallery, QuibboGameOverDialog) {
    WrapErrors(QuibboGameOverDialog::Display(Today()));
}

/// A level that a board's chest reached, over the board with its own counters.
TEST_F(QuibboGallery, QuibboLevelUpDialog) {
    OpenBoard();
    RunFor(1s);
    // The XP are granted while the board is open, so the level-up is pending but not yet shown;
    // CheckAndPopLevelUp then brings the dialog up, and the assertion fails if no level was
    // reached.
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "gallery"}));
    ASSERT_TRUE(LevelUpDialog::CheckAndPopLevelUp());
    // The dialog's counter stands over the board's, which the dialog's shade leaves showing around it otherwise.
    const Rect board = WaitFor("QuibboGameScreen/coinWidget").WorldRect();
    const Rect dialog = WaitFor("LevelUpDialog/coinWidget").WorldRect();
    // Position and width may differ by one unit at most; the height is not compared.
    EXPECT_NEAR(dialog.Min.X, board.Min.X, 1);
    EXPECT_NEAR(dialog.Min.Y, board.Min.Y, 1);
    EXPECT_NEAR(dialog.Size.X, board.Size.X, 1);
}

TEST_F(QuibboGallery, QuibboGameKeepPlayingDialog) {
    WrapErrors(QuibboGameKeepPlayingDialog::Display(Today(), true, 0));
}

TEST_F(QuibboGallery, QuibboStreakDialog) {
    GivePlayer(R"({"quibboStreakState": {"prevStreak": 4}})");
    WrapErrors(QuibboStreakDialog::Display());
}

TEST_F(QuibboGallery, QuibboShareDialog) {
    WrapErrors(QuibboShareDialog::Display(Today()));
}

TEST_F(QuibboGallery, QuibboNewFeatureDialog) {
    WrapErrors(QuibboNewFeatureDialog::Display());
}

TEST_F(QuibboGallery, QuibboTutorialDialog) {
    WrapErrors(QuibboTutorialDialog::Display());
}

/// On a backend whose bots play the mode's daily board, with today's first word solved in three guesses, a second one
/// missed and a third one waiting, for a video or for coins.
class QuibboWithBoard : public QuibboJourney {
protected:
    // As the base of the gallery fixture, this constructor finishes before that one calls Start,
    // so content and player are in place at launch. Two boards are added to the first: easy02
    // without conditions, and easy03 for a video or 25 coins.
    QuibboWithBoard() : QuibboJourney(WithQuibboLeaderboard()) {
        UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
            {"extraBoards": [{"boardLocEtid": "e_quibbo_board_loc_easy02"},
                             {"requireRv": true, "coinCost": 25, "boardLocEtid": "e_quibbo_board_loc_easy03"}]}]}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }
};

class QuibboLeaderboardGallery : public GalleryOn<QuibboWithBoard> {
protected:
    QuibboLeaderboardGallery() {
        Start();
        RunFor(16s); // videos are offered from 15 s after the start
        // The words of the English boards, which the fixture knows, in every language of the pictures.
        Quibbo().OverrideLocale = "en-US";
        // Plays two boards and leaves easy03 untouched, so it is still waiting. Both get "crane"
        // and "paper"; the easy board then gets "apple" and counts as found, while easy02 gets
        // "lucky" and counts as missed.
        for (const int board :
             {Quibbo().EasyBoardEtid(), QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, "en-US")}) {
            const QuibboActiveBoardWord word = Await(Quibbo().GetActiveWord(board)).value();
            const bool found = board == Quibbo().EasyBoardEtid();
            for (const char* guess : {"crane", "paper", found ? "apple" : "lucky"}) {
                Await(Quibbo().SubmitWord(board, guess, word));
            }
            // The outcome is passed in explicitly, so the missed board is closed after three
            // guesses without using up the rest.
            Await(Quibbo().BoardFinished(word, found, false));
        }
        // Logged once, with the score for three guesses, for the one board that was solved. Points
        // reach the leaderboard event through this action.
        Await(EventFacade::LogAction(EventActionType::QuibboPointsEarned, {}, Quibbo().GetLeaderboardScoreForGuesses(3),
                                     false));
    }
};

TEST_F(QuibboLeaderboardGallery, QuibboLeaderboardView) {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::QuibboLeaderboardViewId);
    RunFor(3s);
}

TEST_F(QuibboLeaderboardGallery, QuibboLeaderboardCellView) {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::QuibboLeaderboardViewId);
    RunFor(3s);
    // My own row, in the middle of the list.
    const auto event = Quibbo().HasActiveQuibboLeaderboard();
    const auto& members = event->Leaderboard()->Members;
    const auto mine = std::ranges::find(members, Player().Id(), &EventLeaderboardMember::PlayerId);
    // The player's position among the members serves as the list's data index, so the list must
    // show the members in that same order. The two offsets of 0.5 bring the middle of the row to
    // the middle of the scroller.
    RecyclingList& list = *Find("QuibboLeaderboardView/scroller")->GetComponent<RecyclingList>();
    WrapErrors(
        list.JumpToDataIndex(static_cast<int>(mine - members.begin()), {.ScrollerOffset = 0.5f, .CellOffset = 0.5f}));
}

TEST_F(QuibboLeaderboardGallery, QuibboLeaderboardHelpDialog) {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::QuibboLeaderboardViewId);
    RunFor(3s);
    WrapErrors(QuibboLeaderboardHelpDialog::Display());
}

} // namespace
} // namespace glimmer::test
