#include "gallery/Gallery.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "ui/game/parts/TurnDialogs.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, GameScreenView) {
    UseContent({SlowBots});
    Start();
    SkipFirstTimeMatches();
    const std::string matchId = StartBotDuel();
    ShowDuel(matchId);
    RunFor(1s);
    Picture("start");
    ReachTurnBeforeOpponents();
    PlayTurnByTaps();
    WaitFor("praiseBanner");
    RunFor(0.4s);
    Picture("praise");
    WaitFor("notMyTurn");
    RunFor(0.5s);
    Picture("waiting");
    WaitForMyTurn(matchId);
    ASSERT_TRUE(RunUntil([] { return !FindView<GameboardController>()->IsShowingMyBoard(); }));
    RunFor(1.15s);
    Picture("recap");
    WaitFor("roundStart");
    RunFor(1s);
    Picture("round");
    WaitForOpenTurn();
    StageWord(TilesOnScreen());
    RunFor(1s);
    Picture("not_a_word");
    TapOn("shuffleButton");
    StageWord(FindGoodWord(matchId).value().Word);
}

TEST_F(GameGallery, GameScreenViewLateRound) {
    Start();
    SkipFirstTimeMatches();
    const std::string matchId = StartBotDuel();
    for (int turn = 0; turn < 3; ++turn) {
        PlayMyTurn(matchId);
        WaitForMyTurn(matchId);
    }
    ShowDuel(matchId);
    WaitForOpenTurn();
    StageWord(FindGoodWord(matchId).value().Word);
}

TEST_F(GameGallery, GameSettingsOverlay) {
    for (const char* experiment : {"turn_timer", "extra_letter_power_up", "turn_reward", "turn_reward_no_score"}) {
        SetVariant(experiment, 1);
    }
    Start();
    ShowNewBotDuel();
    RunFor(1.5s);
    Picture("extras");
    const Task<> bonus = GameScreen().GetComponentsInChildren<GameBanner>().back()->Play();
    RunFor(1.2s);
    Picture("zorbick");
    Await(bonus);
    TapOn("GameScreenView/settingsButton");
}

TEST_F(Gallery, ReplayTurnDialog) {
    WrapErrors(ReplayTurnDialog::Display(0.6f));
}

TEST_F(Gallery, TurnTimerRanOutDialog) {
    WrapErrors(TurnTimerRanOutDialog::Display());
}

TEST_F(Gallery, TileOutOfResourceDialog) {
    WrapErrors(TileOutOfResourceDialog::Display({}));
}

} // namespace
} // namespace glimmer::test
