/*
 * Brings the account, settings and prompt dialogs on screen, mostly one to a test, for the gallery
 * to picture. Tests on GameGallery first start a game, with variants, content and player data set
 * before Start, while those on Gallery show their dialog without one. Picture names the states
 * passed on the way.
 */
#include "base/localization/Loc.h"
#include "common/GameFile.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/core/Paths.h"
#include "engine/scene/Window.h"
#include "gallery/Gallery.h"
#include "platform/pictures/FilePicker.h"
#include "platform/pictures/ImageCropper.h"
#include "ui/MainScene.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/account/FacebookConnectDialogs.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/settings/DeleteAccountDialog.h"
#include "ui/settings/LocaleDialog.h"
#include "ui/settings/SettingsDialog.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, SettingsDialog) {
    Start();
    WrapErrors(SettingsDialog::Display());
    TapOn("musicOnIcon");
}

// One walk through the sign-up screens: a step relies on the screen left by the one before, so the
// taps and PressBack calls can't be reordered. The player has no account set up, which is what
// makes the game open on the welcome screen.
TEST_F(GameGallery, CreateAccountScreenView) {
    // Names the picture after the button that led to it, and lets a second pass first so that the
    // new screen is in place.
    const auto pictureAfter = [](std::string_view button) {
        TapOn(button);
        RunFor(1s);
        Picture(button);
    };
    SetVariant("account_on_install", 1);
    SetVariant("facebook_on", 1);
    GivePlayer(R"({"hasSetupAccount": false})");
    Start();
    RunFor(1s);
    Picture("welcome");
    pictureAfter("guestButton");
    pictureAfter("editAvatarButton");
    PressBack();
    pictureAfter("signUpButton");
    TapOn("createWithEmailButton");
    pictureAfter("createEmailSubmitButton");
    PressBack();
    pictureAfter("signInInsteadButton");
    TypeInto("signInEmailInputField", "lily@pond.example");
    pictureAfter("forgotPasswordButton");
    // Opened by a direct call with placeholder values, as no button here leads to it.
    MainScene::ShowPasswordReset("token", "hash");
    TapOn("languageDropdown");
}

// Over the game, with the way back to it.
TEST_F(GameGallery, PasswordResetOverTheGame) {
    Start();
    MainScene::ShowPasswordReset("token", "hash");
    RunFor(1s);
}

TEST_F(GameGallery, LocaleDialog) {
    Start();
    WrapErrors(SettingsDialog::Display());
    TapOn("SettingsDialog/languageButton");
    RunFor(1s);
    Picture("list");
    // Picks the second language in the list, so at least two cells must exist.
    TapOn(*FindAll("LocaleDialogCellItem").at(1));
}

TEST_F(GameGallery, EditPlayerProfileDialog) {
    Start();
    WrapErrors(EditPlayerProfileDialog::Display());
}

TEST_F(GameGallery, EditScreenNameDialog) {
    Start();
    WrapErrors(EditScreenNameDialog::Display());
}

TEST_F(Gallery, DeleteAccountDialog) {
    DeleteAccountDialog::Display();
}

TEST_F(Gallery, FilePickerForm) {
    // A subfolder and a file give the form one entry of each sort to list. The file has no bytes
    // in it.
    const std::filesystem::path folder = Paths::DataFolder() / "Pictures";
    std::filesystem::create_directories(folder / "Holidays");
    GameFile::WriteAllBytes(folder / "At the lake.jpg", "");
    // The folder has to be set before PickFile opens the form.
    StandIn<DesktopFilePicker>().Folder = folder;
    FilePicker::Current().PickFile("image/*", [](const std::filesystem::path&) {});
}

TEST_F(GameGallery, ImageCropperForm) {
    Start();
    // The picture to crop is the game's own window, so the game must be started first.
    ImageCropper::Show(Window::Grab(), {.Side = 256, .OvalSelection = true, .ImageBackground = {}}, [](Texture) {});
}

TEST_F(Gallery, FacebookConnectPromptDialog) {
    WrapErrors(FacebookConnectPromptDialog::Display());
}

TEST_F(Gallery, FacebookConnectPlayWithFriendsDialog) {
    WrapErrors(FacebookConnectPlayWithFriendsDialog::Display());
}

TEST_F(GameGallery, EventChestOverlayDialog) {
    Start();
    WrapErrors(EventChestOverlayDialog::Display("gold", {MakeResourceGrant(KnownETs::PremiumCurrency, 50)}, 2,
                                                "weekly_leaderboard"));
    RunFor(5s);
}

TEST_F(GameGallery, FeatureUnlockedDialog) {
    UseContent({R"({"entityTemplateId": "e_feature_localization",
                    "components": {"feature": {"releaseTimestamp": "1000"}}})"});
    Start();
    game::FeatureUnlockedPrompt prompt;
    prompt.mutable_dialog_asset()->set_path("UI/Dialogs/FeatureUnlockedFrame");
    // The title depends on the install date against the release at 1000: a player installed at 999
    // was there before the feature and reads "unlocked", while one installed at exactly 1000 reads
    // "new".
    for (const auto& [installed, title] : {std::pair{999, "feature_prompt_unlocked"}, {1000, "feature_prompt_new"}}) {
        Record().mutable_install_date()->set_seconds(installed);
        FeatureUnlockedDialog::Display(KnownETs::FeatureLocalization, prompt);
        EXPECT_TRUE(VisibleText(WaitFor("FeatureUnlockedDialog")).find(Loc::alize(title)) != std::string::npos)
            << title;
    }
    GameObject& frame = WaitFor("FeatureUnlockedDialog");
    // The prompt carries only the frame's path, so the emoji and text keys are set by hand on the
    // frame of the last pass.
    frame.Set("emoji", "🌍");
    frame.Set("nameKey", "General/settings_language");
    frame.Set("bodyKey", "General/account_welcome");
}

TEST_F(Gallery, FreecashSignUpDialog) {
    WrapErrors(FreecashSignUpDialog::Display("gallery"));
}

TEST_F(Gallery, DecorateTutorialDialog) {
    DecorateTutorialDialog::Display();
}

} // namespace
} // namespace glimmer::test
