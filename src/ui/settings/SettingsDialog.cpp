/*
 * Fills the settings dialog from the player's data and the device preferences, and stores what the
 * player changes. Show sets the labels, icons and buttons, loads the volumes and only then listens
 * to the sliders. From there the handlers change a preference and its icons together, while Update
 * keeps the chat diagnostics current. The profile data and the Facebook button have update methods
 * of their own, so they can be refreshed after an awaited flow if the dialog is still open. Close
 * saves the preferences, and the handlers that leave for another screen call it themselves.
 */
#include "ui/settings/SettingsDialog.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/ApplicationVersion.h"
#include "common/LocaleUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Scene.h"
#include "monetization/consent/ComplianceManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/FacebookBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "services/trace/Trace.h"
#include "ui/MainScene.h"
#include "ui/account/AccountFlows.h"
#include "ui/account/CreateAccountScreenView.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/developer/DeveloperSettingsDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/settings/DeleteAccountDialog.h"
#include "ui/settings/LocaleDialog.h"
#include "ui/settings/SupportEmail.h"
#include "ui/shop/PromotionCodeEntryDialog.h"
#include "ui/subscriptions/SubscriptionInformationDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SettingsDialog"};

// Needs the preferences service to exist already: it is dereferenced without a test.
PlayerPreferencesManager& DevicePreferences() {
    return *ServiceLocator::Preferences;
}

const PlayerProfilePtr& Me() {
    return ServiceLocator::Social->Profiles()->Me();
}

// The page is joined to the configured site with a slash, so "terms" opens the site's address
// followed by "/terms".
void OpenWebsite(std::string_view page) {
    UrlOpener::Open(fmt::format("{}/{}", DeploymentSettings::Current().CompanyWebsiteUrl, page));
}

void TraceOnce(std::string message) {
    Trace::Log(std::move(message), /*dedupe=*/true);
}

/// Empty while there is nothing to report, and in a release build.
std::string ChatDiagnostics() {
    if (GameConstants::IsReleaseBuild()) {
        return {};
    }
    const Ref<ChatManager> chat = ServiceLocator::Social->Chat();
    // The reading is dereferenced below, so a chat that has not measured its latency yet counts as
    // nothing to report.
    if (!chat || !chat->LastLatencyReading()) {
        return {};
    }
    return fmt::format("{}: {} players online. {}ms latency.", chat->SocketStatus(),
                       FormatGrouped(chat->LastCCUCount()),
                       Culture::Current().Number(chat->LastLatencyReading()->TotalMilliseconds()));
}

} // namespace

GLIMMER_SCRIPT(SettingsDialog);

// Shows a stored volume. At 0.4 the "on" icon appears and RestoreVolume becomes 0.4; at 0 the
// muted icon appears and RestoreVolume keeps what it had, so it does not pick up a silent level
// here.
void SettingsDialog::VolumeChannel::Load(float volume) {
    Volume->SetValue(volume);
    ShowIcons(volume > 0);
    if (volume > 0) {
        RestoreVolume = volume;
    }
}

void SettingsDialog::VolumeChannel::ShowIcons(bool on) const {
    OnIcon->SetActive(on);
    MutedIcon->SetActive(!on);
}

void SettingsDialog::VolumeChannel::Mute() {
    RestoreVolume = Volume->Value();
    Volume->SetValue(0);
}

SettingsDialog::SettingsDialog()
    : MyProfile(this, "myProfile"),
      _language(this, "languageButton", [] { return LocaleDialog::Display(); }),
      _support(this, "supportButton", [] { return SupportEmail::Prompt(); }),
      _terms(this, "termsButton", [] { OpenWebsite("terms"); }),
      _privacyPolicy(this, "privacyPolicyButton", [] { OpenWebsite("privacy"); }) {}

Task<bool> SettingsDialog::Display() {
    return Open({"UI/Dialogs/SettingsDialog"}, {}, true);
}

void SettingsDialog::Show() {
    TraceOnce("Opened Settings Dialog");
    PlayerIdLabel->SetText(std::to_string(GameState::Player->Record().id()));
    AppVersionLabel->SetText(ToVersionString(Environment::Current->AppVersion.value()));
    RestorePurchasesOption->SetActive(false);
    SubscriptionInformation->SetActive(false);
    UpdateGenericAccountButtonState();
    UpdateFBConnectButtonVisibility();
    UpdatePrivacySettingsButtonVisibility();
    MyProfile->SetupAsMe();
    UpdateProfileData();
    // Comes after the other sections have been filled, and ends by connecting the sliders to their
    // handlers.
    LoadFromSettings();
    DeveloperSettingsButton->SetActive(!GameConstants::IsReleaseBuild());
    PromoCodesButton->SetActive(Feature::IsUnlocked(KnownETs::FeaturePromoCodes));
    LanguageButton->SetActive(Feature::IsUnlocked(KnownETs::FeatureLocalization));
    LanguageButtonLabel->SetText(LocaleUtils::GetLocaleNameInNativeLanguage(DevicePreferences().Locale()));
}

void SettingsDialog::Update() {
    // Asked anew on each update because the chat's readings change while the dialog is open. An
    // empty text hides the whole section.
    const std::string diagnostics = ChatDiagnostics();
    ChatDebugSection->SetActive(!diagnostics.empty());
    ChatDebugLabel->SetText(diagnostics);
}

void SettingsDialog::Close() {
    // The handlers in this file set preferences without calling Save, so a way out that skips this
    // method would skip the saving too.
    DevicePreferences().Save();
    Dialog::Close();
}

void SettingsDialog::UpdateGenericAccountButtonState() {
    if (!CreateAccountButton || !ExistingAccountRow || !ExistingAccountText) {
        Log.Error("account state button unset, hiding");
        return;
    }
    // Variant 0 hides both the button and the row. With any other variant exactly one of them
    // shows: the button while the account has no active credential beyond the device's, the row
    // once it has one.
    const bool isOffered = GameState::Player->GetExperimentVariant(ExperimentNames::CreateAccountInSettings) != 0;
    const UserAccount& account = *ServiceLocator::UserAccountManager->ActiveAccount();
    const bool isSignedIn = account.HasActiveNonDeviceCredential();
    CreateAccountButton->SetActive(isOffered && !isSignedIn);
    ExistingAccountRow->SetActive(isOffered && isSignedIn);
    ExistingAccountText->SetText(account.GetActiveAccountDescriptionText());
}

void SettingsDialog::UpdateFBConnectButtonVisibility() {
    const SocialManager& social = *ServiceLocator::Social;
    // All three conditions must hold: online, not connected yet, and the feature unlocked. Running
    // this again after a successful connection is what takes the button away.
    FBConnectButton->SetActive(!social.IsOffline() && !social.SocialNetworks()->Facebook()->IsConnected() &&
                               Feature::IsUnlocked(KnownETs::FeatureFacebookSettingsButton));
}

void SettingsDialog::UpdatePrivacySettingsButtonVisibility() {
    PrivacySettingsButton->SetActive(ComplianceManager::ShouldShowPrivacySettingsButton());
}

void SettingsDialog::UpdateProfileData() {
    const bool withSuffix = Setting<bool>("includeNameSuffix");
    // The colour override counts only while the suffix itself is shown. Otherwise no colour is
    // passed, even if "suffixColor" is set.
    const bool isTinted = withSuffix && Setting<bool>("overrideSuffixColor");
    ScreenName->SetText(PlayerProfile::GetDisplayName(
        Me(), withSuffix, isTinted ? std::optional(Setting<Color>("suffixColor")) : std::nullopt));
    ScoreText->SetText(FormatGrouped(GameState::Player->PlayerLevel()));
    // The holder may be absent from a layout; the name and level are still filled in then.
    if (PlayerIconHolder) {
        LoadProfilePic();
    }
}

void SettingsDialog::LoadProfilePic() {
    if (_loadedProfilePic) {
        // Profile data is refreshed more than once while the dialog is open. Removing the earlier
        // picture at once, before its successor is created, keeps them from piling up in the
        // holder.
        _loadedProfilePic->DestroyImmediate();
    }
    _loadedProfilePic = GameObject::Create("picture", PlayerIconHolder);
    _loadedProfilePic->StretchOverParent();
    // Not awaited, so the picture may arrive after this method has returned.
    WrapErrors(UIUtils::LoadPlayerProfileIcon(Me(), _loadedProfilePic));
}

void SettingsDialog::LoadFromSettings() {
    _music.Load(DevicePreferences().MusicVolume());
    _sound.Load(DevicePreferences().SoundVolume());
    ShowHapticsIcons(DevicePreferences().HapticsEnabled());
    // Subscribed after both loads, so setting the sliders to their stored values does not run the
    // handlers and write those values back.
    _music.Volume->ValueChanged.Subscribe(this, &SettingsDialog::OnMusicSliderVolumeChanged);
    _sound.Volume->ValueChanged.Subscribe(this, &SettingsDialog::OnSoundSliderVolumeChanged);
}

void SettingsDialog::OnMusicSliderVolumeChanged(float volume) {
    // Any volume above 0 counts as on; only a slider at the very bottom shows the muted icon.
    _music.ShowIcons(volume > 0);
    DevicePreferences().SetMusicVolume(volume);
}

void SettingsDialog::OnSoundSliderVolumeChanged(float volume) {
    _sound.ShowIcons(volume > 0);
    DevicePreferences().SetSoundVolume(volume);
    // Lets the player hear the level while dragging. A drag reports many values in a row, so a
    // clip plays only when more than SoundClipRepeatTime has passed since the last one, and a
    // change made with no pointer down stays silent.
    if (Input::IsPointerDown() && Clock::Realtime() - _lastClipTime > SoundClipRepeatTime) {
        _lastClipTime = Clock::Realtime();
        ServiceLocator::Sound->PlayClip("ButtonClick");
    }
}

// Named for the state the player taps on, not the one that follows: this turns the music on. It
// goes through the slider's handler so that the icons and the preference change together.
void SettingsDialog::OnMusicOffClicked() {
    TraceOnce("Toggled Music On");
    OnMusicSliderVolumeChanged(1);
}

void SettingsDialog::OnMusicOnClicked() {
    TraceOnce("Toggled Music Off");
    OnMusicSliderVolumeChanged(0);
}

// As with the music, the name gives the state before the tap. It does not go through the slider's
// handler, so no sample clip is played from here.
void SettingsDialog::OnSFXOffClicked() {
    TraceOnce("Toggled SFX On");
    DevicePreferences().SetSoundVolume(1);
    _sound.ShowIcons(true);
}

void SettingsDialog::OnSFXOnClicked() {
    TraceOnce("Toggled SFX Off");
    _sound.ShowIcons(false);
    DevicePreferences().SetSoundVolume(0);
}

void SettingsDialog::ShowHapticsIcons(bool on) {
    HapticsOnIcon->SetActive(on);
    HapticsOffIcon->SetActive(!on);
}

void SettingsDialog::OnHapticsOffClicked() {
    TraceOnce("Toggled Haptics On");
    DevicePreferences().SetHapticsEnabled(true);
    // Played after the preference is switched on, so the pulse that confirms the change falls
    // while haptics are enabled.
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationSuccess);
    ShowHapticsIcons(true);
}

void SettingsDialog::OnHapticsOnClicked() {
    TraceOnce("Toggled Haptics Off");
    // The mirror of switching on: the last pulse has to come before the preference is cleared, or
    // it would be asked for with haptics already disabled.
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationFailure);
    ShowHapticsIcons(false);
    DevicePreferences().SetHapticsEnabled(false);
}

Task<> SettingsDialog::OnEditProfileClicked() {
    co_await EditPlayerProfileDialog::Display();
    // The player may have closed the settings while the edit dialog was open; the labels are
    // refreshed only if they are still showing.
    if (!IsClosed()) {
        UpdateProfileData();
    }
}

void SettingsDialog::OnProfileClicked() {
    WrapErrors(PlayerDetailsDialog::Display(Me()));
    Close();
}

Task<> SettingsDialog::OnDeleteAccountClicked() {
    // The first of two steps. Agreeing here deletes nothing, it only opens the dialog where the
    // word must be typed, and the settings stay open behind it.
    if (co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, Loc::alize("confirm_delete_account_header"),
                                             Loc::alize("confirm_delete_account_body"),
                                             Loc::alize("confirm_delete_account_confirm"),
                                             Loc::alize("confirm_delete_account_cancel"))) {
        DeleteAccountDialog::Display();
    }
}

void SettingsDialog::OnPromotionCodeClicked() {
    Close();
    WrapErrors(PromotionCodeEntryDialog::Display());
}

Task<> SettingsDialog::OnFacebookConnectClicked() {
    if (_isConnecting) {
        co_return;
    }
    // Held until the coroutine ends, whichever way it leaves, so a second tap during the
    // connection returns at once and a later one can try again.
    const ScopeGuard connecting = HoldFlag(_isConnecting);
    // IsClosed is tested after the wait, since the dialog can close during it. A failed or
    // abandoned connection leaves the display as it was.
    if (co_await AccountFlows::ConnectFacebook() && !IsClosed()) {
        UpdateFBConnectButtonVisibility();
        UpdateProfileData();
    }
}

void SettingsDialog::OnPrivacySettingsClicked() {
    WrapErrors(ServiceLocator::Compliance->OnPrivacySettingsClicked());
    UpdatePrivacySettingsButtonVisibility();
    Close();
}

void SettingsDialog::OnCreateAccountClicked() {
    ShowAccountScreen(AccountContainer::SignUp);
}

void SettingsDialog::OnAlreadySignedUp() {
    ShowAccountScreen(AccountContainer::Login);
}

void SettingsDialog::ShowAccountScreen(AccountContainer container) {
    Close();
    // Only the main scene has the account screen. In another scene the cast gives null and the tap
    // just closes the settings.
    if (auto* const scene = dynamic_cast<MainScene*>(ServiceLocator::UI->ActiveScene.Get())) {
        scene->ShowScreen(MainScene::CreateAccountViewId,
                          CreateAccountScreenView::Args{.Container = container, .CanExit = true}, {.Immediate = true});
    }
}

void SettingsDialog::OnDeveloperSettingsClicked() {
    Close();
    WrapErrors(DeveloperSettingsDialog::Display());
}

void SettingsDialog::OnSubscriptionInformationClicked() {
    Trace::Log("Opened Subscription Info");
    Close();
    SubscriptionInformationDialog::Display();
}

Task<bool> SettingsDialog::BeginRestorePurchases() {
    Trace::Log("Restored Purchases");
    const LoadingOverlay overlay(Loc::alize("restore_purchases_loading_title"));
    // Waits until the overlay is up before the purchases are asked for.
    co_await overlay.Shown();
    // Without a purchase manager the right side is not evaluated and the answer is false.
    const bool restored = ServiceLocator::IapManager && co_await ServiceLocator::IapManager->RecoverPurchases();
    // Restarts whether or not anything was restored; the result only goes to the caller.
    GameRoot::Current->Restart();
    co_return restored;
}

} // namespace glimmer
