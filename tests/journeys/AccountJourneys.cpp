#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "commands/account/FlagCommands.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "common/TimeUtils.h"
#include "common/http/HttpRequestManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "game/events/ScoreEventManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "platform/Clipboard.h"
#include "platform/DeepLinks.h"
#include "platform/pictures/FilePicker.h"
#include "platform/signin/FacebookSdk.h"
#include "services/account/IdentityCommands.h"
#include "services/account/StorageDrivers.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"
#include "simulation/SaveFiles.h"
#include "support/game/Duels.h"
#include "support/game/FakeDevice.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Spoken.h"
#include "ui/MainScene.h"
#include "ui/account/CreateAccountScreenView.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/account/FacebookConnectDialogs.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/settings/SupportEmail.h"

#include <gmock/gmock.h>

#include <regex>

namespace glimmer::test {
namespace {

using backend::Fault;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Account : public JourneyTest {
protected:
    Account() { KeepFeaturesOff(); }

    static const PlayerProfile& Me() { return *ServiceLocator::Social->Profiles()->Me(); }

    static void TapInSettings(std::string_view control) {
        WrapErrors(SettingsDialog::Display());
        TapOn(fmt::format("SettingsDialog/{}", control));
    }

    static void Retype(const std::string& field, std::string_view text) {
        TapOn(field);
        Find(field)->GetComponent<TextInput>()->SetText({});
        Window::SendText(text);
    }

    /// Waits for the message, and for the screen to be free again.
    static void ExpectMessage(std::string_view label, const std::string& message) {
        WaitFor(label);
        ASSERT_TRUE(RunUntil([] { return !IsShowing("LoadingScreen"); }));
        EXPECT_EQ(Find(label)->GetComponent<TextLabel>()->Text(), message);
    }

    static void WaitUntilGone(std::string_view path) {
        ASSERT_TRUE(RunUntil([path] { return !IsShowing(path); }));
    }

    static void TapUploadCell() { TapOn(*WaitFor("setCustom").GetComponentInParent<AvatarOptionCell>()); }

    void WaitForRestart() {
        WaitUntilGone("MainScene");
        WaitUntilLoaded();
    }

    void StartOnTheAccountScreen() {
        SetVariant("account_on_install", 1);
        GivePlayer(R"({"hasSetupAccount": false})");
        Start();
    }

    std::string MailedLink() {
        const std::string mail = GameFile::ReadAllText(FileUtils::GatherFiles(Backend().OutboxFolder()).back());
        const std::size_t start = mail.find("glimmerhop://");
        return mail.substr(start, mail.find_first_of("\r\n", start) - start);
    }

    /// A player of the leagues and events, with an address and a password, on the phone.
    void StartWithAnAddress() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 25},
                       "flags": {"has_seen_quibbo_new_feature": 1, "chest_help_seen": 1, "tile_drag_help_seen": 1}})");
        Start();
        SkipFirstTimeMatches();
        ASSERT_TRUE(Await(ServiceLocator::UserAccountManager->AttachEmail(Address, "croak-croak")).Successful);
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Leagues->IsRegistered(); }));
        ASSERT_TRUE(Await(ServiceLocator::Leagues->RefreshLeaderboard()));
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Social->Chat()->IsConnected(); }));
    }

    /// The player's tablet, while the phone plays: it asks for a reset mail and sets a new password with the mailed
    /// link, as its account screen does, which ends the account's other sessions. Gives the tablet's session.
    ServiceSession SetAPasswordOnTheTablet() {
        const ResetPasswordResult mailed = Await(UserAccountManager::PostCommand(
            ResetPasswordCommand{.AppId = GameConstants::AppId, .Email = Address, .Language = "en-US"}));
        const std::string link = MailedLink();
        const auto valueOf = [&](std::string_view key) {
            const std::size_t start = link.find(key) + key.size();
            return link.substr(start, link.find('&', start) - start);
        };
        const ChangePasswordResult changed =
            Await(UserAccountManager::PostCommand(ChangePasswordWithTokenCommand{.Token = valueOf("token="),
                                                                                 .Hash = valueOf("hash="),
                                                                                 .NewPassword = "ribbit42",
                                                                                 .AppId = GameConstants::AppId}));
        if (!mailed.Successful || !changed.Successful || !changed.UpdatedUserAccount || !changed.NewGameAccount) {
            throw std::runtime_error("The tablet could not set a password");
        }
        return {.AppId = GameConstants::AppId,
                .GameSessionToken = changed.NewGameAccount->SessionToken,
                .UserSessionToken = changed.UpdatedUserAccount->SessionToken,
                .AppVersion = ServiceLocator::UserAccountManager->Session().AppVersion,
                .DeviceId = "tablet"};
    }

    /// Three minutes of the league's updates, the events' and the chat's reconnecting, after which the session has
    /// been renewed once, as a start renews it, and none of the league's requests failed.
    void ExpectTheSessionRenewedOnce(const std::string& endedToken) {
        RunFor(180s);
        EXPECT_EQ(_sandbox.TakeErrors("renewing it"), 1);
        EXPECT_EQ(_sandbox.TakeErrors("attempting to recover"), 1);
        EXPECT_EQ(_sandbox.TakeErrors("Failed to deserialize current player json correctly"), 0);
        EXPECT_NE(GameState::GameAccount->SessionToken, endedToken);
        EXPECT_EQ(ServiceLocator::UserAccountManager->GameSessionToken(), GameState::GameAccount->SessionToken);
    }

    static constexpr char Address[] = "lily@pond.example";

    /// Red on the left, blue on the right, and twice as wide as high.
    static void PutPhotosOnTheDevice() {
        const std::filesystem::path folder = Paths::DataFolder() / "Pictures";
        std::filesystem::create_directories(folder / "Trips");
        const Color pixels[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        GameFile::WriteAllBytes(folder / "Trips/me.png",
                                Texture::FromPixels(6, 1, pixels).Resized(600, 300).EncodePng());
        GameFile::WriteAllBytes(folder / "broken.png", "not a picture");
        GameFile::WriteAllBytes(folder / "notes.txt", "nor this");
        StandIn<DesktopFilePicker>().Folder = folder;
    }

    static void PickThePhotoInTheProfileEditor() {
        PutPhotosOnTheDevice();
        TapInSettings("editProfileButton");
        TapUploadCell();
        TapOn("FilePickerForm/Trips");
        TapOn("FilePickerForm/me.png");
    }

    /// Picks the photo and uploads it as it is, and answers whether it went up.
    static bool UploadThePhotoInTheProfileEditor() {
        PickThePhotoInTheProfileEditor();
        WaitFor("ImageCropperForm/preview");
        RunFor(0.5s);
        TapOn("ImageCropperForm/confirmButton");
        return RunUntil([] { return Me().CanUseUploadedProfilePicture() && !IsShowing("LoadingScreen"); });
    }
};

TEST_F(Account, ANameIsRefusedAndAnotherAccepted) {
    Start();
    TapInSettings("editProfileButton");
    for (const auto& [name, key] : {std::pair{" Al ", "screen_name_too_short"}, {"Admin", "screen_name_taken"}}) {
        Retype("inputText", name);
        TapOn("submitButton");
        ExpectMessage("errorText", Loc::alize(key));
    }
    Retype("inputText", " Lily Pad ");
    const Ref<AvatarOptionCell> avatar = FindAll("AvatarOptionCell").at(3)->GetComponent<AvatarOptionCell>();
    const std::string avatarName = avatar->Option().Option;
    TapOn(*avatar);
    Backend().InjectFault("/Social", Fault::Refuse, 1);
    TapOn("submitButton");
    ExpectMessage("errorText", Loc::alize("screen_name_unknown_error"));
    TapOn("submitButton");
    WaitUntilGone("EditPlayerProfileDialog");
    EXPECT_THAT(VisibleText(WaitFor("SettingsDialog")), HasSubstr("Lily Pad"));

    Relaunch();
    EXPECT_EQ(Me().ScreenNameWithoutSuffix(), "Lily Pad");
    EXPECT_EQ(Me().CannedAvatarIcon(), avatarName);
}

// The name is the service's: a name changed on the phone is the one that the player's tablet, started before with the
// old one, shows at its next start, and that the phone keeps when it starts again after the tablet.
TEST_F(Account, ANameChangedOnThePhoneIsTheNameTheTabletShowsAtItsNextStart) {
    UseDevice("phone");
    Start();
    ShareAccountWith("tablet");
    const std::string before = Me().ScreenNameWithoutSuffix();
    UseDevice("tablet");
    Start();
    ASSERT_EQ(Me().ScreenNameWithoutSuffix(), before);

    UseDevice("phone");
    Start();
    TapInSettings("editProfileButton");
    Retype("inputText", "Lily Pad");
    TapOn("submitButton");
    WaitUntilGone("EditPlayerProfileDialog");
    UseDevice("tablet");
    Start();
    EXPECT_EQ(Me().ScreenNameWithoutSuffix(), "Lily Pad");
    UseDevice("phone");
    Start();
    EXPECT_EQ(Me().ScreenNameWithoutSuffix(), "Lily Pad");
}

// The editor of the name alone, which no screen opens, measures the name as it is typed, blanks and all, and sends it
// without them.
TEST_F(Account, TheNameOnlyEditorMeasuresTheNameAsTypedAndSendsItTrimmed) {
    Start();
    WrapErrors(EditScreenNameDialog::Display());
    Retype("EditScreenNameDialog/inputText", " " + std::string(29, 'a') + " ");
    TapOn("EditScreenNameDialog/submitButton");
    ExpectMessage("EditScreenNameDialog/errorText", Loc::alize("screen_name_too_long"));
    Retype("EditScreenNameDialog/inputText", " Lily Pad ");
    TapOn("EditScreenNameDialog/submitButton");
    WaitUntilGone("EditScreenNameDialog");
    EXPECT_EQ(Me().ScreenNameWithoutSuffix(), "Lily Pad");
}

TEST_F(Account, AnUploadedPictureIsSeenByAnotherPlayerAsItWasCropped) {
    Start();
    const int64_t owner = Me().PlayerId;
    PickThePhotoInTheProfileEditor();
    WaitFor("ImageCropperForm/preview");
    RunFor(0.5s); // as a finger waits for the form to stand before it drags the picture
    const Rect preview = WaitFor("ImageCropperForm/preview").WorldRect();
    Drag({preview.Center(), preview.Center() - Vector2{preview.Size.X * 0.7f, 0}});
    TapOn("ImageCropperForm/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Me().CanUseUploadedProfilePicture() && !IsShowing("LoadingScreen"); }));
    EXPECT_TRUE(Logged("Picked: "));
    TapOn(*FindAll("AvatarOptionCell").at(1));
    TapOn("submitButton");
    WaitUntilGone("EditPlayerProfileDialog");

    SwitchTo("friend");
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    EXPECT_TRUE(Await(profiles->LoadPlayerProfiles({owner})).at(owner)->IsUsingUploadedProfilePicture());
    const Texture seen = Await(profiles->LoadProfileImage(Await(profiles->GetCustomProfilePictureUrl(owner)).value()));
    ASSERT_EQ(seen.Width(), 256);
    ASSERT_EQ(seen.Height(), 256);
    EXPECT_GT(seen.Pixels().at(64).B, 0.8f);
}

// The profile panel lists the connected account's picture first, and shows it when it is chosen again after another.
TEST_F(Account, TheProfilePanelShowsTheConnectedPictureWhenItIsChosen) {
    Start();
    ASSERT_TRUE(UploadThePhotoInTheProfileEditor());
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    const std::string address = Await(profiles->GetCustomProfilePictureUrl(Me().PlayerId)).value();
    ASSERT_TRUE(Await(ServiceLocator::Social->UpdateScreenName("Lily", "Avatar:Fox")).Successful);
    ASSERT_TRUE(Await(ServiceLocator::Social->UpdatePrivateProfile("Lily", address)).Successful);
    ASSERT_EQ(Me().CustomAvatarUrl, address);
    ASSERT_TRUE(Me().IsUsingCannedAvatar());
    PressBack();
    WaitUntilGone("EditPlayerProfileDialog");
    PressBack();
    WaitUntilGone("SettingsDialog");

    ServiceLocator::UI->ActiveScene->ShowScreen(
        MainScene::CreateAccountViewId,
        CreateAccountScreenView::Args{.Container = AccountContainer::CreateProfile, .CanExit = true});
    WaitFor("createProfileContainer");
    TapOn("editAvatarButton");
    const auto shown = [] {
        const Ref<GameObject> picture = Find("avatarProfile/Avatar_Custom");
        return picture && picture->GetComponent<Image>()->GetTexture();
    };
    TapOn(*FindAll("AvatarOptionCell").at(1));
    RunFor(1s);
    EXPECT_FALSE(shown());
    TapOn(*FindAll("AvatarOptionCell").at(0));
    EXPECT_TRUE(RunUntil(shown));
}

TEST_F(Account, APictureThatCannotBeUsedIsReportedButACancelledPickIsNot) {
    Start();
    PutPhotosOnTheDevice();
    StandIn<DesktopFilePicker>().Permission = FilePermission::ShouldAsk;
    WrapErrors(EditPlayerProfileDialog::Display());
    TapUploadCell();
    TapOn("AlertDialog/okButton");
    WaitFor("broken.png");
    EXPECT_FALSE(IsShowing("notes.txt"));
    TapOn("FilePickerForm/closeButton");
    EXPECT_FALSE(IsShowing("AlertDialog"));

    TapUploadCell();
    TapOn("broken.png");
    ExpectMessage("AlertDialog/bodyText", Loc::alize("alert_profile_picture_failed"));
    EXPECT_TRUE(TookError("LoadImage failed"));
    EXPECT_TRUE(Logged("Picked: "));

    const Task<bool> noise = ProfilePictureUploadWidget::ProcessAndUploadEditor();
    TapOn("ImageCropperForm/closeButton");
    EXPECT_FALSE(Await(noise));
    EXPECT_TRUE(TookError("Crop failed"));
}

class AccountLanguageJourney : public InEachLanguage<Account> {};

TEST_P(AccountLanguageJourney, AnEmailAndAMailedLinkBringTheProgressToASecondDevice) {
    Start();
    SkipFirstTimeMatches();
    const int64_t id = Record().id();
    Run(SetFlagCommand::Create({.FlagName = "treasured", .FlagValue = 7}));
    TapInSettings("createAccountButton");
    TapOn("createWithEmailButton");
    Retype("createEmailInputField", "lily@");
    TapOn("createEmailSubmitButton");
    ExpectMessage("createEmailErrorText", Loc::alize("create_account_email_invalid"));
    Retype("createEmailInputField", " lily@pond.example ");
    TapOn("createEmailSubmitButton");
    TapOn("submitButton");
    WaitUntilGone("CreateAccountScreenView");
    WrapErrors(SettingsDialog::Display());
    EXPECT_THAT(VisibleText(WaitFor("existingAccountRow")), HasSubstr("lily@pond.example"));

    SwitchTo("tablet");
    ASSERT_NE(Record().id(), id);
    TapInSettings("alreadySignedUpButton");
    Retype("signInEmailInputField", " lily@pond.example");
    Look("account-welcome-back");
    TapOn("forgotPasswordButton");
    EXPECT_EQ(WaitFor("forgotPasswordEmailInputField").GetComponent<TextInput>()->Text(), "lily@pond.example")
        << "the address typed to sign in";
    RunFor(0.5s);
    Look("account-need-a-password");
    TapOn("forgotPasswordSubmitButton");
    WaitFor("emailSentOkButton");
    RunFor(0.5s);
    Look("account-mail-sent");
    TapOn("emailSentOkButton");
    EXPECT_TRUE(TookError("Sending forget email"));
    DeepLinks::Current().Open(MailedLink());
    Retype("changePasswordNewInputField", "ribbit42 ");
    Retype("changePasswordConfirmInputField", "ribbit42");
    TapOn("changePasswordSubmitButton");
    TapOn("AlertDialog/okButton");
    WaitForRestart();
    EXPECT_TRUE(TookError("Starting a password reset"));
    EXPECT_EQ(Record().id(), id);
    EXPECT_EQ(Player().GetFlag("treasured"), 7);

    SwitchTo("laptop");
    TapInSettings("alreadySignedUpButton");
    Retype("signInEmailInputField", "lily@pond.example");
    Retype("signInPasswordInputField", "croak");
    TapOn("signInSubmitButton");
    ExpectMessage("signInErrorText", Loc::alize("login_unknown_error"));
    Retype("signInPasswordInputField", "ribbit42");
    TapOn("signInSubmitButton");
    WaitForRestart();
    EXPECT_EQ(Player().GetFlag("treasured"), 7);
}

// While the cropped photo goes up, the screen says so in the player's language.
TEST_P(AccountLanguageJourney, APhotoGoingUpSaysSoInTheLanguage) {
    Start();
    PickThePhotoInTheProfileEditor();
    TapOn("ImageCropperForm/confirmButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LoadingScreen/title"); }));
    EXPECT_EQ(Find("LoadingScreen/title")->GetComponent<TextLabel>()->Text(),
              Loc::alize("profile_picture_loading_title"));
    RunFor(0.4s); // as the overlay has faded in
    Look("account-photo-going-up");
    ASSERT_TRUE(RunUntil([] { return Me().CanUseUploadedProfilePicture() && !IsShowing("LoadingScreen"); }));
}

// A player whose avatar is their own photo finds it first among the profile panel's avatars, drawn and chosen.
TEST_P(AccountLanguageJourney, TheProfilePanelListsMyOwnPhotoFirstAndDrawsIt) {
    Start();
    ASSERT_TRUE(UploadThePhotoInTheProfileEditor());
    TapOn(*FindAll("AvatarOptionCell").at(1));
    TapOn("submitButton");
    WaitUntilGone("EditPlayerProfileDialog");
    PressBack();
    WaitUntilGone("SettingsDialog");
    ASSERT_TRUE(Me().IsUsingUploadedProfilePicture());
    ASSERT_TRUE(Me().CustomAvatarUrl.empty());

    ServiceLocator::UI->ActiveScene->ShowScreen(
        MainScene::CreateAccountViewId,
        CreateAccountScreenView::Args{.Container = AccountContainer::CreateProfile, .CanExit = true});
    WaitFor("createProfileContainer");
    const auto drawn = [](const GameObject& within) {
        return RunUntil([&within] {
            const Ref<GameObject> picture = Find("Avatar_Custom", within);
            return picture && picture->GetComponent<Image>()->GetTexture();
        });
    };
    EXPECT_TRUE(drawn(WaitFor("avatarProfile")));
    RunFor(0.5s);
    Look("account-own-photo-panel");
    TapOn("editAvatarButton");
    const GameObject& first = *FindAll("AvatarOptionCell").at(0);
    EXPECT_TRUE(drawn(first)) << "the photo, not an empty frame";
    EXPECT_TRUE(Find("selected", first));
    RunFor(0.5s);
    Look("account-own-photo-first");
}
INSTANTIATE_TEST_SUITE_P(Languages, AccountLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

// A password set on another device ends the account's other sessions. The phone, still open, renews its session as
// its next start would, with its own device's key, and plays on: the league, the chat and an event's game work again.
TEST_F(Account, ASessionThatAPasswordSetElsewhereEndedIsRenewedWhileTheGameRunsAndPlayGoesOn) {
    StartWithAnAddress();
    const std::string ended = GameState::GameAccount->SessionToken;
    SetAPasswordOnTheTablet();
    ExpectTheSessionRenewedOnce(ended);
    // The first upload after the renewal finds that its address ended with the old sign-in, asks for the addresses
    // again, and is stored.
    SaveASecondAgo();
    EXPECT_EQ(_sandbox.TakeErrors("Blobs?grant= after 3 attempts: 401"), 1);
    EXPECT_FALSE(TookError("Failed to post to signed url"));

    EXPECT_TRUE(ServiceLocator::Social->Chat()->IsConnected());
    EXPECT_TRUE(Await(ServiceLocator::Leagues->RefreshLeaderboard()));
    const EventInstancePtr event = ServiceLocator::HighScoreEventManager->HasActiveLeaderboard();
    ASSERT_TRUE(event);
    WrapErrors(ServiceLocator::HighScoreEventManager->PlayHighScoreEvent("events_tab", event->UniqueId, false));
    EXPECT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
    EXPECT_FALSE(IsShowing("panicPopup"));
    EXPECT_FALSE(IsShowing("sessionPanicPopup"));
}

// When the tablet then starts as the player, it takes the save over. The phone learns it as soon as its session is
// renewed, and says so once in the player's words, rather than play on into progress that the next save would lose.
TEST_F(Account, AfterTheOtherDeviceTookTheGameOverTheRenewedSessionSaysSoOnce) {
    StartWithAnAddress();
    const std::string ended = GameState::GameAccount->SessionToken;
    const auto tablet = std::make_shared<StorageManager>();
    ASSERT_TRUE(Await(tablet->Init(SetAPasswordOnTheTablet(), /*useStorageSession=*/true)));
    ExpectTheSessionRenewedOnce(ended);

    EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);
    EXPECT_THAT(VisibleText(WaitFor("sessionPanicPopup")),
                HasSubstr(Loc::alize("second_session_body", {{"gameName", GameConstants::AppDisplayName}})));
    EXPECT_FALSE(IsShowing("panicPopup"));
    // The phone hands its save over to the tablet, with an upload that finds its address ended with the old sign-in
    // and asks for the addresses again.
    EXPECT_LE(_sandbox.TakeErrors("Blobs?grant= after 3 attempts: 401"), 1);
    // The message comes within seconds, while the lobby may still be filling in: what waits on a command of the
    // stopped game then finds none.
    _sandbox.TakeErrors("There is no task to wait for");
}

// A renewal that the network stops sends nothing with the ended session until it is tried again, after a wait, and
// then play goes on.
TEST_F(Account, ARenewalThatTheNetworkStopsIsTriedAgainLaterAndNothingIsSentMeanwhile) {
    StartWithAnAddress();
    SetAPasswordOnTheTablet();
    InjectFault("Action=Login", backend::Fault::Fail);
    ServiceLocator::Leagues->DirtyLeaderboard();
    ASSERT_TRUE(RunUntil([this] { return Logged("trying again in 30 s"); }, 10s));
    EXPECT_TRUE(TookError("trying again in 30 s"));
    const int refreshes = Backend().RequestCount("LeagueAction=Refresh");
    RunFor(25s);
    EXPECT_EQ(Backend().RequestCount("LeagueAction=Refresh"), refreshes) << "held back while the renewal waits";

    ClearFaults();
    RunFor(10s);
    EXPECT_EQ(_sandbox.TakeErrors("renewing it"), 2);
    EXPECT_EQ(_sandbox.TakeErrors("attempting to recover"), 2);
    _sandbox.TakeErrors("Failed to deserialize current player json correctly");
    _sandbox.TakeErrors("Failed to load");
    // A save that came while the renewal waited could not ask whether the save is still the device's.
    _sandbox.TakeErrors("Session became invalid. Preventing save back");
    EXPECT_TRUE(Await(ServiceLocator::Leagues->RefreshLeaderboard()));
    EXPECT_TRUE(RunUntil([] { return ServiceLocator::Social->Chat()->IsConnected(); }, 20s));
}

// An account deleted on another device cannot be renewed: the phone says so once, as its next start would, and sends
// nothing more with the ended session, however long it stays open.
TEST_F(Account, AnAccountDeletedOnAnotherDeviceIsSaidOnceAndNothingMoreIsSent) {
    StartWithAnAddress();
    const ServiceSession tablet = SetAPasswordOnTheTablet();
    ASSERT_TRUE(Await(UserAccountManager::PostCommand(DeleteUserAccountCommand{.Session = tablet})).Successful);
    const int sent = Backend().RequestCount("/Social");
    RunFor(180s);
    WaitFor("AccountDeletedDialog");
    EXPECT_EQ(_sandbox.TakeErrors("renewing it"), 1);
    EXPECT_EQ(_sandbox.TakeErrors("cannot be renewed"), 1);
    EXPECT_TRUE(TookError("attempting to recover"));
    _sandbox.TakeErrors("Failed to deserialize current player json correctly");
    // The saves that follow cannot ask whether the save is still the device's, and so upload nothing.
    _sandbox.TakeErrors("Session became invalid. Preventing save back");
    EXPECT_LE(Backend().RequestCount("/Social") - sent, 3) << "only what met the end";
    EXPECT_FALSE(ServiceLocator::Social->Chat()->IsConnected());
}

TEST_F(Account, AResetMailIsPromisedForAnyAddressButOnlyIfTheRequestArrived) {
    Start();
    TapInSettings("alreadySignedUpButton");
    TapOn("forgotPasswordButton");
    Retype("forgotPasswordEmailInputField", "nobody@pond.example");
    Backend().InjectFault("ResetPassword", Fault::Fail);
    TapOn("forgotPasswordSubmitButton");
    ExpectMessage("forgotPasswordErrorText", Loc::alize("forget_password_unknown_error"));
    EXPECT_FALSE(IsShowing("emailSentOkButton"));

    Backend().ClearFaults();
    TapOn("forgotPasswordSubmitButton");
    WaitFor("emailSentOkButton");
    for (const char* line : {"Sending forget email", "Failed to load", "Reset password was not successful"}) {
        EXPECT_TRUE(TookError(line)) << line;
    }
}

// A reset link opens the panel of the new password over the game. One whose link has lapsed, or who no longer wants
// it, goes back to where they were.
TEST_F(Account, APasswordResetOverTheGameCanBeLeftByGoingBack) {
    Start();
    DeepLinks::Current().Open("glimmerhop://open?AppAction=ConfirmResetPassword&token=lapsed&hash=h");
    WaitFor("changePasswordContainer");
    EXPECT_TRUE(TookError("password reset"));
    Retype("changePasswordNewInputField", "ribbit42");
    Retype("changePasswordConfirmInputField", "ribbit42");
    TapOn("changePasswordSubmitButton");
    ExpectMessage("changePasswordErrorText", Loc::alize("password_set_unknown_failure"));

    TapOn("CreateAccountScreenView/backButton");
    WaitUntilGone("CreateAccountScreenView");
    WaitFor("newGameButton");
}

// One whom the link finds still to set up an account goes back to the start of that.
TEST_F(Account, APasswordResetDuringTheSetUpOfAnAccountLeadsBackToItsStart) {
    StartOnTheAccountScreen();
    DeepLinks::Current().Open("glimmerhop://open?AppAction=ConfirmResetPassword&token=lapsed&hash=h");
    WaitFor("changePasswordContainer");
    EXPECT_TRUE(TookError("password reset"));
    PressBack();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("createAccountContainer"));
    EXPECT_FALSE(IsShowing("changePasswordContainer"));
    EXPECT_FALSE(IsShowing("CreateAccountScreenView/backButton"));
}

TEST_F(Account, ANewPlayerCanGoBackThroughThePanelsButLeavesOnlyWithAProfile) {
    StartOnTheAccountScreen();
    TapOn("signUpButton");
    TapOn("signInInsteadButton");
    for (const char* panel : {"signUpContainer", "createAccountContainer", "createAccountContainer"}) {
        PressBack();
        RunFor(1s);
        EXPECT_TRUE(IsShowing(panel)) << panel;
    }
    EXPECT_FALSE(IsShowing("CreateAccountScreenView/backButton"));

    TapOn("guestButton");
    TypeInto("screenNameInputField", "Newt");
    TapOn("submitButton");
    WaitUntilGone("CreateAccountScreenView");
    EXPECT_EQ(Me().ScreenNameWithoutSuffix(), "Newt");
    EXPECT_TRUE(Record().has_setup_account());
}

// A player still to set up an account is sent to the account screen only by one of its two experiments, and one whose
// account already has an address goes straight to the profile, with no way back.
TEST_F(Account, APlayerStillToSetUpAnAccountLandsByTheExperimentsAndTheirAddress) {
    GivePlayer(R"({"hasSetupAccount": false})");
    Start();
    WaitFor("newGameButton");
    EXPECT_FALSE(IsShowing("CreateAccountScreenView"));
    ASSERT_TRUE(Await(ServiceLocator::UserAccountManager->AttachEmail(Address, "croak-croak")).Successful);
    Quit();

    SetVariant("localization", 1);
    GivePlayer(R"({"hasSetupAccount": false})");
    Start();
    WaitFor("createProfileContainer");
    EXPECT_FALSE(IsShowing("createAccountContainer"));
    EXPECT_FALSE(IsShowing("CreateAccountScreenView/backButton"));
}

TEST_F(Account, AnOutsideSignInLeadsToTheProfileWithNoWayBack) {
    SetVariant("apple_connect_on", 1);
    StartOnTheAccountScreen();
    TapOn("signUpButton");
    EXPECT_FALSE(IsShowing("connectFacebookButton"));
    TapOn("connectAppleButton");
    WaitFor("createProfileContainer");
    EXPECT_FALSE(IsShowing("CreateAccountScreenView/backButton"));
    EXPECT_TRUE(ServiceLocator::UserAccountManager->ActiveAccount()->HasActiveNonDeviceCredential());
}

TEST_F(Account, ConnectingToTheSocialNetworkRemovesTheOffer) {
    SetVariant("facebook_on", 1);
    Start();
    WrapErrors(SettingsDialog::Display());
    WaitFor("fbConnectButton");
    PressBack();
    const Task<bool> connected = FacebookConnectPromptDialog::Display();
    TapOn("FacebookConnectPromptDialog/okButton");
    EXPECT_TRUE(Await(connected));
    WrapErrors(SettingsDialog::Display());
    WaitFor("supportButton");
    EXPECT_FALSE(IsShowing("fbConnectButton"));
    EXPECT_TRUE(Logged("Got response"));
}

/// The social network's app, in which the player cancels every login.
struct CancellingNetwork final : FacebookSdk {
    Task<> Init(std::string, std::string) override { return CompletedTask(); }
    bool IsInitialized() const override { return true; }
    void ActivateApp() override {}
    Task<std::optional<AccessToken>> LogInWithReadPermissions(std::vector<std::string>) override {
        return CompletedTask(std::optional<AccessToken>());
    }
    Task<std::string> LogInLimited(std::vector<std::string>, std::string) override {
        return CompletedTask(std::string());
    }
    std::optional<Profile> CurrentProfile() const override { return std::nullopt; }
    Task<std::string> AppRequest(std::string) override { return CompletedTask(std::string()); }
};

// A login that the player cancels in the network's app tells nothing: the connect prompt closes unconnected, and the
// play-with-friends offer stays as it was.
TEST_F(Account, ALoginCancelledInTheNetworksAppTellsNothing) {
    SetVariant("facebook_on", 1);
    Start();
    FacebookSdk::Installed.Emplace<CancellingNetwork>();
    const ScopeGuard uninstall([] { FacebookSdk::Installed = nullptr; });
    const Task<bool> connected = FacebookConnectPromptDialog::Display();
    TapOn("FacebookConnectPromptDialog/okButton");
    EXPECT_FALSE(Await(connected));
    EXPECT_FALSE(IsShowing("AlertDialog"));

    const Task<bool> offer = FacebookConnectPlayWithFriendsDialog::Display();
    TapOn("FacebookConnectPlayWithFriendsDialog/connectButton");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("AlertDialog"));
    EXPECT_TRUE(IsShowing("FacebookConnectPlayWithFriendsDialog/connectButton"));
    EXPECT_FALSE(Player().Record().has_setup_account());
    PressBack();
    EXPECT_FALSE(Await(offer));
}

// A sign-in that the service refuses after the player let the network through is told over the offer, which stays to
// be tried again; the next one sets the account up, and the offer says so until the player closes it.
TEST_F(Account, PlayingWithFriendsTellsAFailedSignInAndStaysUntilOneSetsTheAccountUp) {
    SetVariant("facebook_on", 1);
    Start();
    const Task<bool> offer = FacebookConnectPlayWithFriendsDialog::Display();
    Backend().InjectFault("Action=FacebookConnect", Fault::Refuse, 1);
    TapOn("FacebookConnectPlayWithFriendsDialog/connectButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("facebook_login_failed_body")));
    EXPECT_TRUE(TookError("Failed to login using facebook"));
    TapOn("AlertDialog/okButton");
    EXPECT_FALSE(Player().Record().has_setup_account());

    TapOn("FacebookConnectPlayWithFriendsDialog/connectButton");
    EXPECT_TRUE(RunUntil([] { return VisibleText().find(Loc::alize("fbc_connected")) != std::string::npos; }));
    EXPECT_TRUE(Player().Record().has_setup_account());
    EXPECT_FALSE(IsShowing("FacebookConnectPlayWithFriendsDialog/connectButton"));
    PressBack();
    EXPECT_FALSE(Await(offer));
}

TEST_F(Account, AChangeOfLanguageKeepsTheProgressAndGivesAGermanDuel) {
    Start();
    SkipFirstTimeMatches();
    TapInSettings("languageButton");
    TapOn("LocaleDialog/en-US");
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    TapOn("LocaleDialog/fr");
    TapOn("ConfirmDialog/cancelButton");
    EXPECT_EQ(ServiceLocator::Preferences->Locale(), "en-US");
    TapOn("LocaleDialog/de");
    Run(SetFlagCommand::Create({.FlagName = "unsaved", .FlagValue = 1}));
    TapOn("ConfirmDialog/confirmButton");
    WaitForRestart();
    EXPECT_EQ(Player().GetFlag("unsaved"), 1);

    const std::string duel = StartBotDuel();
    EXPECT_EQ(DuelState(duel).locale(), "de");
    EXPECT_TRUE(FindGoodWord(duel));
    EXPECT_TRUE(PlayMyTurn(duel));
}

TEST_F(Account, ARefusedDeletionIsToldAndAnAcceptedOneEndsTheAccount) {
    Start();
    TapInSettings("deleteAccountButton");
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_FALSE(WaitFor("DeleteAccountDialog/deleteAccountButton").GetComponent<Button>()->Interactable());
    TypeInto("inputText", "Delete");
    Backend().InjectFault("DeleteAccount", Fault::Refuse, 1);
    TapOn("DeleteAccountDialog/deleteAccountButton");
    ExpectMessage("errorText", Loc::alize(LocalizationSheet::Embedded, "deleteaccountdialog_failed"));

    TapOn("DeleteAccountDialog/deleteAccountButton");
    WaitFor("AccountDeletedDialog");
    EXPECT_TRUE(TookError("Account delete successfully"));
    EXPECT_TRUE(Logged("Restarting game"));
}

// The identity files go with the account, beside the deleted player's save: that is the start over the player chose,
// not a key that the device lost, and the new player begins without a word of a loss.
TEST_F(Account, AStartOverAfterTheDeletionMakesANewPlayerWithoutTellingOfALoss) {
    Start();
    Relaunch();
    const std::int64_t deleted = Player().Id();
    ASSERT_TRUE(std::filesystem::exists(SaveFiles::PlayerFile(deleted)));
    TapInSettings("deleteAccountButton");
    TapOn("ConfirmDialog/confirmButton");
    TypeInto("inputText", "Delete");
    TapOn("DeleteAccountDialog/deleteAccountButton");
    TapOn("AccountDeletedDialog/startOverButton");
    WaitForRestart();
    EXPECT_FALSE(IsShowing("IdentityLostDialog"));
    EXPECT_NE(Player().Id(), deleted);
    EXPECT_TRUE(std::filesystem::exists(SaveFiles::PlayerFile(deleted)));
    EXPECT_FALSE(std::filesystem::exists(PersistentDataPathStorageDriver::StartOverFile()));
    EXPECT_FALSE(TookError("Both identity files were missing"));
    EXPECT_TRUE(TookError("Account delete successfully"));
}

TEST_F(Account, MutingRemembersTheVolumeAndTheSettingsOutlastACrash) {
    Start();
    ServiceLocator::Preferences->SetMusicVolume(0);
    ServiceLocator::Preferences->SetSoundVolume(0.4f);
    TapInSettings("soundOnIcon");
    EXPECT_EQ(ServiceLocator::Preferences->SoundVolume(), 0);
    TapOn("soundMutedIcon");
    TapOn("musicMutedIcon");
    TapOn("hapticsOnIcon");
    TapOn("SettingsDialog/closeButton");

    Kill();
    Start();
    EXPECT_FLOAT_EQ(ServiceLocator::Preferences->SoundVolume(), 0.4f);
    EXPECT_EQ(ServiceLocator::Preferences->MusicVolume(), 1);
    EXPECT_FALSE(ServiceLocator::Preferences->HapticsEnabled());
}

// A finger on the sound slider hears the new volume, but not with every step it takes.
TEST_F(Account, TheSoundSliderPreviewsUnderAFingerAtMostEveryThirdOfASecondAndTheHapticsSayGoodbye) {
    Start();
    WrapErrors(SettingsDialog::Display());
    GameObject& slider = WaitFor("SettingsDialog/soundFxSlider");
    RunFor(0.5s);
    std::vector<std::string> sounds;
    std::vector<HapticsExpression> felt;
    Audio::SoundPlayed.Subscribe(&slider, [&](const std::string& name, float) { sounds.push_back(name); });
    HapticFeedback::Played.Subscribe(&slider, [&](HapticsExpression expression) { felt.push_back(expression); });
    const auto clicks = [&] { return std::ranges::count(sounds, "ButtonClick"); };

    const Vector2 middle = slider.WorldPosition();
    Drag({middle, middle + Vector2{60, 0}}, /*release=*/false);
    EXPECT_EQ(clicks(), 1);
    RunFor(0.4s);
    Drag({middle + Vector2{60, 0}, middle + Vector2{120, 0}}, /*release=*/false);
    EXPECT_EQ(clicks(), 2);
    Drag({middle - Vector2{120, 0}});
    EXPECT_EQ(clicks(), 2) << "within a third of a second of the last";
    RunFor(0.4s);
    slider.GetComponent<Slider>()->SetValue(0.7f);
    RunFrames(2);
    EXPECT_EQ(clicks(), 2) << "no finger, no preview";
    EXPECT_FLOAT_EQ(ServiceLocator::Preferences->SoundVolume(), 0.7f);

    TapOn("SettingsDialog/hapticsOnIcon");
    EXPECT_THAT(felt, testing::Contains(HapticsExpression::NotificationFailure));
    EXPECT_FALSE(ServiceLocator::Preferences->HapticsEnabled());
    felt.clear();
    TapOn("SettingsDialog/hapticsOffIcon");
    EXPECT_THAT(felt, testing::Contains(HapticsExpression::NotificationSuccess));
    EXPECT_THAT(felt, testing::Not(testing::Contains(HapticsExpression::NotificationFailure)));
}

TEST_F(Account, TheTermsOfUseCanBeCopiedWhereNoBrowserOpensThem) {
    Start();
    TapInSettings("termsButton");
    EXPECT_THAT(VisibleText(WaitFor("HandOffDialog")), HasSubstr("https://quillfen.example/terms"));
    TapOn("HandOffDialog/copyButton");
    EXPECT_EQ(Clipboard::Text(), "https://quillfen.example/terms");
}

TEST_F(Account, TheSupportMailSpeaksThePlayersLanguageAndNamesTheCountryOfTheirDevice) {
    const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
        {"fr_FR",
         "Glimmer Hop\u00a0: demande d'aide (version\u00a0: ",
         {"------- Mes infos -------<br/>", "<br/>Pays\u00a0: FR<br/>", "<br/>Plateforme\u00a0: Android<br/>",
          "<br/>TAS: 0<br/>"}},
        {"de_AT",
         "Glimmer Hop: Anfrage an den Support (Version: ",
         {"------- Meine Angaben -------<br/>", "<br/>Land: AT<br/>", "<br/>Registriert: Nein<br/>"}},
        {"es_MX",
         "Glimmer Hop: solicitud de ayuda (versión: ",
         {"------- Mis datos -------<br/>", "<br/>País: MX<br/>", "<br/>Dispositivo: Fake Phone<br/>"}},
    };
    for (const auto& [locale, subject, lines] : cases) {
        SCOPED_TRACE(locale);
        FakeDevice::Install(locale);
        UseDevice(locale);
        Start();
        const MailDraft mail = Await(SupportEmail::PrepareMailMessage());
        EXPECT_THAT(mail.Subject, StartsWith(subject));
        for (const std::string& line : lines) {
            EXPECT_THAT(mail.Body, HasSubstr(line));
        }
        EXPECT_THAT(mail.Body, Not(HasSubstr("United States")));
        EXPECT_THAT(SupportEmail::FeedbackSubject(), Not(HasSubstr("Feedback")));
    }
}

TEST_F(Account, TheSupportMailDescribesThePlayerWithoutLettingTheirNameIntoItsMarkup) {
    Start();
    Await(ServiceLocator::Social->UpdateScreenName("<b>Tad & Co", {}));
    Record().set_session_seconds(3725);
    TapInSettings("supportButton");
    ASSERT_TRUE(RunUntil([] { return !StandIn<DesktopMailComposer>().Opened.empty(); }));
    const MailDraft mail = StandIn<DesktopMailComposer>().Opened.back();
    EXPECT_EQ(mail.To, std::vector<std::string>{"support@quillfen.example"});
    EXPECT_THAT(mail.Body, HasSubstr("<br/>Screen Name: &lt;b&gt;Tad &amp; Co#"));
    EXPECT_THAT(mail.Body, HasSubstr("<br/>TPT: 01:02:05<br/>"));
#ifdef __linux__
    EXPECT_THAT(mail.Body, HasSubstr("<br/>Platform: Linux<br/>")) << "a desktop is no phone";
#endif
    EXPECT_THAT(mail.Body, Not(HasSubstr("United States"))) << "the backend's place is not the player's";
    EXPECT_THAT(mail.Subject, HasSubstr("Build: 1.1.H)"));
    EXPECT_THAT(VisibleText(WaitFor("HandOffDialog")), HasSubstr("support@quillfen.example\n\n" + mail.Subject));
    TapOn("HandOffDialog/copyButton");
    EXPECT_THAT(Clipboard::Text(), HasSubstr("\nScreen Name: <b>Tad & Co#"));

    const auto subject = [] { return Await(SupportEmail::PrepareMailMessage()).Subject; };
    Record().mutable_install_date()->set_seconds(1);
    Record().mutable_player_history()->set_forced_interstitials_seen(100);
    EXPECT_THAT(subject(), HasSubstr("1.1.DH)"));
    Record().mutable_player_history()->set_forced_interstitials_seen(101);
    GameState::GeoIp->set_country_iso("BR");
    EXPECT_THAT(subject(), HasSubstr("1.1.AL)"));
    Record().set_lifetime_spend_subscription_cents(1);
    EXPECT_THAT(subject(), HasSubstr("1.1.PL)"));
    EXPECT_EQ(Await(SupportEmail::PrepareMailMessage("Hello")).Subject, "Hello");
}

// The game stays open past midnight, when the day's log takes another name than the one that the start knew.
TEST_F(Account, TheSupportMailSendsSupportToTheLogThatItUploads) {
    Start();
    const DateTime started = DateTime::UtcNow();
    Jump(Seconds((TimeUtils::GetStartOfDay(started).AddDays(1) - started).TotalSeconds() + 60));
    LogSpooler::Log(LogLevel::Error, "what support is to read");

    TapInSettings("supportButton");
    ASSERT_TRUE(RunUntil([] { return !StandIn<DesktopMailComposer>().Opened.empty(); }));
    const std::string body = StandIn<DesktopMailComposer>().Opened.back().Body;
    std::smatch named;
    ASSERT_TRUE(
        std::regex_search(body, named, std::regex(fmt::format("Logs: 98/{}/Logs-([^<]+)\\.txt", Player().Id()))));
    RunFor(1s);

    const SingleSignedUrlResult read =
        Await(ServiceLocator::StorageManager->GetSignedUrl("LogFile", SignedUrlAction::Get, named[1]));
    ASSERT_TRUE(read.StorageUrl);
    const HttpResponse log = Await(ServiceLocator::Requests->Get(
        read.StorageUrl->FullUrl, {.Headers = read.StorageUrl->MetaData, .CacheBust = false, .Retry = false}));
    EXPECT_EQ(log.StatusCode, 200) << named[1];
    EXPECT_THAT(log.Bytes, HasSubstr("what support is to read"));
}

} // namespace
} // namespace glimmer::test
