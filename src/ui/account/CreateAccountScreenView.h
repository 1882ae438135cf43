/*
 * Declares the account screen, which holds seven panels in one view and moves the player between
 * them. Tap members bind the buttons by name when the screen is built: simple switches run inline,
 * the rest go to a handler, and handlers that return a Task carry on after the tap has been dealt
 * with. The active panel and the stack of panels left behind are shared by all the forms. The
 * arguments choose where the screen starts and whether going back may leave it.
 */
#pragma once

#include "engine/ui/TextInput.h"
#include "ui/account/AvatarPicker.h"
#include "ui/account/FieldError.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/Dropdown.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// The panels of the account screen, in the order of its layout's `containers`.
enum class AccountContainer { Account, SignUp, CreateProfile, CreateEmail, Login, ForgotPassword, ChangePassword };

/// Where a player sets up an identity: an account or none, a sign-in, a new password, a name and an avatar. One panel
/// shows at a time, and going back leads through those that were left.
class CreateAccountScreenView final : public ScreenView {
public:
    using Container = AccountContainer;

    // The defaults open the account panel and do not let going back leave the screen.
    struct Args {
        // The type is written as AccountContainer because the field itself is called Container,
        // the name of the class's alias, and one name cannot mean both inside this struct.
        AccountContainer Container = AccountContainer::Account;
        /// Whether going back may leave the screen.
        bool CanExit = false;
        // Of a password-reset link.
        std::string Token = {};
        std::string Hash = {};
    };

    Task<> Setup(std::any args) override;
    // The back button calls this without an argument, so it gets Swipe. Default arguments follow
    // the static type of the caller's object, so a call through a ScreenView reference uses that
    // class's default instead.
    void Back(TransitionType transitionType = TransitionType::Swipe) override;

private:
    void Awake() override;

    // Panels
    GameObject& GroupOf(Container container) const;
    static void InitContainer(GameObject& group);
    void SwitchContainer(Container container, bool on, bool animate);
    // With both defaults the change is animated and can be undone by going back, which is how the
    // sign-up button calls it.
    void ShowContainer(Container next, bool animate = true, bool canGoBack = true);
    void ShowConnectButtons();
    void FinishedAccountCreation();

    // Language
    void SetupLanguageRow();
    Task<> BeginChangeLanguage();

    // Profile
    void ShowCreateProfile(bool canGoBack, const std::string& overrideScreenName = {});
    void PopulateAvatarOptions();
    void OnAvatarSelected(const AvatarPicker::Choice& choice);
    void OnScreenNameInputFocused();
    void OnScreenNameInputLostFocus();
    void OnSubmitClicked();
    // Takes the name by value because a coroutine keeps its own copy of a parameter in its frame.
    // A reference could dangle after the first suspension.
    Task<> BeginSubmit(std::string screenName);

    // Credentials
    void ClearSignIn();
    /// With `canGoBack`, back returns to the panel that shows now.
    void ShowChangePassword(bool canGoBack = false);
    /// The account has its credential now, so there is no way back to the other panels.
    void ContinueToProfile(const std::string& screenName = {});
    void OnCreateWithEmailClicked();
    void OnSignInClicked();
    void OnForgotPasswordClicked();
    Task<> CreateEmailSubmit();
    Task<> BeginSignIn();
    Task<> BeginForgotPasswordSubmit();
    Task<> BeginChangePasswordSubmit();
    Task<> BeginFacebookConnect();
    Task<> BeginAppleConnect();
    void OnSignInWithGoogleClicked();
    void OnDebugSettingsClicked();

    // One group for each AccountContainer value, in the same order: Account is 0, Login is 4 and
    // ChangePassword is 6. A panel that is added or moved must change in the enum and the layout
    // together.
    Elements<> Containers{this, "containers"};
    // This button and the four below are each bound twice: here to reach the element itself, and
    // in a Tap further down to react to it. A new name in the layout must be made in both places.
    Element<> BackButton{this, "backButton"};
    Element<> DebugSettingsButton{this, "debugSettingsButton"};
    Element<> ConnectFacebookButton{this, "connectFacebookButton"};
    Element<> ConnectAppleButton{this, "connectAppleButton"};
    Element<> ConnectGoogleButton{this, "connectGoogleButton"};
    Element<Dropdown> LanguageDropdown{this, "languageDropdown"};

    Element<PlayerProfileWidget> AvatarProfile{this, "avatarProfile"};
    Element<> AvatarPopup{this, "avatarPopup"};
    Element<AvatarPicker> Avatars{this, "avatars"};
    Element<TextInput> ScreenNameInputField{this, "screenNameInputField"};
    FieldError SubmitError{this, "submitErrorText"};

    Element<TextInput> CreateEmailInputField{this, "createEmailInputField"};
    FieldError CreateEmailError{this, "createEmailErrorText"};
    Element<TextInput> SignInEmailInputField{this, "signInEmailInputField"};
    Element<TextInput> SignInPasswordInputField{this, "signInPasswordInputField"};
    // The sign-in panel has two error lines where the other forms have one. Each is shown and
    // cleared on its own.
    FieldError SignInError{this, "signInErrorText"};
    FieldError SignInPassError{this, "signInPassErrorText"};
    Element<TextInput> ForgotPasswordEmailInputField{this, "forgotPasswordEmailInputField"};
    FieldError ForgotPasswordError{this, "forgotPasswordErrorText"};
    Element<> ForgotPasswordEmailSentPrompt{this, "forgotPasswordEmailSentPrompt"};
    Element<TextInput> ChangePasswordNewInputField{this, "changePasswordNewInputField"};
    Element<TextInput> ChangePasswordConfirmInputField{this, "changePasswordConfirmInputField"};
    FieldError ChangePasswordError{this, "changePasswordErrorText"};

    Tap _back{this, "backButton", [this] { Back(); }};
    Tap _debugSettings{this, "debugSettingsButton", &CreateAccountScreenView::OnDebugSettingsClicked};
    Tap _signUp{this, "signUpButton", [this] { ShowContainer(Container::SignUp); }};
    // A guest goes straight to the profile panel, past the panels that ask for an email or
    // password, and can still turn back to choose otherwise.
    Tap _guest{this, "guestButton", [this] { ShowCreateProfile(/*canGoBack=*/true); }};
    Tap _editAvatar{this, "editAvatarButton", [this] { AvatarPopup->SetActive(true); }};
    // Hides the popup and nothing more: this tap neither reads the chosen avatar nor sends it.
    Tap _saveAvatar{this, "saveAvatarButton", [this] { AvatarPopup->SetActive(false); }};
    Tap _submit{this, "submitButton", &CreateAccountScreenView::OnSubmitClicked};
    Tap _withEmail{this, "createWithEmailButton", &CreateAccountScreenView::OnCreateWithEmailClicked};
    Tap _emailSubmit{this, "createEmailSubmitButton", &CreateAccountScreenView::CreateEmailSubmit};
    Tap _signIn{this, "signInButton", &CreateAccountScreenView::OnSignInClicked};
    // Both sign-in buttons share one handler, so a change to it affects the two places that lead
    // to the login panel.
    Tap _signInInstead{this, "signInInsteadButton", &CreateAccountScreenView::OnSignInClicked};
    Tap _signInSubmit{this, "signInSubmitButton", &CreateAccountScreenView::BeginSignIn};
    Tap _forgot{this, "forgotPasswordButton", &CreateAccountScreenView::OnForgotPasswordClicked};
    Tap _forgotSubmit{this, "forgotPasswordSubmitButton", &CreateAccountScreenView::BeginForgotPasswordSubmit};
    // Takes away the prompt alone; the active panel and the back stack stay as they are.
    Tap _sentOk{this, "emailSentOkButton", [this] { ForgotPasswordEmailSentPrompt->SetActive(false); }};
    Tap _changeSubmit{this, "changePasswordSubmitButton", &CreateAccountScreenView::BeginChangePasswordSubmit};
    Tap _facebook{this, "connectFacebookButton", &CreateAccountScreenView::BeginFacebookConnect};
    Tap _apple{this, "connectAppleButton", &CreateAccountScreenView::BeginAppleConnect};
    Tap _google{this, "connectGoogleButton", &CreateAccountScreenView::OnSignInWithGoogleClicked};

    Args _args;
    // A player who went from Account to SignUp to Login, with going back allowed, returns to
    // SignUp first and then to Account.
    std::vector<Container> _containerBackStack;
    // Empty until a panel has been shown. That differs from Account, which is a real panel
    // although its value is 0.
    std::optional<Container> _activeContainer;
    std::string _originalScreenName;
    int _currentSelectedLanguage = 0;
};

} // namespace glimmer
