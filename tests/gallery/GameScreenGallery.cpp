#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "gallery/Gallery.h"
#include "game/TurnProgressChestManager.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Rewards.h"
#include "ui/game/parts/TurnDialogs.h"
#include "ui/matchend/TurnProgressChestView.h"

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

/// A new duel as the deployment ships it: its opponent spun on a reel, its round waiting for the roll under the
/// medium rectangle's stand-in, the dice in the air, and the tray dealt with its free swaps.
TEST_F(GameGallery, GameScreenViewRolled) {
    for (const char* experiment : {"roll_button", "mrec_ads", "match_start_animation", "free_swap_badge"}) {
        SetVariant(experiment, 1);
    }
    Start();
    SkipFirstTimeMatches();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "gallery"));
    WaitFor("GameScreenView/matchStart/reel");
    RunFor(0.5s);
    Picture("reel");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && SwapButtonLook().starts_with("roll"); }));
    RunFor(1.5s);
    Picture("to_roll");
    TapOn("GameScreenView/swapButton");
    RunFor(0.3s);
    Picture("tumble");
    ASSERT_TRUE(WaitForOpenTurn());
    // The free swaps spent, the button counts the swaps that the player holds.
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 3;
    for (int free = 0; free < 2; ++free) {
        TapOn("GameScreenView/swapButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    }
    RunFor(1s);
    Picture("held_swaps");
}

/// A duel on a Friday, a day of the bonus event: the meter in gold with its gems, and its help for the day.
TEST_F(GameGallery, GameScreenViewGoldenBonusDay) {
    SetVariant("doriz_bonus_event", 2);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Jump(48h);
    Start();
    SkipFirstTimeMatches();
    ShowDuel(StartBotDuel());
    WaitForOpenTurn();
    RunFor(1s);
    Picture("meter");
    FindView<GameboardController>()->SetZorbickFillPct(0.6F); // as after three filled rows
    Picture("meter_filling");
    TapOn("GameScreenView/meter");
    WaitFor("ZorbickGoldenHelpDialog");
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

/// The day's last chest nearly filled towards the largest goal, between two scores of three figures, swollen as a
/// turn's points reach it.
TEST_F(GameGallery, GameScreenViewWithTheDaysChest) {
    UseContent({FeatureGate("e_feature_turns_progress_chest", true)});
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    for (const char* score : {"myTotal", "theirTotal"}) {
        WaitFor(fmt::format("GameScreenView/{}", score)).GetComponent<TextLabel>()->SetText("999");
    }
    game::TurnProgressChestState& state = *GameState::Player->Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
    state.set_current_chest_index(2);
    state.set_current_progress(1750);
    state.set_current_threshold(1800);
    GameObject& meter = WaitFor("GameScreenView/chestMeter");
    meter.GetComponent<TurnProgressChestView>()->Render();
    Picture("resting");
    meter.Set("scale", 1.3f);
}

/// A bot whose name runs long in every language but English, beside the day's chest: its name takes a second line
/// above its score rather than shrinking.
TEST_F(GameGallery, GameScreenViewAgainstALongName) {
    UseContent({FeatureGate("e_feature_turns_progress_chest", true)});
    Start();
    SkipFirstTimeMatches();
    constexpr int64_t WordyWendy = 124;
    ShowDuel(ChallengePlayer(WordyWendy));
    ASSERT_TRUE(WaitForOpenTurn());
    RunFor(1s);
    Picture("chest");
    // The narrowest line that a name gets, as beside the chest with a timed duel's clock beneath it.
    Find("GameScreenView/scoreboard")->Set("middleReachesNames", true);
    RunFor(0.2s);
}

class TurnButtonsGallery : public GameGallery {
protected:
    /// The second round with every badge of the row under the tray: its free swaps, the turn's gift and the free
    /// extra letter, side by side.
    void ShowTheSecondRoundWithEveryBadge() {
        for (const char* experiment : {"free_swap_badge", "turn_reward", "turn_reward_no_score",
                                       "extra_letter_power_up", "extra_letter_x_matches_free"}) {
            SetVariant(experiment, 1);
        }
        Start();
        SkipFirstTimeMatches();
        const std::string matchId = StartBotDuel();
        PlayMyTurn(matchId);
        WaitForMyTurn(matchId);
        ShowDuel(matchId);
        WaitForOpenTurn();
    }
};

TEST_F(TurnButtonsGallery, GameScreenViewBadges) {
    ShowTheSecondRoundWithEveryBadge();
    RunFor(1s);
}

/// The row under the tray of a player who holds a Skip-It: the turn's gift, and then the swap's video once the free
/// swaps are used, each saying that it spends the ticket in place of its video.
TEST_F(TurnButtonsGallery, GameScreenViewWithATicket) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1, "92653": 200}})");
    ShowTheSecondRoundWithEveryBadge();
    RunFor(16s);
    Picture("gift");
    for (int swap = 0; swap < 2; ++swap) {
        TapOn("GameScreenView/swapButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    }
}

/// The same row of a player who also holds swaps, once the free ones are used: the swap counts them on its corner
/// beside the swap's video and the turn's gift, each spending the ticket, which crowd the row.
TEST_F(TurnButtonsGallery, GameScreenViewWithATicketAndHeldSwaps) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1, "92653": 200, "92658": 3}})");
    ShowTheSecondRoundWithEveryBadge();
    for (int swap = 0; swap < 2; ++swap) {
        TapOn("GameScreenView/swapButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    }
    RunFor(16s);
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

/// The two questions of the options over a new duel: skipping the turn, and calling off the match, as neither side has
/// moved yet.
class GameScreenQuestionGallery : public GameGallery {
protected:
    void AskFromTheOptions(const char* button) {
        Start();
        ShowNewBotDuel();
        TapOn("GameScreenView/settingsButton");
        TapOn(fmt::format("GameSettingsOverlay/{}", button));
        WaitFor("ConfirmDialog");
    }
};

TEST_F(GameScreenQuestionGallery, SkipTurnConfirmation) {
    AskFromTheOptions("skipButton");
}

TEST_F(GameScreenQuestionGallery, CallOffConfirmation) {
    AskFromTheOptions("resignButton");
}

TEST_F(Gallery, ReplayTurnDialog) {
    WrapErrors(ReplayTurnDialog::Display({.ZorbickFillPct = 0.6f}));
}

TEST_F(Gallery, ReplayTurnDialogWhileASwapIsFree) {
    WrapErrors(ReplayTurnDialog::Display({.ZorbickFillPct = 0.6f, .SwapIsFree = true}));
}

TEST_F(Gallery, ReplayTurnDialogWhileASwapIsHeld) {
    const std::string swap = Loc::GetFriendlyName(GameState::Player->RequireEntityTemplate(KnownETs::ResourceSwap), 1);
    WrapErrors(ReplayTurnDialog::Display({.ZorbickFillPct = 0.6f, .HeldSwap = fmt::format("1 {}", swap)}));
}

TEST_F(Gallery, TurnTimerRanOutDialog) {
    WrapErrors(TurnTimerRanOutDialog::Display());
}

TEST_F(Gallery, TileOutOfResourceDialog) {
    WrapErrors(TileOutOfResourceDialog::Display({}));
}

} // namespace
} // namespace glimmer::test
