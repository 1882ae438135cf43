/*
 * Runs the Apple ID sign-in and passes its authorization code to the account manager. Init must
 * come first, as it stores the account manager and whether the platform is supported, and Login
 * and Update both depend on that.
 */
#include "services/social/signin/AppleBindings.h"

#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "services/account/UserAccountManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AppleBindings"};

AppleConnectResult Failure(AppleSignIn::Error error) {
    AppleConnectResult result;
    result.AppleErrorCode = error;
    result.DidCancel = error == AppleSignIn::Error::Canceled;
    return result;
}

} // namespace

// Answers true on an unsupported platform too; there `Login` fails at once and `Update` does
// nothing.
Task<bool> AppleBindings::Init(std::shared_ptr<UserAccountManager> accountManager) {
    _accountManager = std::move(accountManager);
    _isSupported = AppleSignIn::Current().IsCurrentPlatformSupported();
    Log.Info("Apple login - current platform is {}", _isSupported ? "supported" : "not supported");
    co_await NextFrame();
    co_return true;
}

Task<AppleConnectResult> AppleBindings::Login() {
    // Refused before the platform is asked, so no sign-in dialog opens.
    if (!CanSignInWith(_accountManager) || !_isSupported) {
        co_return Failure(AppleSignIn::Error::Unknown);
    }
    const AppleSignIn::Outcome outcome = co_await AppleSignIn::Current().LoginWithAppleId();
    if (const auto* error = std::get_if<AppleSignIn::Error>(&outcome)) {
        co_return Failure(*error);
    }
    const auto* credential = std::get_if<AppleSignIn::AppleIdCredential>(&outcome);
    // An outcome that is neither an error nor an Apple ID credential counts as failed.
    if (!credential) {
        co_return Failure(AppleSignIn::Error::Failed);
    }

    AppleConnectResult result;
    result.Token = credential->AuthorizationCode;
    if (credential->FullName) {
        result.FullName = credential->FullName->GivenName + " " + credential->FullName->FamilyName;
    }
    // Until here the result holds only what Apple gave; whether the sign-in succeeded is the
    // account manager's verdict.
    result.TakeVerdict(co_await _accountManager->ConnectWithApple(result.Token));
    co_return result;
}

void AppleBindings::Update() {
    if (_isSupported) {
        AppleSignIn::Current().Update();
    }
}

} // namespace glimmer
