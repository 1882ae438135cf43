/*
 * Obtains the device's messaging token and makes the social service aware of it. A token comes
 * either from a fetch, in Init and PromptForPermissions, or through the TokenReceived event, and
 * both ways lead to RegisterTokenIfNeeded. The token list in the player's own profile is the
 * shared record: it stops a second registration and answers HasGrantedPerms while the service is
 * enabled. Init or InitDisabled must run before anything that reads that list, which is reached
 * through the social manager.
 */
#include "services/social/PushNotificationManager.h"

#include "base/GameState.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "platform/Device.h"
#include "platform/PushMessaging.h"
#include "player/Player.h"
#include "services/social/NotificationCommands.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PushNotificationManager"};

constexpr char MarketingTopic[] = "marketing";
constexpr char OfflineRegistrationFlag[] = "offline_pn_reg";
/// The token may come a moment after the player's answer.
constexpr Seconds TokenGracePeriod = 250ms;

} // namespace

// True says only that the start is complete, not that a token was found. Messaging events are not
// subscribed to here but in PromptForPermissions.
Task<bool> PushNotificationManager::Init(SocialManager& social, int64_t playerId, std::string deviceId) {
    _enabled = true;
    _socialManager = &social;
    _currentPlayerId = playerId;
    _deviceId = std::move(deviceId);

    _tokenFetched = co_await GetFirebaseTokenAsync();
    if (!_tokenFetched.empty()) {
        co_await RegisterTokenIfNeeded(_tokenFetched);
    }
    co_return true;
}

void PushNotificationManager::InitDisabled(SocialManager& social) {
    _enabled = false;
    _socialManager = &social;
}

Task<std::string> PushNotificationManager::GetFirebaseTokenAsync() {
    co_await NextFrame();
    try {
        // Awaited inside the `try`, so that a failure during the wait is caught here and becomes
        // an empty token instead of reaching the caller.
        co_return co_await PushMessaging::Current().GetToken();
    } catch (const std::exception& error) {
        Log.Error("Got exception trying to get token async from firebase, proceeding with null token, exception: {}",
                  error.what());
    }
    co_return {};
}

// Goes from the cheapest answer to the most intrusive: a token already known, then a fetch, then
// the question to the player. Listening starts before all of them, so that a token arriving
// meanwhile is not missed. The prompt is counted only when the player is really asked.
Task<bool> PushNotificationManager::PromptForPermissions() {
    ListenToMessaging();
    if (!_tokenFetched.empty()) {
        co_return true;
    }
    if (const std::string token = co_await GetFirebaseTokenAsync(); !token.empty()) {
        _tokenFetched = token;
        co_await RegisterTokenIfNeeded(token);
        co_return true;
    }
    Stats::Count(StatsAction::pn_prompt);
    const bool accepted = co_await AskPlayer();
    Stats::Count(StatsAction::pn_prompt_result, StatsProp::accepted, accepted);
    co_return accepted;
}

void PushNotificationManager::ListenToMessaging() {
    PushMessaging& messaging = PushMessaging::Current();
    messaging.SetTokenRegistrationOnInit(true);
    // Each prompt comes through here. Unsubscribing first keeps one subscription for each event,
    // where a second would handle every token and message twice.
    messaging.TokenReceived.Unsubscribe(this);
    messaging.TokenReceived.Subscribe(this, &PushNotificationManager::OnTokenReceived);
    messaging.MessageReceived.Unsubscribe(this);
    messaging.MessageReceived.Subscribe(this, &PushNotificationManager::OnMessageReceived);
}

Task<bool> PushNotificationManager::AskPlayer() {
    // Each prompt gets a new promise, since one completed by an earlier token would end the wait
    // at once.
    const Task<> tokenArrived = _permissionsPromise.emplace().GetTask();
    const auto hasToken = [&] { return tokenArrived.IsCompleted() || !_tokenFetched.empty(); };
    // Ends with the player's answer or the token, whichever is first. If the answer comes first
    // and the token 100 ms later, the second wait catches it and the result is true; with no token
    // after 250 ms it is false.
    co_await WhenAny({PushMessaging::Current().RequestPermission(), tokenArrived});
    if (!hasToken()) {
        co_await WhenAny({Delay(TokenGracePeriod), tokenArrived});
    }
    co_return hasToken();
}

void PushNotificationManager::OnTokenReceived(const std::string& token) {
    Log.Info("TOKEN RECEIVED");
    // Stored before the promise is completed, so that AskPlayer finds the token when it resumes.
    _tokenFetched = token;
    if (_enabled && !token.empty()) {
        WrapErrors(RegisterTokenIfNeeded(token));
    }
    // There is no promise if no prompt got as far as asking the player. A later token may find it
    // already completed, hence the `Try`.
    if (_permissionsPromise) {
        _permissionsPromise->TrySetResult();
    }
}

void PushNotificationManager::OnMessageReceived(const PushMessage& message) {
    // A message that carries no notification leaves the badge count alone.
    if (_enabled && message.Notification) {
        WrapErrors(ClearBadgeCount());
    }
}

// False covers a token already listed, for which nothing is sent, as well as a registration that
// did not succeed.
Task<bool> PushNotificationManager::RegisterTokenIfNeeded(std::string token) {
    const bool isListed = std::ranges::find(Tokens(), token, &PushNotificationToken::Token) != Tokens().end();
    return isListed ? CompletedTask(false) : RegisterToken(std::move(token));
}

Task<bool> PushNotificationManager::RegisterToken(std::string token) {
    if (!_enabled) {
        // With the service disabled, the flag on the player stands in for the token list, and
        // HasGrantedPerms reads it back.
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = OfflineRegistrationFlag, .FlagValue = 1})));
        co_return false;
    }
    Log.Info("Registration successful {}", Redacted);
    // Listed before the first wait, so that a second report of the token finds it there.
    _socialManager->Profiles()->Me()->PushNotificationTokens.push_back(
        {.IDFA = _deviceId, .Token = token, .Platform = Device::Current().PlatformName()});
    // Player 42 is subscribed to the topic "42" and to the marketing one. Neither subscription is
    // waited for, so the result depends on the service's command alone.
    WrapErrors(SubscribeToTopic(std::to_string(_currentPlayerId)));
    WrapErrors(SubscribeToTopic(MarketingTopic));
    co_return (co_await _socialManager->PostCommand(RegisterNotificationTokenCommand{.Token = token})).Successful;
}

Task<bool> PushNotificationManager::ClearBadgeCount() {
    co_return (co_await _socialManager->PostCommand(ClearBadgeCommand())).Successful;
}

Task<bool> PushNotificationManager::SendTestNotification(std::string title, std::string body, int delayInSeconds) {
    if (!_enabled) {
        co_return false;
    }
    const SendTestNotificationCommand command{.Title = title, .Body = body, .Delay = delayInSeconds};
    co_return (co_await _socialManager->PostCommand(command)).Successful;
}

Task<> PushNotificationManager::SubscribeToTopic(const std::string& topic) {
    return PushMessaging::Current().Subscribe(topic);
}

Task<> PushNotificationManager::UnsubscribeFromTopic(const std::string& topic) {
    return PushMessaging::Current().Unsubscribe(topic);
}

bool PushNotificationManager::HasGrantedPerms() const {
    return _enabled ? !Tokens().empty() : GameState::Player->GetFlag(OfflineRegistrationFlag) > 0;
}

// The list belongs to the profile that `Me` points to now. UpdateMyProfile can put another in its
// place, so the reference must not be held across a wait.
const std::vector<PushNotificationToken>& PushNotificationManager::Tokens() const {
    return _socialManager->Profiles()->Me()->PushNotificationTokens;
}

} // namespace glimmer
