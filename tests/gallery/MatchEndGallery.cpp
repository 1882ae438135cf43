/*
 * Brings the match end overlays, the win streak ladder and the chest, level and streak dialogs
 * into chosen states, so that each can be pictured. Tests on GameGallery call Start and often play
 * a real duel against a bot first; those on Gallery display their dialog with no Start at all.
 * Content and variants are set before Start, while wallet grants run after it and before the
 * dialog that shows them. Picture names a state passed on the way, and the last state is simply
 * left on screen as the test ends.
 */
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/RewardCommands.h"
#include "content/ET.h"
#include "gallery/Gallery.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "support/game/Widgets.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/matchend/NotMyTurnOverlay.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, MatchEndOverlay) {
    // The feature gate and the streak of two both go in before Start, so the duel won below is
    // played with them in place and makes the streak three.
    UseContent({FeatureGate("e_feature_keep_streak", true)});
    GivePlayer(R"({"playerStats": {"currentWinStreak": 2}})");
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    // FinishDuel hands back the rewards of the win, and the first Display takes them together with
    // the match.
    const auto rewards = FinishDuel(id);
    const MatchPtr match = Duel(id);
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, rewards);
    RunFor(4s);
    Picture("won");
    // The path names the overlay as well as the button, which tells this button from others called
    // collectButton, such as the one in the chest dialogs.
    TapOn("MatchEndOverlay/collectButton");
    RunFor(5s);
    Picture("ways-on");

    // The same overlay and match serve a second time. Hide comes first, then the won match is
    // turned by hand into one the player gave up, by setting ConcededBy to the player's own id. No
    // service took part in this change, so there are no rewards to hand over and Display gets
    // nullopt.
    overlay.Hide();
    match->Conceded = true;
    match->ConcededBy = Player().Id();
    overlay.Display(match, std::nullopt);
    RunFor(2s);
}

// Given up after the first of two words in a row against a bot that had played two rounds: the end counts the word.
TEST_F(GameGallery, MatchEndOverlayResignedAfterAWordPlayedOn) {
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    WaitForMyTurn(id);
    // PlayMyTurn, not PlayMyTurns: one word is played and the turn's second is left open, which is
    // the state the concession has to catch.
    PlayMyTurn(id);
    // Conceding goes through the game manager, and Await holds the test until its rewards arrive.
    // Duel(id) is then looked up again for Display, so the overlay is given the match as it stands
    // after the concession.
    const auto rewards = Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false));
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(Duel(id), rewards);
    RunFor(4s);
}

// Won as the other side's time ran out, two rounds in.
TEST_F(GameGallery, MatchEndOverlayWonOnTime) {
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    // The end is written straight into the match instead of waiting for a clock to run out.
    // Conceded and TimedOut are set together, and ConcededBy names the opponent, which makes the
    // player the winner; with the player's own id the same fields would describe a loss.
    match->Status = Match::MatchStatus_Complete;
    match->Conceded = true;
    match->TimedOut = true;
    match->ConcededBy = match->OpponentId();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, std::nullopt);
    RunFor(4s);
}

TEST_F(GameGallery, NotMyTurnOverlay) {
    UseContent({FeatureGate("e_feature_waiting_rv", true), FeatureGate("e_feature_suggested_matches", true)});
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    WaitForMyTurn(id);
    // The lobby is switched off before the overlay is added, so the two are not drawn together.
    FindView<LobbyScreenView>()->SetActive(false);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.CenterInParent();
    overlay.Init();
    // No match is passed, so this is the overlay's state without one. Display comes after Init,
    // and the two duel turns above have already been played.
    overlay.Display(nullptr);
}

TEST_F(GameGallery, WinStreakLadderDialog) {
    Start();
    // The fifth win of a streak whose rungs below were paid as it reached them.
    GivePlayer(R"({"playerStats": {"currentWinStreak": 5, "gamesWon": 5}, "winStreakLadder": {"paidThrough": 4}})");
    // The argument is true in the two states that follow a win and false in the last, where the
    // streak is broken.
    WrapErrors(WinStreakLadderDialog::Display(true));
    RunFor(2s);
    Picture("won");
    PressBack();
    // A streak of three whose second win did not open the ladder: the third pays both rungs, each to claim.
    game::PlayerStatistics& statistics = *Record().mutable_player_stats();
    // The reference points into the live record, so these setters change what the next Display
    // reads. The numbers have to agree: 8 games won less a streak start of 5 gives the current
    // streak of 3, and paid_through 1 leaves rungs 2 and 3 to pay.
    statistics.set_current_win_streak(3);
    statistics.set_games_won(8);
    Record().mutable_win_streak_ladder()->set_streak_start(5);
    Record().mutable_win_streak_ladder()->set_paid_through(1);
    WrapErrors(WinStreakLadderDialog::Display(true));
    RunFor(2s);
    Picture("caught_up");
    PressBack();
    // A streak of nine, paid in full, that a loss has broken.
    Record().mutable_win_streak_ladder()->set_streak_start(0);
    // The streak moves from current to previous: 0 now, 9 before. With a streak start of 0, the 9
    // games won are the whole streak, and paid_through 9 leaves no rung to claim.
    statistics.set_current_win_streak(0);
    statistics.set_prev_win_streak(9);
    statistics.set_games_won(9);
    Record().mutable_win_streak_ladder()->set_paid_through(9);
    WrapErrors(WinStreakLadderDialog::Display(false));
}

TEST_F(GameGallery, ChestOverlayDialog) {
    Start();
    WrapErrors(ChestOverlayDialog::Display("silver", SomeRewards()));
    RunFor(1.2s);
    Picture("closed");
    // The chest waits closed until it is tapped; the half second after the tap leaves the picture
    // early in the opened state.
    TapOn("openButton");
    RunFor(0.5s);
}

TEST_F(GameGallery, ChestOverlayTicket) {
    // A silver chest as its loot table fills it when the ticket comes up, with a second row of rewards.
    Start();
    WrapErrors(ChestOverlayDialog::Display(
        "silver", {MakeResourceGrant(KnownETs::ResourceTileSetDefault, 18), MakeResourceGrant(KnownETs::Coins, 7),
                   MakeResourceGrant(KnownETs::Xp, 40), MakeResourceGrant(KnownETs::ResourceEventTicket, 1)}));
    RunFor(4s);
    // Four rewards fill the single row; the gold chest below has five, and the fifth is what
    // starts the second row.
    Picture("one-row");
    PressBack();
    std::vector rewards{MakeResourceGrant(KnownETs::ResourceTileSetDefault, 18), MakeResourceGrant(KnownETs::Coins, 7),
                        MakeResourceGrant(KnownETs::Xp, 40), MakeResourceGrant(KnownETs::ResourceSwap, 1),
                        MakeResourceGrant(KnownETs::ResourceEventTicket, 2)};
    WrapErrors(ChestOverlayDialog::Display("gold", rewards));
    RunFor(4s);
}

TEST_F(GameGallery, ChestOverlayTileParts) {
    SetVariant("cosmetics_v2", 1);
    Start();
    // Lemon is listed twice on purpose, apart from its first entry, so that the dialog has to
    // bring equal styles together.
    const std::vector rewards{MakeGrant(game::TilePartGrant, Etid("e_tile_style_lemon"), 1),
                              MakeResourceGrant(KnownETs::Coins, 5),
                              MakeGrant(game::TilePartGrant, Etid("e_tile_style_cloud"), 1),
                              MakeGrant(game::TilePartGrant, Etid("e_tile_style_lemon"), 1)};
    // The rewards are granted to the player first, and the dialog then shows the same list.
    // Displaying a chest without this step would leave the player's own tile parts as they were.
    Run(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::ShopChest}));
    WrapErrors(ChestOverlayDialog::Display("wood", rewards));
    TapOn("tapToContinueButton");
    WaitFor("collectButton");
    // Four grants make two tiles: the coins make none, and the two lemon parts share one view
    // beside the cloud's.
    EXPECT_EQ(FindAll("TilesTabSectionTileView").size(), 2u);
}

TEST_F(GameGallery, ChestOverlayTileOffers) {
    SetVariant("tile_meta_chest_02", 1);
    Start();
    const std::vector rewards{MakeResourceGrant(Etid("e_resource_tile_set_fruits"), 30)};
    // The 30 are in the player's balance before the chest opens, so the tile offers that follow
    // the collect button are shown to a player who already holds them.
    Run(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::ShopChest}));
    WrapErrors(ChestOverlayDialog::Display("wood", rewards));
    TapOn("collectButton");
    WaitFor("tileContinueButton");
}

// The rainbow tile waits for last, and the balance is measured against the tiles beside it.
TEST_F(GameGallery, ChestOverlayRainbowTileOffers) {
    SetVariant("tile_meta_chest_02", 1);
    Start();
    const std::vector rewards{MakeResourceGrant(Etid("e_resource_tile_set_rainbow"), 20)};
    Run(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::ShopChest}));
    WrapErrors(ChestOverlayDialog::Display("wood", rewards));
    TapOn("collectButton");
    WaitFor("tileContinueButton");
}

// A gold chest's rainbows, more than the cheapest tile costs: the balance reads past the full bar.
TEST_F(GameGallery, ChestOverlayRainbowTileOffersAffordable) {
    SetVariant("tile_meta_chest_02", 1);
    Start();
    // This differs from the test above in the amount, 92 against 20, and in the chest, gold
    // against wood.
    const std::vector rewards{MakeResourceGrant(Etid("e_resource_tile_set_rainbow"), 92)};
    Run(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::ShopChest}));
    WrapErrors(ChestOverlayDialog::Display("gold", rewards));
    TapOn("collectButton");
    WaitFor("tileContinueButton");
}

TEST_F(Gallery, ChestOpenedDialog) {
    auto rewards = SomeRewards();
    // The last argument is a bare JSON member without braces. Its 1800 seconds make these five
    // coins last half an hour.
    rewards.push_back(MakeGrant(game::ExpiringResourceGrant, KnownETs::Coins, 5, R"("expiringSeconds": 1800)"));
    rewards.push_back(MakeGrant(game::ExtendUnlimitedEnergyGrant, 0, 180));
    // The watch-again callback is empty, so pressing the button would lead nowhere; the dialog
    // just needs one to be given.
    WrapErrors(ChestOpenedDialog::DisplayWithWatchAgain(rewards, [] {}));
    RunFor(2s);
}

TEST_F(Gallery, ChestHelpDialog) {
    WrapErrors(ChestHelpDialog::Display());
}

TEST_F(Gallery, IAPCelebrationDialog) {
    WrapErrors(IAPCelebrationDialog::Display(SomeRewards()));
    RunFor(1.2s);
}

TEST_F(Gallery, SingleRewardCelebrationDialog) {
    WrapErrors(SingleRewardCelebrationDialog::Display(KnownETs::Coins, 100, "Thanks for signing up!"));
}

TEST_F(Gallery, SingleTimeGrantDialog) {
    WrapErrors(SingleTimeGrantDialog::Display(Etid("e_single_time_reward_welcome")));
}

TEST_F(Gallery, UnlockTileSetDialog) {
    WrapErrors(UnlockTileSetDialog::Display(ET::Require(Etid("e_tile_set_fruits"))));
}

TEST_F(Gallery, LevelUpDialog) {
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "gallery"}));
    // The dialog appears only if a level-up is pending, so the 150 XP must be enough to cross a
    // level. If the level thresholds grow past that, this assertion fails rather than leaving an
    // empty picture.
    ASSERT_TRUE(LevelUpDialog::CheckAndPopLevelUp());
}

TEST_F(Gallery, KeepStreakDialog) {
    WrapErrors(KeepStreakDialog::Display(6));
}

/// The variant that keeps the streak for a video, which a Skip-It pays in its place.
TEST_F(GameGallery, KeepStreakDialogWithASkipIt) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", true),
                FeatureGate("e_feature_skip_its", true)});
    // The seen flag keeps the Skip-It introduction from counting as still to come, and the wallet
    // entry is filled before Start.
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 2}})");
    Start();
    SkipFirstTimeMatches();
    // Until a video is loaded.
    RunFor(16s);
    WrapErrors(KeepStreakDialog::Display(4));
    // Waits for the dialog's ready element, since Display returning does not by itself show that
    // the dialog has settled.
    WaitFor("KeepStreakDialog/ready");
}

} // namespace
} // namespace glimmer::test
