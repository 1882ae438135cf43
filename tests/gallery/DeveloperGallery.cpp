/*
 * Opens the developer dialogs one by one in a started game, some with a tap to bring up what they
 * show on demand. Most cases need no more than Start and Display; the log and match dialogs first
 * get log lines or a duel to show. Two cases scroll the settings to a button far down, one to show
 * it and one to press it.
 */
#include "base/logging/LogSpooler.h"
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "ui/developer/DeveloperSettingsDialog.h"
#include "ui/developer/DeviceTools.h"
#include "ui/developer/PlayerTools.h"
#include "ui/developer/ServiceTools.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, DeveloperSettingsDialog) {
    Start();
    WrapErrors(DeveloperSettingsDialog::Display());
}

// Scrolled down to the buttons that write the foreign game state.
TEST_F(GameGallery, DeveloperSettingsDialogForeignState) {
    Start();
    WrapErrors(DeveloperSettingsDialog::Display());
    RunFor(0.5s);
    // Find gives a pointer that is used at once, so the dialog gets half a second to build its
    // buttons first.
    GameObject& button = *Find("Foreign State");
    const auto scroller = button.GetComponentInParent<ScrollView>();
    // Heights run upwards, so a button below the middle has a negative Y and subtracting it
    // scrolls further down: from position 100 with the button at -300, the new position is 400.
    scroller->SetScrollPosition(scroller->ScrollPosition() - button.WorldPosition().Y);
    RunFor(0.5s);
}

TEST_F(GameGallery, ChestOverlayFreeChest) {
    Start();
    WrapErrors(DeveloperSettingsDialog::Display());
    RunFor(0.5s);
    GameObject& button = *Find("Free Chest");
    const auto scroller = button.GetComponentInParent<ScrollView>();
    // Brings the button into view before the tap, which then opens the chest as a developer would.
    scroller->SetScrollPosition(scroller->ScrollPosition() - button.WorldPosition().Y);
    TapOn(button);
    WaitFor("ChestOverlayDialog");
    RunFor(1s);
    Picture("closed");
    TapOn("openButton");
    RunFor(0.5s);
}

TEST_F(GameGallery, ExperimentOverridesDialog) {
    Start();
    WrapErrors(ExperimentOverridesDialog::Display());
}

TEST_F(GameGallery, TimeTestDialog) {
    Start();
    WrapErrors(TimeTestDialog::Display());
}

TEST_F(GameGallery, DebugLogDialog) {
    Start();
    // Thirty numbered errors fill the log before the dialog opens, so that it has a long list to
    // show.
    for (int line = 0; line < 30; ++line) {
        LogSpooler::Log(LogLevel::Error, fmt::format("Request {} got no answer from the match service", line));
    }
    WrapErrors(DebugLogDialog::Display());
    // Checks that the dialog reports reading the local log file.
    EXPECT_TRUE(Logged("from local log file"));
}

TEST_F(GameGallery, AdsTestDialog) {
    Start();
    WrapErrors(AdsTestDialog::Display());
}

TEST_F(GameGallery, ComplianceTestDialog) {
    Start();
    WrapErrors(ComplianceTestDialog::Display());
}

TEST_F(GameGallery, PNTestDialog) {
    Start();
    WrapErrors(PNTestDialog::Display());
    // The tap makes the dialog show the outcome of a test send and not just its resting state.
    TapOn("Test send");
}

TEST_F(GameGallery, LocaleTestDialog) {
    Start();
    WrapErrors(LocaleTestDialog::Display());
    RunFor(1s);
    Picture("device");
    TapOn("Test strings");
}

TEST_F(GameGallery, SoundTestDialog) {
    Start();
    WrapErrors(SoundTestDialog::Display());
}

TEST_F(GameGallery, MatchDebugDialog) {
    Start();
    // The duel comes first so that the dialog has a match to describe.
    StartBotDuel();
    WrapErrors(MatchDebugDialog::Display());
}

TEST_F(GameGallery, InventoryDebugDialog) {
    Start();
    WrapErrors(InventoryDebugDialog::Display());
}

TEST_F(GameGallery, DebugFollowersDialog) {
    Start();
    WrapErrors(DebugFollowersDialog::Display());
}

} // namespace
} // namespace glimmer::test
