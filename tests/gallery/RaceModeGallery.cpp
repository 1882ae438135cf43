/*
 * Shows race mode's dialogs, button, carousel item and in-match displays at chosen points of a
 * race. A round is begun with the real command, and its scores are then written straight into the
 * player's record through Race, so a test can jump to leading, losing or finished without playing.
 * Views either notice the new score or are set up again after it. The last test instead plays real
 * turns and watches the progress display come and go.
 */
#include "commands/racemode/RaceModeCommands.h"
#include "common/Timestamps.h"
#include "gallery/Gallery.h"
#include "game/racemode/RaceModeManager.h"
#include "support/Finger.h"
#include "support/game/GameScreen.h"
#include "support/game/Rewards.h"
#include "ui/racemode/RaceModeDialogs.h"
#include "ui/racemode/RaceModeViews.h"

namespace glimmer::test {
namespace {

/// A player with race mode unlocked, on the real race content: the first tier races to 400 in two days.
class RaceModeGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        SetVariant("feature_race_mode", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    // Hands out the live record, so writes take effect at once without a command. The mutable
    // accessor creates the state if it is not there yet.
    static game::RaceModeState& Race() { return *Record().mutable_race_mode_state(); }

    /// A race some hours old in which the player lies second.
    static void StartRacing(int score = 180, int prevScore = 140) {
        // The round must be started before the scores are overwritten, and the old bot scores
        // cleared before new ones are appended. With the default 180, the bots' 250 is the one
        // score ahead, which gives second place; a score of 260 would lead.
        Run(RaceModeManager::StartRoundCommand());
        Race().set_score(score);
        Race().set_prev_score(prevScore);
        Race().clear_last_bot_scores();
        for (const int bot : {120, 60, 250, 30}) {
            Race().add_last_bot_scores(bot);
        }
        PassTime(7h);
    }
};

TEST_F(RaceModeGallery, RaceModeStartDialog) {
    Start();
    WrapErrors(RaceModeStartDialog::Display(false));
    RunFor(1.5s);
    Picture("start");
    TapOn("RaceModeStartDialog/closeButton");
    // A lost race, shown between its lowest and highest score.
    StartRacing();
    // Raises the third bot from 250 to 420, past the goal of 400, while the player stays at 180.
    Race().set_should_player_win(false);
    Race().set_last_bot_scores(2, 420);
    WrapErrors(RaceModeStartDialog::Display(false));
}

TEST_F(RaceModeGallery, RaceModeDialog) {
    Start();
    StartRacing();
    WrapErrors(RaceModeDialog::Display(true));
    RunFor(0.8s);
    Picture("starting");
    RunFor(2s);
    Picture("active");
    TapOn("RaceModeDialog/closeButton");
    // Past the goal of 400, so the dialog opened next shows a finished race.
    Race().set_score(430);
    WrapErrors(RaceModeDialog::Display(false));
}

TEST_F(RaceModeGallery, RaceModeTutorialDialog) {
    Start();
    WrapErrors(RaceModeTutorialDialog::Display());
}

TEST_F(RaceModeGallery, RaceModeHUDButton) {
    Start();
    RunFor(1s);
    Picture("start");
    StartRacing();
    RunFor(1s);
    Picture("active");
    Race().set_score(430);
}

TEST_F(RaceModeGallery, RaceModeCarouselItem) {
    Start();
    // 260 is just ahead of the best bot's 250, so the player leads here.
    StartRacing(260, 200);
    AddOverlay<RaceModeCarouselItem>("UI/RaceMode/RaceModeCarouselItem").CenterInParent();
    RunFor(1s);
    Picture("active");
    Race().set_score(430);
    // Set up again because the score was changed directly in the record.
    FindView<RaceModeCarouselItem>()->Setup();
}

TEST_F(RaceModeGallery, RaceModeMatchWidget) {
    // Pins the race to a single tier with a goal of 400, so the picture does not depend on the
    // real content. The race then starts at exactly 400, up from 250, and the widget's animation
    // ends on a reached goal.
    UseContent({R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": [{"id": "pond",
        "roundDuration": 172800, "tiers": [{"goal": 400, "botScoreRange": 40, "playerWinChance": 100,
        "rewards": [{"grantType": "ResourceGrant", "grantAmount": 10, "grantSubjectId": "e_resource_gems"}]}]}]}}})"});
    Start();
    StartRacing(400, 250);
    RaceModeMatchWidget& widget = AddOverlay<RaceModeMatchWidget>("UI/RaceMode/RaceModeMatchWidget");
    widget.CenterInParent();
    widget.Setup();
    RunFor(0.5s);
    Picture("before");
    WrapErrors(widget.Animate());
}

TEST_F(RaceModeGallery, RaceModeGameScreenView) {
    Start();
    const std::string match = ShowNewBotDuel();
    // Starts the round without StartRacing, so the race keeps its own opening scores and the first
    // turn makes the progress.
    Run(RaceModeManager::StartRoundCommand());
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    ASSERT_TRUE(RunUntil([] { return IsShowing("raceModeContainer"); }));
    RunFor(2.4s);
    Picture("rising");
    // The first showing must be over, or the wait after the second turn would be satisfied by it.
    ASSERT_TRUE(RunUntil([] { return !IsShowing("raceModeContainer"); }));
    // The next turn wins the race.
    Race().set_score(399);
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    ASSERT_TRUE(RunUntil([] { return IsShowing("raceModeContainer"); }));
    RunFor(2.5s);
}

} // namespace
} // namespace glimmer::test
