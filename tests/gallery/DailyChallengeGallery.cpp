#include "base/ServiceLocator.h"
#include "gallery/Gallery.h"
#include "game/daily/DailyChallengeManager.h"
#include "support/game/GameScreen.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"
#include "ui/dialogs/daily/DailyChallengeHintPromptDialog.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, DailyChallengeHelpDialog) {
    WrapErrors(DailyChallengeHelpDialog::Display(/*isMeta=*/false));
    EXPECT_TRUE(DailyChallengeHelpDialog::HasSeen());
}

TEST_F(Gallery, DailyChallengeTimerHelpDialog) {
    WrapErrors(DailyChallengeHelpDialog::Display(/*isMeta=*/true));
}

TEST_F(Gallery, DailyChallengeHintPromptDialog) {
    WrapErrors(DailyChallengeHintPromptDialog::Display(/*numRvs=*/0, {}, {}));
}

TEST_F(Gallery, DailyChallengeHintPromptDialogCalendar) {
    SetVariant("daily_challenge_meta", 1);
    WrapErrors(DailyChallengeHintPromptDialog::Display(/*numRvs=*/0, {}, {}));
}

/// A day of the challenge with its first word found and a hint taken.
class DailyGallery : public GameGallery {
protected:
    DailyGallery() {
        AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
            "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
        GivePlayer(R"({"flags": {"daily_challenge_help_seen": 1}, "wallet": {"92653": 100},
                       "dailyChallengeState": {"streak": 4, "lastDayIndex": 1164, "lastDayCompletedIndex": 1164}})");
    }

    static bool IsTurnOpen() {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    }
    void OpenAndPlay() {
        Start();
        WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("lobby"));
        RunFor(1s);
        Picture("start");
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        StageWord("roads");
        PlaceStagedWord(0);
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        StageWord("ra");
    }
};

TEST_F(DailyGallery, DailyChallengeGameScreen) {
    OpenAndPlay();
}

TEST_F(DailyGallery, DailyChallengeGameScreenCalendar) {
    SetVariant("daily_challenge_meta", 1);
    OpenAndPlay();
    RunFor(170s);
}

TEST_F(DailyGallery, DailyChallengeCompleteBanner) {
    OpenAndPlay();
    TapOn("shuffleButton");
    for (const auto& [word, slot] : {std::pair{"grand", 1}, {"organ", 2}, {"organs", 3}}) {
        StageWord(word);
        PlaceStagedWord(slot);
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
    }
    StageWord("dragons");
    PlaceStagedWord(4);
    WaitFor("dailyCompleteBanner");
    RunFor(0.6s);
    Picture("banner");
    // The day is done, and the game goes back to the lobby.
    RunFor(3s);
}

} // namespace
} // namespace glimmer::test
