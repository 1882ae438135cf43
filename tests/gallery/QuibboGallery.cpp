#include "base/PlayerPreferencesManager.h"
#include "gallery/Gallery.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/game/Quibbo.h"
#include "ui/quibbo/dialogs/QuibboBoardStatsDialog.h"
#include "ui/quibbo/dialogs/QuibboEndDialogs.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"
#include "ui/quibbo/dialogs/QuibboShareDialog.h"
#include "ui/quibbo/dialogs/QuibboStreakDialog.h"

namespace glimmer::test {
namespace {

class QuibboGallery : public GalleryOn<QuibboJourney> {
protected:
    QuibboGallery() { Start(); }

    static QuibboActiveBoardWord Today() { return Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value(); }
};

TEST_F(QuibboGallery, QuibboGameScreen) {
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    OpenBoard();
    Guess("crane");
    Guess("paper");
    Guess("apzzz");
    Picture("refused");
    TapOn("deleteKey");
    TapOn("deleteKey");
    RunFor(2s);
}

TEST_F(QuibboGallery, QuibboGameScreenInOtherLanguages) {
    for (const char* locale : {"fr", "de", "es"}) {
        ServiceLocator::Preferences->SetLocale(locale);
        Relaunch();
        OpenBoard();
        Type("sa");
        Picture(locale);
        TapOn("helpButton");
        RunFor(1.5s);
        Picture(fmt::format("{}-help", locale));
        PressBack();
        TapOn("QuibboGameScreen/backButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameScreen"); }, 5s));
        const QuibboActiveBoardWord word = Today();
        GivePlayer(fmt::format(R"({{"quibboBoardStates": {{"{}": {{
            "boardWordStates": {{"{}": {{"word": "{}", "guesses": ["{}"], "finished": true, "playTimeMs": 94000}}}},
            "boardStats": {{"wordsPlayed": 3, "wordsCompleted": 2, "completedGuessCounts": [1, 0, 1],
                            "winStreak": 2, "winStreakBest": 2, "playTimeBest": 41}}}}}}}})",
                               word.gameBoardEtid, word.dateOffset, word.word, word.word));
        const Task<> stats = QuibboBoardStatsDialog::Display(word.gameBoardEtid, word);
        RunFor(1.5s);
        Picture(fmt::format("{}-stats", locale));
        PressBack();
        Await(stats);
    }
    // Until its texts are downloaded, another language borrows the English System sheet, and says so.
    EXPECT_FALSE(TookError("quibbo"));
    EXPECT_TRUE(TookError("Failed to localize"));
}

TEST_F(QuibboGallery, QuibboKeyboardHover) {
    Quibbo().OverrideLocale = "de";
    OpenBoard();
    const Vector2 key = WaitFor("key_u").WorldPosition();
    Drag({key, key + Vector2{100, 0}}, /*release=*/false);
}

TEST_F(QuibboGallery, QuibboPurchaseGuessPopup) {
    Quibbo().OverrideLocale = "en-US"; // Its guesses are English words, whatever the gallery speaks.
    OpenBoard();
    UseUpGuesses();
    Picture("video");
    TapOn("videoButton");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    Picture("extra-row");
    Guess("maple");
}

TEST_F(QuibboGallery, QuibboCelebrationOverlay) {
    OpenBoard();
    Guess("apple");
    RunFor(0.5s);
}

TEST_F(QuibboGallery, QuibboBoardStatsDialog) {
    const QuibboActiveBoardWord word = Today();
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

} // namespace
} // namespace glimmer::test
