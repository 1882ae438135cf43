#pragma once

#include "platform/signin/FacebookSdk.h"
#include "services/social/ProfileManager.h"
#include "services/social/signin/SignInResult.h"

namespace glimmer {

struct SocialConnectResponse;

/// The outcome of attaching a network account to the social profile.
struct FacebookConnectResult {
    bool PlayerApproved = false;
    bool Successful = false;
    /// The network account belongs to `ExistingUser`, and nothing has changed.
    bool RequiresConfirm = false;
    PlayerProfilePtr ExistingUser;
    PlayerProfilePtr NewProfile;
    ProfileMap NewFriends;
    std::optional<FacebookUser> Me;
};

struct FacebookLoginResult final : SignInResult {
    StatsProperties GetStatsProps() const override;

    /// The player went through with the network's login.
    bool PlayerApproved = false;
    /// Of a classic sign-in that stayed on its account. The sign-in is successful whatever this says.
    std::optional<FacebookConnectResult> ConnectResult;
};

/// Signs the player in with the social network, and attaches that account to their profile. The network's own login
/// is shown once in a run.
class FacebookBindings final : public Object {
public:
    using Permissions = std::vector<std::string>;

    /// True when the SDK has started.
    Task<bool> Init(std::shared_ptr<UserAccountManager> accountManager, SocialManager& social, bool isSimulatorBuild);

    Task<FacebookLoginResult> Login(Permissions permissions);
    Task<FacebookLoginResult> LoginLimited(Permissions permissions);

    /// A confirmed attachment takes the network account from any other player who has it.
    Task<FacebookConnectResult> Connect(Permissions permissions, bool isConfirmed);
    Task<FacebookConnectResult> LimitedConnect(FacebookSdk::Profile profile, std::string authToken);
    /// Applies an accepted attachment to the player's profile and friends.
    void FinalizeConnect(const FacebookConnectResult& result);

    /// True once the SDK has answered, whatever the player did.
    static Task<bool> PromptInvite(std::string localizedText);

    /// The social profile has a network account.
    bool IsConnected() const;
    /// The user account has the network's credentials.
    bool IsLoggedIn() const;

private:
    Task<bool> LogInAndGetToken(Permissions permissions);
    Task<bool> LogInAndGetLimitedToken(Permissions permissions);
    Task<FacebookLoginResult> SignIn(Permissions permissions);
    Task<FacebookLoginResult> SignInLimited(Permissions permissions);
    FacebookConnectResult Conclude(const SocialConnectResponse& response);

    Ref<SocialManager> _socialManager;
    std::shared_ptr<UserAccountManager> _accountManager;
    bool _isSimulatorBuild = false;
    std::optional<FacebookSdk::AccessToken> _currentAccessToken;
    std::string _currentAuthToken;
};

} // namespace glimmer
