#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "gallery/Gallery.h"
#include "game/daily/DailyChallengeManager.h"
#include "support/Finger.h"
#include "support/game/GameScreen.h"
#include "support/game/Rewards.h"
#include "ui/MainScene.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"
#include "ui/dialogs/daily/DailyChallengeHintPromptDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/NotMyTurnOverlay.h"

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
    /// A day's letters and words, its words in the order of the rows, and what is left staged after the swap.
    struct Day {
        const char* File;
        const char* Line;
        std::array<const char*, 5> Rows;
        const char* Staged;
    };

    /// One day in each language, so that the gallery can picture any of them.
    static constexpr std::array Days{
        std::pair{"en-US", Day{DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2,
                               "asorngd,dragons,organs,roads,grand,organ",
                               {"roads", "grand", "organ", "organs", "dragons"},
                               "ra"}},
        std::pair{"fr", Day{DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_FRENCH,
                            "paseurt,pasteur,autres,apres,autre,resta",
                            {"apres", "autre", "resta", "autres", "pasteur"},
                            "tu"}},
        std::pair{"de", Day{DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_GERMAN,
                            "erafbru,februar,brauer,farbe,beruf,bauer",
                            {"farbe", "beruf", "bauer", "brauer", "februar"},
                            "ra"}},
        std::pair{"es", Day{DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_SPANISH,
                            "ireamno,armenio,marino,reino,menor,reina",
                            {"reino", "menor", "reina", "marino", "armenio"},
                            "ra"}},
    };

    DailyGallery() {
        for (const auto& [locale, day] : Days) {
            AddAsset(day.File, fmt::format("{}\n", day.Line));
        }
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
            "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
        GivePlayer(R"({"flags": {"daily_challenge_help_seen": 1}, "wallet": {"92653": 100},
                       "dailyChallengeState": {"streak": 4, "lastDayIndex": 1164, "lastDayCompletedIndex": 1164}})");
    }

    /// The day in the language of the game.
    static const Day& Today() {
        const auto day = std::ranges::find(Days, PreferredLocale(), &std::pair<const char*, Day>::first);
        return (day == Days.end() ? Days.front() : *day).second;
    }
    static const std::array<const char*, 5>& Rows() { return Today().Rows; }

    static bool IsTurnOpen() {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    }
    void OpenAndPlay() {
        Start();
        WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("lobby"));
        RunFor(1s);
        Picture("start");
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        StageWord(Rows()[0]);
        PlaceStagedWord(0);
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        TapOn("swapButton");
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
        StageWord(Today().Staged);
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
    for (const int row : {1, 2, 3}) {
        StageWord(Rows()[row]);
        PlaceStagedWord(row);
        ASSERT_TRUE(RunUntil(IsTurnOpen, 10s));
    }
    StageWord(Rows()[4]);
    PlaceStagedWord(4);
    WaitFor("dailyCompleteBanner");
    RunFor(0.6s);
    Picture("banner");
    // The day is done, and the game goes back to the lobby.
    RunFor(3s);
}

/// A day left half played: the hint offered on the way out, then the day's progress on the lobby's row and on the list
/// of what to play while an opponent moves.
TEST_F(DailyGallery, LobbyDailyChallengeView) {
    SetVariant("daily_challenge_meta", 1);
    SetVariant("daily_challenge_addons", 1);
    OpenAndPlay();
    TapOn("shuffleButton");
    TapOn("GameScreenView/backButton");
    WaitFor("DailyChallengeHintPromptDialog");
    RunFor(1s);
    Picture("prompt");
    TapOn("DailyChallengeHintPromptDialog/surrenderButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView") && !GameScreenView::Active(); }, 10s));
    RunFor(2s);
    Picture("row");
    FindView<LobbyScreenView>()->SetActive(false);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.CenterInParent();
    overlay.Init();
    overlay.Display(nullptr);
}

/// A day missed: the lobby's row, the calendar and the list of what to play while an opponent moves say it alike.
TEST_F(DailyGallery, BrokenDailyStreak) {
    SetVariant("daily_challenge_meta", 1);
    GivePlayer(R"({"dailyChallengeState": {"streak": 4, "lastDayIndex": 1162, "lastDayCompletedIndex": 1162}})");
    Start();
    RunFor(2s);
    Picture("row");
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    RunFor(2s);
    Picture("calendar");
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId);
    RunFor(1s);
    FindView<LobbyScreenView>()->SetActive(false);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.CenterInParent();
    overlay.Init();
    overlay.Display(nullptr);
}

} // namespace
} // namespace glimmer::test
