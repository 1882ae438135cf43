#include "gallery/Gallery.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "commands/economy/FtueRewardCommands.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Newcomer.h"
#include "ui/tutorial/FtueDialogs.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, FtueRewardDialog) {
    WrapErrors(FtueRewardDialog::Display(0));
}

// A word of the first match begun again, whose gem was paid in the match before.
TEST_F(Gallery, FtueRewardDialogTaken) {
    GameState::Player->SetCounter(ClaimFtueWordRewardCommand::PaidTurnsCounter, 1);
    WrapErrors(FtueRewardDialog::Display(0));
}

TEST_F(Gallery, FtueSoloCompleteDialog) {
    SetVariant("tutorial_variant", 1);
    WrapErrors(FtueSoloCompleteDialog::Display());
}

TEST_F(GameGallery, TutorialOverlay) {
    PlayAsNewcomer();
    Start();
    for (int step = 0; !Player().IsUXScriptComplete(Etid("e_ftue_chest_meter")); ++step) {
        TakeNextStep([step] {
            Picture(fmt::format("{:02}", step));
            return true;
        });
    }
}

// The lobby's lesson of the first real match, which names two of the lobby's buttons, each whole on its line.
TEST_F(GameGallery, LobbyNewGameLesson) {
    Start();
    SkipFirstTimeMatches();
    WaitFor("newGameButton");
    Record().mutable_flags()->erase(fmt::format("UXScript_{}", Etid("e_ftue_lobby_new_game")));
    TapOn("newGameButton");
    ASSERT_TRUE(RunUntil(&Tutorial::IsScriptActive, 3s));
    // Past its welcome, to the step that names the buttons.
    TakeNextStep();
    RunFor(2s);
}

// The tip that opens the first duel's lesson, over the duel it is about.
TEST_F(GameGallery, DuelLessonTip) {
    PlayAsNewcomer();
    Start();
    const std::string tip = Loc::alize(LocalizationSheet::FTUE, "duel_rival");
    const auto shows = [&tip] { return VisibleText().find(tip) != std::string::npos; };
    for (int step = 0; step < 40 && !shows(); ++step) {
        TakeNextStep([&] { return !shows(); });
    }
    ASSERT_TRUE(shows());
}

// The lessons that show the Awards and the Events as they open, one return to the lobby each.
TEST_F(GameGallery, LobbyLessonsOfNewTabs) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    for (const char* lesson : {"e_ftue_achievements_lobby", "e_ftue_events_lobby"}) {
        Record().mutable_flags()->erase(fmt::format("UXScript_{}", Etid(lesson)));
    }
    for (const char* name : {"awards", "events"}) {
        ShowNewBotDuel();
        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return Tutorial::IsScriptActive(); }));
        RunFor(1s);
        Picture(name);
        TakeNextStep();
        ASSERT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }));
        for (const char* dialog : {"AchievementsTutorialDialog/okButton", "EventsTutorialDialog/okButton"}) {
            if (IsShowing(dialog)) {
                TapOn(dialog);
                RunFor(0.5s);
            }
        }
    }
}

} // namespace
} // namespace glimmer::test
