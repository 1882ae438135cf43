/*
 * Signs the player in with Google and attaches that Google account to their user account. Init
 * stores the two managers and configures the shared GoogleSignIn object, so it has to finish
 * before Login. Login wraps SignIn: it logs what SignIn throws, reports the result to the stats
 * and returns it. SignIn asks Google for a user, hands the tokens to the account manager and, on
 * success, copies the name and picture to the private profile.
 */
#include "services/social/signin/GoogleBindings.h"

#include "common/DeploymentSettings.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "platform/signin/GoogleSignIn.h"
#include "services/account/UserAccountManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GoogleBindings"};

// Error.Inner is optional, so the second line appears just for errors that wrap another one.
void LogSignInError(const GoogleSignIn::Error& error) {
    Log.Error("1 Caught exception while connecting to google: {} - {} - {} - {}", error.Status, error.what(),
              error.Number, error.HelpLink);
    if (error.Inner) {
        Log.Error("inner Caught exception while connecting to google: {} - {} - {}", error.Inner->Message,
                  error.Inner->Source, error.Inner->Number);
    }
}

} // namespace

// ErrorCode and DidSwitchAccounts come from the base; cancelling is the one value this type adds.
StatsProperties GoogleConnectResult::GetStatsProps() const {
    return StatsPropsFor("google", DidCancel);
}

Task<bool> GoogleBindings::Init(std::shared_ptr<UserAccountManager> accountManager, SocialManager& social) {
    _accountManager = std::move(accountManager);
    _socialManager = &social;
    co_await NextFrame();
    // The GoogleSignIn object is shared, so a second Init finds it configured and leaves its
    // client ID alone.
    if (!GoogleSignIn::Current().HasConfigured()) {
        GoogleSignIn::Current().Configure(DeploymentSettings::Current().AndroidGoogleClientId);
        co_await NextFrame();
    }
    co_return true;
}

Task<GoogleConnectResult> GoogleBindings::Login() {
    GoogleConnectResult result;
    // When SignIn throws, the assignment does not happen and result keeps its defaults, with no
    // tokens and DidCancel false.
    try {
        result = co_await SignIn();
    } catch (const GoogleSignIn::Error& error) {
        LogSignInError(error);
    } catch (const std::exception& error) {
        Log.Error("2 Caught exception while connecting to google: {}", error.what());
    }
    // Placed after the handlers so that a success, a cancel, a refusal and a logged exception are
    // all reported.
    UserAccountManager::LogLoginCompleted(result);
    co_return result;
}

Task<GoogleConnectResult> GoogleBindings::SignIn() {
    GoogleConnectResult result;
    if (!CanSignInWith(_accountManager)) {
        co_return result;
    }
    const std::optional<GoogleSignIn::User> user = co_await GoogleSignIn::Current().SignIn();
    // No user counts as a cancel, not as an error: ErrorCode stays 0.
    if (!user) {
        Log.Info("Failed to find user");
        result.DidCancel = true;
        co_return result;
    }
    Log.Error("Got signed in user! {}", Redacted);
    // Filled before the account manager is asked, so a refused sign-in still carries the tokens
    // and name.
    result.Token = user->IdToken;
    result.AuthCode = user->AuthCode;
    result.FullName = user->DisplayName;
    result.ProfileImageUrl = user->ImageUrl;

    result.TakeVerdict(co_await _accountManager->ConnectWithGoogle(result.Token, result.AuthCode));
    // Without a display name the profile is left as it is, even when there is a picture.
    if (result.Successful && !result.FullName.empty()) {
        co_await _socialManager->UpdatePrivateProfile(result.FullName, result.ProfileImageUrl);
    }
    co_return result;
}

} // namespace glimmer
