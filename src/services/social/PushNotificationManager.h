#pragma once

#include "engine/core/Task.h"
#include "services/social/PlayerProfile.h"

namespace glimmer {

class SocialManager;
struct PushMessage;

/// Connects the device's push messaging to the social service, which sends the player's notifications.
class PushNotificationManager final : public Object {
public:
    /// Fetches the device's token, and registers it if it is new.
    Task<bool> Init(SocialManager& social, int64_t playerId, std::string deviceId);
    void InitDisabled(SocialManager& social);

    /// Asks the player only when there is no token. True when there is one in the end.
    Task<bool> PromptForPermissions();

    /// Empty when there is none; a failure is logged.
    static Task<std::string> GetFirebaseTokenAsync();

    /// False when the player's profile already lists it.
    Task<bool> RegisterTokenIfNeeded(std::string token);
    Task<bool> RegisterToken(std::string token);

    Task<bool> ClearBadgeCount();
    Task<bool> SendTestNotification(std::string title, std::string body, int delayInSeconds);
    static Task<> SubscribeToTopic(const std::string& topic);
    static Task<> UnsubscribeFromTopic(const std::string& topic);

    bool HasGrantedPerms() const;
    bool Enabled() const { return _enabled; }
    const std::vector<PushNotificationToken>& Tokens() const;

private:
    void ListenToMessaging();
    Task<bool> AskPlayer();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);

    Ref<SocialManager> _socialManager;
    int64_t _currentPlayerId = 0;
    std::string _deviceId;
    bool _enabled = false;
    std::string _tokenFetched;
    /// Completed by the first token to arrive after the latest prompt began.
    std::optional<Promise<>> _permissionsPromise;
};

} // namespace glimmer
