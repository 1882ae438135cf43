// The account screen's panels for e-mail, passwords and outside sign-ins.

#include "base/Environment.h"
#include "base/GameRoot.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "services/account/UserAccountManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/AppleBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "ui/account/AccountFlows.h"
#include "ui/account/AccountRules.h"
#include "ui/account/CreateAccountScreenView.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"CreateAccountScreenView"};

} // namespace

using AccountFlows::WhileLoading;

// For use once the account has a sign-in: with the stack emptied and canGoBack false, Back cannot
// return to the sign-in panels. An empty screenName leaves the profile's own name in the field.
void CreateAccountScreenView::ContinueToProfile(const std::string& screenName) {
    _containerBackStack.clear();
    ShowCreateProfile(/*canGoBack=*/false, screenName);
}

// Opens with an empty field each time, whereas a failed CreateEmailSubmit leaves the typed address
// in place to be corrected.
void CreateAccountScreenView::OnCreateWithEmailClicked() {
    CreateEmailInputField->SetText({});
    CreateEmailError.Clear();
    ShowContainer(Container::CreateEmail);
}

// Each failure shows its message on this panel and ends there. The account is marked as set up
// before the profile panel opens, so a player who stops at the profile already has a finished
// account.
Task<> CreateAccountScreenView::CreateEmailSubmit() {
    CreateEmailError.Clear();
    const std::string email = Trim(CreateEmailInputField->Text());
    if (!IsValidEmail(email)) {
        CreateEmailError.Show(email.empty() ? Loc::alize("create_account_email_missing")
                                            : Loc::alize("create_account_email_invalid"));
        co_return;
    }
    // The lambda may capture email by reference because this coroutine's frame holds the string
    // until the awaited call is over.
    const auto result = co_await WhileLoading(Loc::alize("creating_account_loading_title"), [&email] {
        return ServiceLocator::UserAccountManager->AttachEmail(email, {});
    });
    if (!result.Successful) {
        CreateEmailError.Show(result.ErrorCode == UserAccountErrorCodes::DuplicateEmailError
                                  ? Loc::alize("create_account_email_in_use")
                                  : Loc::alize("create_account_email_unknown_error"));
        co_return;
    }
    co_await AccountFlows::FinalizeAccountSetup();
    ContinueToProfile();
}

// Setup calls this too, so an address or password from an earlier visit does not stay in the
// fields.
void CreateAccountScreenView::ClearSignIn() {
    SignInEmailInputField->SetText({});
    SignInPasswordInputField->SetText({});
    SignInError.Clear();
    SignInPassError.Clear();
}

void CreateAccountScreenView::OnSignInClicked() {
    ClearSignIn();
    ShowContainer(Container::Login);
}

// Checks the address before the password, so one message shows at a time. A successful login is
// expected to switch accounts and therefore restarts the game.
Task<> CreateAccountScreenView::BeginSignIn() {
    SignInError.Clear();
    SignInPassError.Clear();
    const std::string email = Trim(SignInEmailInputField->Text());
    // Trimmed exactly as BeginChangePasswordSubmit trims a new password. If the two differed, a
    // password typed there with a space at its end would no longer match here.
    const std::string password = Trim(SignInPasswordInputField->Text());
    if (!IsValidEmail(email)) {
        SignInError.Show(email.empty() ? Loc::alize("login_email_missing") : Loc::alize("login_email_invalid"));
        co_return;
    }
    if (password.empty()) {
        SignInPassError.Show(Loc::alize("login_password_missing"));
        co_return;
    }
    const auto result = co_await WhileLoading(Loc::alize("login_loading_title"), [&] {
        return ServiceLocator::UserAccountManager->LoginToUserAccount(email, password);
    });
    if (!result.Successful) {
        SignInError.Show(result.ErrorCode == UserAccountErrorCodes::UnknownEmail ? Loc::alize("login_unknown_email")
                                                                                 : Loc::alize("login_unknown_error"));
    } else if (result.DidSwitchAccounts) {
        GameRoot::Current->Restart();
    } else {
        // Signing in to an existing account should have switched to it. When it did not, the case
        // is logged and the player goes on into the game instead of being stuck on the panel.
        Log.Error("LoginView submitted without DidSwitchAccounts");
        FinishedAccountCreation();
    }
}

void CreateAccountScreenView::OnForgotPasswordClicked() {
    // Takes away the outcome of an earlier request, which would otherwise look like the answer to
    // the next one.
    ForgotPasswordEmailSentPrompt->SetActive(false);
    ForgotPasswordError.Clear();
    // The address typed to sign in is the one whose password is missing; one typed here before stays.
    if (Trim(ForgotPasswordEmailInputField->Text()).empty()) {
        ForgotPasswordEmailInputField->SetText(Trim(SignInEmailInputField->Text()));
    }
    ShowContainer(Container::ForgotPassword);
}

Task<> CreateAccountScreenView::BeginForgotPasswordSubmit() {
    ForgotPasswordError.Clear();
    const std::string email = Trim(ForgotPasswordEmailInputField->Text());
    if (!IsValidEmail(email)) {
        ForgotPasswordError.Show(email.empty() ? Loc::alize("forget_password_email_missing")
                                               : Loc::alize("forget_password_email_invalid"));
        co_return;
    }
    const auto result = co_await WhileLoading(Loc::alize("forget_password_loading_title"), [&email] {
        return ServiceLocator::UserAccountManager->SendEmailRecovery(email);
    });
    // The prompt does not give away whether the address has an account.
    if (result.Successful || result.ErrorCode == UserAccountErrorCodes::UnknownEmail) {
        ForgotPasswordEmailSentPrompt->SetActive(true);
    } else {
        ForgotPasswordError.Show(Loc::alize("forget_password_unknown_error"));
    }
}

// With canGoBack the panel being left goes on the back stack; Setup relies on this to give a
// player without a finished account a way back to the Account panel.
void CreateAccountScreenView::ShowChangePassword(bool canGoBack) {
    ChangePasswordError.Clear();
    ChangePasswordNewInputField->SetText({});
    ChangePasswordConfirmInputField->SetText({});
    ForgotPasswordEmailSentPrompt->SetActive(false);
    ShowContainer(Container::ChangePassword, /*animate=*/true, canGoBack);
}

// Sets the password with the token and hash that came in the screen's arguments, so the panel
// needs a Setup call that carried them. The new password is checked locally first, and a refusal
// by the service gets one general message whatever its code.
Task<> CreateAccountScreenView::BeginChangePasswordSubmit() {
    ChangePasswordError.Clear();
    const std::string password = Trim(ChangePasswordNewInputField->Text());
    if (const auto problem =
            AccountRules::NewPasswordProblem(password, Trim(ChangePasswordConfirmInputField->Text()))) {
        ChangePasswordError.Show(*problem);
        co_return;
    }
    const auto result = co_await WhileLoading(Loc::alize("set_password_loading_title"), [&] {
        return ServiceLocator::UserAccountManager->ChangePasswordWithToken(_args.Token, _args.Hash, password);
    });
    if (!result.Successful) {
        ChangePasswordError.Show(Loc::alize("password_set_unknown_failure"));
        co_return;
    }
    // Awaited before the account switch is looked at, because a restart would take the
    // confirmation away before the player could read it.
    co_await AlertDialog::Display(Loc::alize("password_updated_title"), Loc::alize("password_updated_body"));
    if (result.DidSwitchAccounts) {
        GameRoot::Current->Restart();
        co_return;
    }
    // Reached when the password belongs to the account already in play, which needs no restart.
    // There is no profile step here; the player goes straight on to a match or the lobby.
    co_await AccountFlows::FinalizeAccountSetup();
    FinishedAccountCreation();
}

Task<> CreateAccountScreenView::BeginFacebookConnect() {
    for (const std::string& permission : Environment::Current->FacebookTokenPermissions()) {
        Log.Error("Requring perm {}", permission);
    }
    // False covers a failure, a cancelled login and a switch of accounts. SignInWithFacebook has
    // dealt with each of them by then, so nothing more is shown here.
    if (co_await AccountFlows::SignInWithFacebook()) {
        ContinueToProfile();
    }
}

// Follows the same path as SignInWithFacebook, but the result stays here because its full name is
// needed for the profile panel. A cancelled login ends without a message.
Task<> CreateAccountScreenView::BeginAppleConnect() {
    const AppleConnectResult result = co_await WhileLoading(Loc::alize("apple_connect_loading_title"), [] {
        return ServiceLocator::Social->SocialNetworks()->Apple()->Login();
    });
    if (result.Successful && result.DidSwitchAccounts) {
        GameRoot::Current->Restart();
    } else if (result.Successful) {
        co_await AccountFlows::FinalizeAccountSetup();
        // Suggests a name, so "Ada King" arrives in the field as "Ada K". As it differs from the
        // profile's name, OnSubmitClicked sends it even if the player leaves it untouched.
        ContinueToProfile(AccountRules::ScreenNameFromFullName(result.FullName));
    } else if (!result.DidCancel) {
        WrapErrors(
            AlertDialog::Display(Loc::alize("apple_connect_failed_title"), Loc::alize("apple_connect_failed_body")));
    }
}

void CreateAccountScreenView::OnSignInWithGoogleClicked() {
    Log.Error("On sign in with google clicked");
    WrapErrors(
        AlertDialog::Display(Loc::alize("google_connect_failed_title"), Loc::alize("google_connect_failed_body")));
}

} // namespace glimmer
