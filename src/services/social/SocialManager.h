#pragma once

#include "services/social/InitSocialCommand.h"
#include "services/social/OwnProfileCommand.h"

namespace glimmer {

class BotManager;
class ChatManager;
class EventManager;
class FriendManager;
class ITimeProvider;
class LeaderboardManager;
class LeagueManager;
class LiveOpsManager;
class MatchManager;
class ProfileImageCache;
class ProfileManager;
class PushNotificationManager;
class SocialNetworkManager;
class TeamManager;
class Texture;
class UserAccountManager;

/// What the social start-up needs to know.
struct SocialInitArgs {
    ServiceSession Session;
    /// What the service is told about the player.
    InitSocialCommand Progress;
    std::string DeviceLanguage;
    std::shared_ptr<const ITimeProvider> TimeProvider;
    std::shared_ptr<UserAccountManager> AccountManager;
    bool IsSimulatorBuild = false;
    /// Asks the service nothing, and starts the managers disabled.
    bool OffLineMode = false;
};

using UpdateScreenNameResult = OwnProfileResult;
using UpdateFollowingResult = OwnProfileResult;

/// The root of the social service's client. It posts every social command and owns the managers of the social
/// features, which reach it, and through it each other, by a `Ref`.
class SocialManager final : public Object {
public:
    /// A development service on this machine, which only a build that is no release can be switched to.
    static constexpr char localUrl[] = "http://localhost:19000/Social";
    static inline bool useLocalSocial = false;

    ~SocialManager() override;

    /// Once per root. After an unsuccessful result no manager exists.
    Task<InitSocialResult> Init(SocialInitArgs args);

    /// Asks for the start-up answer again, as a new day begins, and reads from it what changes from day to day: the
    /// events' catalogue and boards, the live-ops, and the league's season and board. They are read in place, so that
    /// whoever holds them still finds them. False, with the day before's kept, when the service did not answer; nothing
    /// is asked offline.
    Task<bool> ReadStartUpAgain(InitSocialCommand progress);

    /// Once a frame.
    void Update();

    /// Signs and sends the command. What the network or the service does shows in the answer.
    template <SocialCommand Command>
    Task<typename Command::Response> PostCommand(Command command) const {
        return Services::Post(RequestFor(QueryOf<Command>()), std::move(command));
    }

    /// An empty icon keeps the present one.
    Task<UpdateScreenNameResult> UpdateScreenName(std::string newScreenName, std::string profileIcon);
    Task<UpdateScreenNameResult> UpdatePrivateProfile(std::string fullName, std::string profileIcon);
    Task<UpdateFollowingResult> UpdateFollowingStatus(bool isFollowing, int64_t playerId, bool sendPushNotif);
    Task<bool> UploadCustomProfilePicture(Texture picture);
    /// From now on the player is not shown that profile's uploaded picture. False when the report did not reach the
    /// service; nothing is noted then, so that it can be sent again.
    Task<bool> ReportProfilePicture(PlayerProfilePtr profile);

    // Missing until started. Offline there is no picture cache and there are no sign-in bindings.
    Ref<ProfileManager> Profiles() const;
    Ref<glimmer::ProfileImageCache> ProfileImageCache() const;
    Ref<PushNotificationManager> PushNotifs() const;
    Ref<SocialNetworkManager> SocialNetworks() const;
    Ref<FriendManager> Friends() const;
    Ref<ChatManager> Chat() const;
    Ref<BotManager> Bots() const;
    Ref<MatchManager> Matches() const;
    Ref<LeaderboardManager> Leaderboards() const;
    Ref<LiveOpsManager> LiveOps() const;
    /// Disabled offline, and when the service sent no events.
    Ref<EventManager> Events() const;
    /// Disabled offline, and when the service sent no usable league section.
    Ref<LeagueManager> Leagues() const;
    /// Disabled offline, and when the service sent no usable team section.
    Ref<TeamManager> Teams() const;

    /// What the service answered at the start, from which each feature reads its own part once it has started.
    const InitSocialResult& StartUpAnswer() const { return _startUpAnswer; }

    const std::string& Language() const { return _deviceLanguage; }
    bool IsOffline() const { return _isOffline; }

private:
    ServiceRequest RequestFor(HttpPairs query) const;
    InitSocialResult StartOffline();
    Task<> StartManagers(InitSocialResult result);

    template <SocialCommand Command>
    Task<OwnProfileResult> ChangeMyProfile(Command command);

    ServiceSession _session;
    std::string _baseServiceUrl;
    std::string _deviceLanguage;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::shared_ptr<UserAccountManager> _accountManager;
    bool _isSimulatorBuild = false;
    bool _isOffline = false;
    InitSocialResult _startUpAnswer;

    std::shared_ptr<ProfileManager> _profileManager;
    std::shared_ptr<glimmer::ProfileImageCache> _profileImageCache;
    std::shared_ptr<PushNotificationManager> _pushNotificationManager;
    std::shared_ptr<SocialNetworkManager> _socialNetworkManager;
    std::shared_ptr<FriendManager> _friends;
    std::shared_ptr<ChatManager> _chat;
    std::shared_ptr<BotManager> _bots;
    std::shared_ptr<MatchManager> _matches;
    std::shared_ptr<LeaderboardManager> _leaderboards;
    std::shared_ptr<LiveOpsManager> _liveOps;
    std::shared_ptr<EventManager> _events;
    std::shared_ptr<LeagueManager> _leagues;
    std::shared_ptr<TeamManager> _teams;
};

} // namespace glimmer
