/*
 * Runs the Facebook, Apple and Google sign-ins and the push prompt against the test backend. A
 * sign-in gets an identity from the provider and passes it to the backend, which either links it
 * to the current player or brings back the player who already owns it. Where a test needs a
 * certain answer from the phone, it puts a fake into GoogleSignIn::Installed or
 * PushMessaging::Installed, and it does so before starting what will use it.
 */
#include "engine/core/Waits.h"
#include "platform/PushMessaging.h"
#include "platform/signin/DesktopUser.h"
#include "platform/signin/GoogleSignIn.h"
#include "services/social/FriendManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/signin/AppleBindings.h"
#include "services/social/signin/FacebookBindings.h"
#include "services/social/signin/GoogleBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using SignInTest = SocialTest;

TEST_F(SignInTest, NetworkAccountsBecomeFriendsAndBringTheirOwnerBack) {
    // Nobody owns this account yet, so it is linked to the current player: there is a connect
    // result and no switch.
    const FacebookLoginResult first = Await(_social->SocialNetworks()->Facebook()->Login({}));
    EXPECT_TRUE(first.Successful && !first.DidSwitchAccounts && first.ConnectResult.value().Successful);
    EXPECT_TRUE(_social->SocialNetworks()->Facebook()->IsLoggedIn());

    // Another device brings another player, who starts unconnected. Once that player's account is
    // linked too, the first player appears among the friends.
    UseDevice("tablet");
    const auto other = StartSocial(SignIn());
    EXPECT_FALSE(other->SocialNetworks()->IsConnected(SocialNetwork::Facebook));
    EXPECT_TRUE(Await(other->SocialNetworks()->Facebook()->LoginLimited({})).Successful);
    EXPECT_TRUE(other->SocialNetworks()->Facebook()->IsConnected());
    EXPECT_TRUE(other->Friends()->IsFriend(_me.PlayerId()));

    const SignedInDevice guest = SignInOn("laptop");
    const auto returning = StartSocial(guest);
    // Set only after the guest has signed in on the laptop: the guest is a new player, but
    // Facebook now answers with the account that the first player linked on the phone.
    UseDevice("phone");
    const FacebookLoginResult back = Await(returning->SocialNetworks()->Facebook()->Login({}));
    // The account has an owner already, so the guest is switched to that player instead of being
    // linked, and there is no connect result. The guest's id, asked for again, is then the first
    // player's.
    EXPECT_TRUE(back.Successful && back.DidSwitchAccounts && !back.ConnectResult);
    EXPECT_EQ(guest.PlayerId(), _me.PlayerId());
    // One for the link on the phone, one for the limited login on the tablet and one for the
    // switch.
    EXPECT_EQ(_stats.Of(StatsAction::auth_login_succeeded).size(), 3);
    EXPECT_TRUE(Logged("Got response [redacted]"));
}

TEST_F(SignInTest, AppleAnswersOnlyInsideAnUpdateAndReportsARefusal) {
    // The fault holds for one request, so the loop's first login is refused and its second goes
    // through.
    _backend.InjectFault("Apple", backend::Fault::Refuse, 1);
    for (const bool accepted : {false, true}) {
        const Task<AppleConnectResult> login = _social->SocialNetworks()->Apple()->Login();
        // Frames alone must not finish the login: the answer is handed over within SocialManager's
        // Update.
        RunFrames(3);
        EXPECT_FALSE(login.IsCompleted());
        _social->Update();
        EXPECT_EQ(Await(login).Successful, accepted);
        EXPECT_EQ(login.Result().ErrorCode, accepted ? 0 : 1000);
    }
}

// Finishes at once without a user, which the binding takes for a sign-in that the player
// cancelled.
struct CancellingGoogle final : GoogleSignIn {
    void Configure(std::string) override {}
    bool HasConfigured() const override { return true; }
    Task<std::optional<User>> SignIn() override { return CompletedTask(std::optional<User>()); }
};

TEST_F(SignInTest, GoogleFailsSucceedsOrIsCancelled) {
    const auto google = std::make_shared<GoogleBindings>();
    EXPECT_TRUE(Await(google->Init(_me.Accounts, *_social)));
    EXPECT_TRUE(Await(google->Login()).Successful);
    EXPECT_EQ(_social->Profiles()->Me()->PrivateName, "Robin Reed");
    EXPECT_TRUE(TookError("Got signed in user! [redacted]"));

    // The provider still returns its user, which is why the same line is logged below; it is the
    // backend that refuses the login.
    _backend.InjectFault("Google", backend::Fault::Refuse);
    EXPECT_FALSE(Await(google->Login()).Successful);
    EXPECT_TRUE(TookError("Got signed in user!"));

    GoogleSignIn::Installed.Emplace<CancellingGoogle>();
    EXPECT_TRUE(Await(google->Login()).DidCancel);
    // The refusal above was the first failed login recorded, so the cancelled one is at index 1.
    EXPECT_EQ(_stats.Of(StatsAction::auth_login_failed).at(1).at(StatsProp::cancelled), StatValue(true));
}

/// A phone's sign-in, whose user has a picture on the provider's site.
struct PicturedGoogle final : GoogleSignIn {
    void Configure(std::string) override {}
    bool HasConfigured() const override { return true; }
    Task<std::optional<User>> SignIn() override {
        return CompletedTask(std::optional(User{.Email = "robin@example.org",
                                                .IdToken = DesktopUser::TokenFor("google"),
                                                .DisplayName = "Robin Reed",
                                                .ImageUrl = "https://pictures.example/robin.png"}));
    }
};

TEST_F(SignInTest, TheProvidersNameIsKeptButNotItsPictureWhichOthersWouldLoad) {
    GoogleSignIn::Installed.Emplace<PicturedGoogle>();
    const auto google = std::make_shared<GoogleBindings>();
    EXPECT_TRUE(Await(google->Init(_me.Accounts, *_social)));
    EXPECT_TRUE(Await(google->Login()).Successful);
    EXPECT_TRUE(TookError("Got signed in user!"));
    EXPECT_EQ(_social->Profiles()->Me()->PrivateName, "Robin Reed");
    EXPECT_EQ(_social->Profiles()->Me()->CustomAvatarUrl, "");
}

/// A phone that has no token until its player agrees.
struct AskingPhone final : PushMessaging {
    void SetTokenRegistrationOnInit(bool) override {}
    // No token here: it comes later through TokenReceived, when the test raises it.
    Task<std::string> GetToken() override { return CompletedTask(std::string()); }
    // Takes a second, as a player would over the question, so that a test can act before and after
    // the permission.
    Task<> RequestPermission() override { return Delay(1s); }
    Task<> Unsubscribe(std::string) override { return CompletedTask(); }
    Task<> Subscribe(std::string topic) override {
        Topics.push_back(topic);
        return CompletedTask();
    }

    std::vector<std::string> Topics;
};

using PushTest = SocialTest;

TEST_F(PushTest, ThePromptWaitsAMomentForTheTokenAndOnlyBannersClearTheBadge) {
    // Installed before the manager is started, so that the manager listens to this phone's events.
    auto& phone = PushMessaging::Installed.Emplace<AskingPhone>();
    const SignedInDevice device = SignInOn("tablet");
    const auto social = StartSocial(device);
    // Nobody raises a token this time, so the prompt gives up after its wait and answers false.
    EXPECT_FALSE(Await(social->PushNotifs()->PromptForPermissions()));

    const Task<bool> second = social->PushNotifs()->PromptForPermissions();
    // Permission is there after 1000 ms, so at 1150 ms the prompt is already waiting for a token,
    // and one that comes now still counts.
    RunFor(1150ms);
    phone.TokenReceived.Raise("a-token-that-came-late");
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(_stats.Of(StatsAction::pn_prompt_result).size(), 2);
    // The prompt that got no token subscribed to nothing; the second one adds the player's own
    // topic and then the general one.
    EXPECT_THAT(phone.Topics, testing::ElementsAre(std::to_string(device.PlayerId()), "marketing"));

    // Lets requests that are still under way reach the backend, so that they do not fall into the
    // difference measured below.
    RunFrames();
    const int requests = _backend.RequestCount("Notifications");
    phone.MessageReceived.Raise({});
    phone.MessageReceived.Raise({.Notification = PushMessage::Banner()});
    EXPECT_TRUE(Await(social->PushNotifs()->SendTestNotification("Hi", "Test", 0)));
    RunFrames();
    // One request clears the badge for the message with a banner and one sends the test
    // notification. The message without a banner adds none.
    EXPECT_EQ(_backend.RequestCount("Notifications"), requests + 2);
}

} // namespace
} // namespace glimmer::test
