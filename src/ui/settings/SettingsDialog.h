/*
 * Declares the settings dialog, in which named layout elements are wired to handlers by Tap
 * members. Music and sound share one VolumeChannel shape: a tap on an icon goes to the channel,
 * which works on its slider, while haptics, profile, account and shop rows go to methods of the
 * dialog. The icons are bound twice, once as an Element for showing and once as a Tap for
 * clicking, so renaming one in the layout means changing both strings here.
 */
#pragma once

#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

#include <limits>

namespace glimmer {

// A forward declaration is enough to hold an Element of the widget; code that calls into the
// widget needs its full header.
class PlayerProfileWidget;
// Declared without an underlying type, a scoped enum is an int, so the full definition must not
// name another type.
enum class AccountContainer;

/// The player's control panel: sound, haptics, language, profile, account, support and the legal pages. A change takes
/// effect at once, and is written to the device when the dialog closes.
class SettingsDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr double SoundClipRepeatTime = 0.3;

    /// Answers true when it closes.
    static Task<bool> Display();

    SettingsDialog();
    void Close() override;

    // For layouts with on-off toggles in place of the sliders. Each is named for the icon that was tapped.
    void OnMusicOffClicked();
    // No Tap below binds this or its three neighbours; the icon taps in this header call the
    // channels directly.
    void OnMusicOnClicked();
    void OnSFXOffClicked();
    void OnSFXOnClicked();

private:
    /// The controls of the music, or of the sound effects.
    struct VolumeChannel {
        // The members are filled by position in the initializers of _music and _sound, so Volume,
        // OnIcon and MutedIcon must keep their order: "musicSlider" lands in Volume because Volume
        // comes first.
        void Load(float volume);
        void ShowIcons(bool on) const;
        void Mute();
        // Touches nothing but the slider, which is why it can be const: icons and the stored
        // setting are not changed here.
        void Unmute() const { Volume->SetValue(RestoreVolume); }

        Element<Slider> Volume;
        Element<> OnIcon;
        Element<> MutedIcon;
        // The value that Unmute puts back. It starts at 1, so an Unmute before anything else was
        // stored sets the slider to 1.
        float RestoreVolume = 1;
    };

    void Show() override;
    void Update() override;

    void UpdateGenericAccountButtonState();
    void UpdateFBConnectButtonVisibility();
    void UpdatePrivacySettingsButtonVisibility();
    void UpdateProfileData();
    void LoadProfilePic();
    void LoadFromSettings();
    void ShowHapticsIcons(bool on);
    void ShowAccountScreen(AccountContainer container);

    void OnMusicSliderVolumeChanged(float volume);
    void OnSoundSliderVolumeChanged(float volume);
    void OnHapticsOffClicked();
    void OnHapticsOnClicked();
    Task<> OnEditProfileClicked();
    void OnProfileClicked();
    Task<> OnDeleteAccountClicked();
    void OnPromotionCodeClicked();
    Task<> OnFacebookConnectClicked();
    void OnPrivacySettingsClicked();
    void OnCreateAccountClicked();
    void OnAlreadySignedUp();
    void OnDeveloperSettingsClicked();
    void OnSubscriptionInformationClicked();
    Task<bool> BeginRestorePurchases();

    VolumeChannel _music{{this, "musicSlider"}, {this, "musicOnIcon"}, {this, "musicMutedIcon"}};
    VolumeChannel _sound{{this, "soundFxSlider"}, {this, "soundOnIcon"}, {this, "soundMutedIcon"}};
    Element<> HapticsOnIcon{this, "hapticsOnIcon"};
    Element<> HapticsOffIcon{this, "hapticsOffIcon"};
    // Has no element name here, unlike its neighbours, so it is not tied to the layout by this
    // declaration.
    Element<PlayerProfileWidget> MyProfile;
    Element<TextLabel> ScreenName{this, "screenName"};
    Element<TextLabel> ScoreText{this, "scoreText"};
    Element<TextLabel> PlayerIdLabel{this, "playerIdLabel"};
    Element<TextLabel> AppVersionLabel{this, "appVersionLabel"};
    // An element marked Optional may be absent from a layout, so code must check for it before
    // use; the account rows below follow the same rule.
    Element<> PlayerIconHolder{this, "playerIconHolder", Presence::Optional};
    Element<> CreateAccountButton{this, "createAccountRow", Presence::Optional};
    Element<> ExistingAccountRow{this, "existingAccountRow", Presence::Optional};
    Element<TextLabel> ExistingAccountText{this, "existingAccountText", Presence::Optional};
    Element<> FBConnectButton{this, "fbConnectButton"};
    Element<> LanguageButton{this, "languageRow"};
    Element<TextLabel> LanguageButtonLabel{this, "languageButtonLabel"};
    Element<> PrivacySettingsButton{this, "privacySettingsButton"};
    Element<> PromoCodesButton{this, "promoCodesButton"};
    Element<> RestorePurchasesOption{this, "restorePurchasesOption"};
    Element<> SubscriptionInformation{this, "subscriptionInformation"};
    Element<> DeveloperSettingsButton{this, "developerSettingsButton"};
    // Two handles on one element: this one treats it as a plain object, the next one as a text
    // label.
    Element<> ChatDebugSection{this, "chatDebugLabel"};
    Element<TextLabel> ChatDebugLabel{this, "chatDebugLabel"};

    // The lambda captures the dialog and reaches _music when the tap comes, so the tap must not
    // outlive the dialog.
    Tap _muteMusic{this, "musicOnIcon", [this] { _music.Mute(); }};
    Tap _unmuteMusic{this, "musicMutedIcon", [this] { _music.Unmute(); }};
    Tap _muteSound{this, "soundOnIcon", [this] { _sound.Mute(); }};
    Tap _unmuteSound{this, "soundMutedIcon", [this] { _sound.Unmute(); }};
    Tap _hapticsOn{this, "hapticsOnIcon", &SettingsDialog::OnHapticsOnClicked};
    Tap _hapticsOff{this, "hapticsOffIcon", &SettingsDialog::OnHapticsOffClicked};
    Tap _editProfile{this, "editProfileButton", &SettingsDialog::OnEditProfileClicked};
    Tap _profile{this, "profileButton", &SettingsDialog::OnProfileClicked};
    Tap _deleteAccount{this, "deleteAccountButton", &SettingsDialog::OnDeleteAccountClicked};
    Tap _promoCodes{this, "promoCodesButton", &SettingsDialog::OnPromotionCodeClicked};
    Tap _fbConnect{this, "fbConnectButton", &SettingsDialog::OnFacebookConnectClicked};
    Tap _privacySettings{this, "privacySettingsButton", &SettingsDialog::OnPrivacySettingsClicked};
    Tap _createAccount{this, "createAccountButton", &SettingsDialog::OnCreateAccountClicked, Presence::Optional};
    Tap _alreadySignedUpButton{this, "alreadySignedUpButton", &SettingsDialog::OnAlreadySignedUp, Presence::Optional};
    Tap _developer{this, "developerSettingsButton", &SettingsDialog::OnDeveloperSettingsClicked};
    Tap _subscription{this, "subscriptionInformation", &SettingsDialog::OnSubscriptionInformationClicked};
    Tap _restore{this, "restorePurchasesOption", &SettingsDialog::BeginRestorePurchases};
    // This tap and the three after it name no element or handler here, unlike those above, so
    // their binding has to be given elsewhere, such as in the constructor.
    Tap _language;
    Tap _support;
    Tap _terms;
    Tap _privacyPolicy;

    // Float's lowest value, about -3.4e38, held in a double: any clock time minus it is huge yet
    // finite, so a first comparison with an interval such as 0.3 finds it long past.
    double _lastClipTime = std::numeric_limits<float>::lowest();
    Ref<GameObject> _loadedProfilePic;
    bool _isConnecting = false;
};

} // namespace glimmer
