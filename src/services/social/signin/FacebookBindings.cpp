/*
 * Signs the player in with Facebook, by a full or a limited login, and then connects the social
 * profile to that Facebook account. Both ways run alike: get a token, log in to the game account
 * with it, and connect only if that succeeded without switching accounts. The tokens are kept in
 * the object, so later steps and later calls reuse them without asking the player again. Answers
 * to either connect command end in Conclude, which writes a finished connect into the local
 * profile and friends. Init must come first, since it sets the managers used here.
 */
#include "services/social/signin/FacebookBindings.h"

#include "base/GameConstants.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"
#include "services/account/UserAccountManager.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/SocialConnectCommands.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FacebookBindings"};

// Wraps both sign-ins so that every result they return is logged, whichever of their early exits
// it came from.
Task<FacebookLoginResult> Reported(Task<FacebookLoginResult> signIn) {
    const FacebookLoginResult result = co_await signIn;
    UserAccountManager::LogLoginCompleted(result);
    co_return result;
}

} // namespace

StatsProperties FacebookLoginResult::GetStatsProps() const {
    // `PlayerApproved` is also false when `CanSignInWith` refused before the player was asked
    // anything.
    return StatsPropsFor("facebook", !PlayerApproved);
}

Task<bool> FacebookBindings::Init(std::shared_ptr<UserAccountManager> accountManager, SocialManager& social,
                                  bool isSimulatorBuild) {
    _accountManager = std::move(accountManager);
    _socialManager = &social;
    _isSimulatorBuild = isSimulatorBuild;

    if (!FacebookSdk::Current().IsInitialized()) {
        const DeploymentSettings& settings = DeploymentSettings::Current();
        co_await FacebookSdk::Current().Init(settings.FacebookAppID, settings.FacebookClientToken);
    }
    // Asked again because the state of the SDK, not the call above, decides whether the start
    // succeeded.
    if (!FacebookSdk::Current().IsInitialized()) {
        Log.Error("Failed to Initialize the Facebook SDK");
        co_return false;
    }
    FacebookSdk::Current().ActivateApp();
    co_return true;
}

// Once a token is held, the permissions are ignored and nothing is asked. True guarantees that
// `_currentAccessToken` has a value, which the callers rely on when they dereference it.
Task<bool> FacebookBindings::LogInAndGetToken(Permissions permissions) {
    if (!_currentAccessToken) {
        _currentAccessToken = co_await FacebookSdk::Current().LogInWithReadPermissions(std::move(permissions));
    }
    co_return _currentAccessToken.has_value();
}

// The limited login's counterpart, with a token of its own: an empty text means none, and a token
// from the full login does not count here.
Task<bool> FacebookBindings::LogInAndGetLimitedToken(Permissions permissions) {
    if (_currentAuthToken.empty()) {
        const std::string nonce = fmt::format("{}{}", GameConstants::AppName, GameConstants::AppId);
        _currentAuthToken = co_await FacebookSdk::Current().LogInLimited(std::move(permissions), nonce);
    }
    co_return !_currentAuthToken.empty();
}

Task<FacebookLoginResult> FacebookBindings::Login(Permissions permissions) {
    return Reported(SignIn(std::move(permissions)));
}

Task<FacebookLoginResult> FacebookBindings::LoginLimited(Permissions permissions) {
    return Reported(SignInLimited(std::move(permissions)));
}

Task<FacebookLoginResult> FacebookBindings::SignIn(Permissions permissions) {
    FacebookLoginResult result;
    // The permissions are copied, since `Connect` needs them again below. The account manager is
    // checked first, so that no dialog opens when the sign-in could not go on.
    result.PlayerApproved = CanSignInWith(_accountManager) && co_await LogInAndGetToken(permissions);
    if (!result.PlayerApproved) {
        co_return result;
    }
    result.TakeVerdict(co_await _accountManager->LoginWithFacebook(_currentAccessToken->TokenString,
                                                                   ParseLong(_currentAccessToken->UserId)));
    // The connect finds the token already stored, so the player is not asked twice. Its outcome
    // goes into `ConnectResult` and leaves the login's own verdict as it is.
    if (result.Successful && !result.DidSwitchAccounts) {
        result.ConnectResult = co_await Connect(std::move(permissions), /*isConfirmed=*/true);
    }
    co_return result;
}

Task<FacebookLoginResult> FacebookBindings::SignInLimited(Permissions permissions) {
    FacebookLoginResult result;
    result.PlayerApproved = CanSignInWith(_accountManager) && co_await LogInAndGetLimitedToken(std::move(permissions));
    // Read after the login, as the user id comes from the SDK's profile and not from the token.
    // Without a profile no account login is tried, though `PlayerApproved` may be true.
    const std::optional<FacebookSdk::Profile> profile = FacebookSdk::Current().CurrentProfile();
    if (!result.PlayerApproved || !profile) {
        co_return result;
    }
    result.TakeVerdict(
        co_await _accountManager->LoginWithFacebookLimited(_currentAuthToken, ParseLong(profile->UserId)));
    if (result.Successful && !result.DidSwitchAccounts) {
        // A failed connect is logged there and does not undo the login's success.
        co_await LimitedConnect(*profile, _currentAuthToken);
    }
    co_return result;
}

Task<FacebookConnectResult> FacebookBindings::Connect(Permissions permissions, bool isConfirmed) {
    if (!co_await LogInAndGetToken(std::move(permissions))) {
        co_return {};
    }
    const FacebookConnectCommand command{.Token = _currentAccessToken->TokenString,
                                         .FacebookUserId = ParseLong(_currentAccessToken->UserId),
                                         .Confirmed = isConfirmed,
                                         .IsSimulator = _isSimulatorBuild};
    co_return Conclude(co_await _socialManager->PostCommand(command));
}

// Token and profile are taken by value: a coroutine's reference parameters could dangle once it
// has been suspended.
Task<FacebookConnectResult> FacebookBindings::LimitedConnect(FacebookSdk::Profile profile, std::string authToken) {
    const SocialConnectResponse response = co_await _socialManager->PostCommand(
        FacebookLimitedSocialConnectCommand{std::move(authToken), std::move(profile)});
    if (!response.Successful) {
        Log.Error("Failed to FB connect {}", response.ErrorCode);
    }
    co_return Conclude(response);
}

// Either caller gets here with a token in hand, hence the fixed `PlayerApproved`.
FacebookConnectResult FacebookBindings::Conclude(const SocialConnectResponse& response) {
    FacebookConnectResult result{.PlayerApproved = true,
                                 .Successful = response.Successful,
                                 .RequiresConfirm = response.RequiresConfirm,
                                 .ExistingUser = response.ExistingProfile,
                                 .NewProfile = response.NewProfile,
                                 .NewFriends = response.NewFriends,
                                 .Me = response.FBMe};
    // A successful answer may still ask for confirmation. Then nothing is stored locally, and the
    // caller gets both profiles to decide with.
    if (result.Successful && !result.RequiresConfirm) {
        FinalizeConnect(result);
    }
    return result;
}

void FacebookBindings::FinalizeConnect(const FacebookConnectResult& result) {
    const Ref<ProfileManager> profiles = _socialManager->Profiles();
    // Done first, so that the network settings below are set on the profile that `Me` answers
    // after the update.
    if (result.NewProfile) {
        profiles->UpdateMyProfile(result.NewProfile);
    }
    // The limited answer names the network account only inside the new profile.
    if (result.Me) {
        profiles->Me()->SNSettings = SocialNetworkSettings{result.Me};
    }
    for (const auto& [playerId, profile] : result.NewFriends) {
        _socialManager->Friends()->AddFriendLocal(profile);
    }
}

Task<bool> FacebookBindings::PromptInvite(std::string localizedText) {
    Log.Error("PROMPT INVITE");
    const std::string rawResult = co_await FacebookSdk::Current().AppRequest(std::move(localizedText));
    Log.Info("GOT RESULT {}", rawResult);
    Log.Info("TASK RESOLVED");
    co_return true;
}

// Reads the social profile, while `IsLoggedIn` looks for a credential in the active account, so
// the two can differ. This one needs `Init` to have run; the other answers false without an
// account manager.
bool FacebookBindings::IsConnected() const {
    const std::optional<SocialNetworkSettings>& settings = _socialManager->Profiles()->Me()->SNSettings;
    return settings && settings->Facebook;
}

bool FacebookBindings::IsLoggedIn() const {
    const UserAccount* account = _accountManager ? _accountManager->ActiveAccount().get() : nullptr;
    return account && account->GetFirstCredential(UserAccountCredentialType::FacebookCredentials);
}

} // namespace glimmer
