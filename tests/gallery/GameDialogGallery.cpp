/*
 * Arranges the state that a dialog or overlay reads, opens it and, as a rule, leaves it open when
 * the test body ends, so that the fixture's teardown lets it settle and takes the unsuffixed
 * picture. Tests that need only a player go straight to the display call; those that need the
 * services set variants and content first, then call Start(), and open their view over the running
 * game. A picture in mid-test needs its own RunFor before it, since only the teardown waits by
 * itself. A dialog's task is awaited only once a tap or the back button has closed it.
 */
#include "app/FolderUnavailable.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "platform/store/DesktopStore.h"
#include "player/Player.h"
#include "support/game/GameScreen.h"
#include "support/game/Widgets.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"
#include "ui/dialogs/prompts/AccountDeletedDialog.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/BonusWordsDialog.h"
#include "ui/dialogs/prompts/CollectionHelpDialog.h"
#include "ui/dialogs/prompts/IdentityLostDialog.h"
#include "ui/dialogs/prompts/SaveRecoveredDialog.h"
#include "ui/dialogs/prompts/SettingsResetDialog.h"
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/game/dialogs/HintDialogs.h"
#include "ui/social/OpponentPlayerProfileStatsDialog.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, TileDragHelpDialog) {
    WrapErrors(TileDragHelpDialog::Display());
    // Nothing but Display has run for this player, so the help must count as seen from the moment
    // it opens, not from when it is closed.
    EXPECT_TRUE(TileDragHelpDialog::HasSeen());
}

TEST_F(Gallery, WordSubmitHelpDialog) {
    WrapErrors(WordSubmitHelpDialog::Display());
}

TEST_F(Gallery, BonusTilesHelpDialog) {
    WrapErrors(BonusTilesHelpDialog::Display());
}

TEST_F(Gallery, ZorbickHelpDialog) {
    WrapErrors(ZorbickHelpDialog::Display(false));
}

TEST_F(Gallery, ZorbickGoldenHelpDialog) {
    // Open, as it is whenever its help shows.
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})"});
    SetVariant("doriz_bonus_event", 2);
    // Puts the clock on a day of the bonus event before the dialog is made: from Wednesday 12:00
    // UTC, two days and 7 h 33 min lead to Friday 19:33.
    PassTime(55h + 33min); // Friday 19:33 UTC
    WrapErrors(ZorbickGoldenHelpDialog::Display());
}

TEST_F(Gallery, ExtraLetterPowerupDialog) {
    SetVariant("extra_letter_power_up", 1);
    WrapErrors(ExtraLetterPowerupDialog::Display());
}

TEST_F(Gallery, HintPowerupWordDisplayDialog) {
    // The hint words hang on the match's id in the player's record, so the "m" here and the "m"
    // given to Display have to stay the same. No such match is ever started.
    GivePlayer(R"({"playerTurnStates": {"m": {"hintWords": ["hop", "ripple", "glimmer"]}}})");
    WrapErrors(HintPowerupWordDisplayDialog::Display("m", false));
}

TEST_F(Gallery, HintPowerupNoWordsDialog) {
    WrapErrors(HintPowerupNoWordsDialog::Display("m"));
}

TEST_F(GameGallery, NoMoreEnergyDialog) {
    Start();
    // As a player meets it: the last unit spent, the next one on its way.
    const int energy = GameState::Player->GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now());
    // Spends the whole balance through a grant with a negative amount: with 5 units held, the
    // amount is -5 and 0 remain. Reading the balance first keeps this right whatever a new player
    // starts with.
    Run(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::ResourceEnergy, .Amount = -energy, .Source = "gallery"}));
    WrapErrors(NoMoreEnergyDialog::Display());
}

TEST_F(GameGallery, JokerSelectionOverlay) {
    // The gallery's world keeps features off, so the hint's requirements are lifted here, before
    // Start().
    UseContent(
        {R"({"entityTemplateId": "e_feature_hint_powerup", "components": {"feature": {"requirements": null}}})"});
    SetVariant("roll_button", 1);
    Start();
    ShowNewBotDuel();
    // With the roll button's variant on, the first tap on the swap button rolls the dice. The five
    // seconds after it let the tiles land before one of them is picked.
    TapOn("swapButton");
    RunFor(5s);
    Picture("hintButton");
    GameLetter& tile = *GameScreen().GameLetters().front();
    TapOn(tile);
    RunFor(1s);
    // A deal need not contain a joker, so the first tile is merely drawn as one, "?" worth 0
    // points, and the overlay is opened on it directly.
    tile.Render(Player().Id(), "?", 0);
    GameScreen().ShowJokerSelectionOverlay(tile);
}

TEST_F(GameGallery, ExtraBoosterMatchOverlay) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_extra_booster", "components": {"feature": {"requirements": null}}})"});
    SetVariant("extra_booster_variant", 1);
    Start();
    ShowNewBotDuel();
    // The task is kept rather than awaited at once, because it ends only after the play button
    // further down is tapped; awaiting it here would leave nobody to tap.
    const Task<> offer = GameScreen().ShowExtraBoosterSelection();
    TapOn("tripleLetter/toggle");
    RunFor(1s);
    Picture("offer");
    TapOn("ExtraBoosterMatchOverlay/playButton");
    // The offer has closed by now, so the teardown's picture shows the duel after the choice,
    // while "offer" shows the overlay with the booster picked.
    Await(offer);
}

TEST_F(GameGallery, ExtraBoosterMatchOverlayBeforeTheStore) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_extra_booster", "components": {"feature": {"requirements": null}}})"});
    // Has to be set before Start(), as the store is initialised while the game starts.
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    // The failed store logs an error, and an error line that nobody takes fails the test. Taking
    // it also proves that the failure really happened before the overlay opens.
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ShowNewBotDuel();
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    RunFor(1s);
}

TEST_F(GameGallery, NoVideoYetAlert) {
    Start();
    ShowNewBotDuel();
    AlertNoVideoYet();
    RunFor(1s);
}

TEST_F(Gallery, FullScreenKeyboardDialog) {
    WrapErrors(FullScreenKeyboardDialog::Display("Good game!", KeyboardType::Default, 0));
}

TEST_F(Gallery, OpponentPlayerProfileStatsDialog) {
    // This fixture runs no backend, so the social side is made offline before the profile opens.
    UseOfflineSocial();
    const auto maya = MakeProfile(7, "Maya", "Avatar:Fox");
    game::PlayerStatistics& statistics = maya->PlayerStatistics.emplace();
    statistics.set_games_played(1204);
    statistics.set_games_won(900);
    statistics.set_games_lost(300);
    statistics.set_highest_score(512);
    statistics.set_average_score(268);
    WrapErrors(OpponentPlayerProfileStatsDialog::Display(maya));
    // The bar is a share of the decided games: 300 lost of 900 + 300 is 0.25. The four games of
    // the 1,204 that were neither won nor lost stay out of it; counting them would give about
    // 0.249 and fail.
    EXPECT_FLOAT_EQ(WaitFor("lost/bar").Get<float>("value"), 0.25f);
}

/// The answers to a report: a built-in avatar has nothing to take down, and a report that the service refused (it
/// knows no such player) was not sent, so the button stays.
TEST_F(GameGallery, OpponentPlayerProfileStatsDialogReported) {
    Start();
    const Task<> avatar = OpponentPlayerProfileStatsDialog::Display(MakeProfile(7, "Maya", "Avatar:Fox"));
    TapOn("OpponentPlayerProfileStatsDialog/reportButton");
    WaitFor("AlertDialog");
    RunFor(1s);
    Picture("avatar");
    TapOn("AlertDialog/okButton");
    // The alert lies over the profile and is dismissed first, so that the back button reaches the
    // profile and its task can end.
    PressBack();
    Await(avatar);

    // An uploaded picture and an id that the backend does not know: the first makes the report go
    // out, the second has it refused.
    const auto stranger = MakeProfile(987'654'321, "Owl", PlayerProfile::UploadedProfilePictureAvatarUrl);
    const Task<> uploaded = OpponentPlayerProfileStatsDialog::Display(stranger);
    TapOn("OpponentPlayerProfileStatsDialog/reportButton");
    WaitFor("AlertDialog");
    RunFor(1s);
    Picture("not-sent");
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(IsShowing("OpponentPlayerProfileStatsDialog/reportButton"));
}

TEST_F(Gallery, AccountDeletedDialog) {
    AccountDeletedDialog::Display();
    PressBack();
    RunFor(1s);
    // The back button must not close this dialog. The second before the check gives a dialog that
    // was closing time to be gone.
    EXPECT_TRUE(IsShowing("AccountDeletedDialog"));
}

TEST_F(Gallery, IdentityLostDialog) {
    WrapErrors(IdentityLostDialog::Display());
}

TEST_F(Gallery, SaveRecoveredDialog) {
    // The save's time is counted back from the game's clock, so its age stays five minutes
    // whenever the gallery runs.
    WrapErrors(
        SaveRecoveredDialog::Display(SaveRecovery::PreviousDeviceSave, GameTime::Now() - TimeSpan::FromMinutes(5)));
}

TEST_F(Gallery, SaveRecoveredFromTheDeviceDialog) {
    WrapErrors(SaveRecoveredDialog::Display(SaveRecovery::DeviceSave, GameTime::Now() - TimeSpan::FromHours(3)));
}

TEST_F(Gallery, SaveLostDialog) {
    // With nothing recovered there is no save to date, hence the empty time.
    WrapErrors(SaveRecoveredDialog::Display(SaveRecovery::Nothing, std::nullopt));
}

TEST_F(Gallery, SettingsResetDialog) {
    WrapErrors(SettingsResetDialog::Display());
}

TEST_F(Gallery, FolderInUseScreen) {
    // This screen is told its language as an argument, so the one from the preferences is passed
    // along.
    PresentFolderUnavailable(DataFolderUnavailable::Reason::InUse, ServiceLocator::Preferences->Locale());
}

TEST_F(Gallery, FolderReadOnlyScreen) {
    PresentFolderUnavailable(DataFolderUnavailable::Reason::ReadOnly, ServiceLocator::Preferences->Locale());
}

TEST_F(Gallery, AdInterruptDialog) {
    WrapErrors(AdInterruptDialog::Display());
}

/// The variant that offers the weekly plan in place of the ad.
TEST_F(Gallery, AdInterruptDialogWithSubscription) {
    SetVariant("itt_interrupt", 2);
    WrapErrors(AdInterruptDialog::Display());
}

/// The variant that pays a gem for the ad.
TEST_F(Gallery, AdInterruptDialogWithReward) {
    SetVariant("itt_interrupt_reward", 1);
    WrapErrors(AdInterruptDialog::Display());
}

TEST_F(Gallery, ATTSoftPromptDialog) {
    WrapErrors(ATTSoftPromptDialog::Display());
}

TEST_F(Gallery, ATTBackgroundPromptDialog) {
    SetVariant("idfa_background_prompt", 2);
    // The promise lives in the callback and is never fulfilled, so the request stays unanswered
    // and the dialog stays as it is while it waits.
    WrapErrors(ATTBackgroundPromptDialog::Display([answer = Promise<bool>()] { return answer.GetTask(); }));
}

TEST_F(Gallery, CollectionHelpDialog) {
    StartTileCollection();
    WrapErrors(CollectionHelpDialog::Display(false));
}

TEST_F(Gallery, BonusWordsDialog) {
    // The words are handed over directly, so the picture does not depend on a deal or on a match
    // being played.
    WrapErrors(BonusWordsDialog::Display({"fog", "for", "forge", "gore", "ogre", "ore", "roe"}, 12));
}

} // namespace
} // namespace glimmer::test
