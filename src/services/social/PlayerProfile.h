#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "engine/scene/Geometry.h"
#include "schema/duel_state.pb.h"

#include <memory>

namespace glimmer {

class LeagueReward;
class PlayerProfile;
struct TeamMemberState;

/// Profiles are shared: the cache and the views hold one object, and all see a change to it.
using PlayerProfilePtr = std::shared_ptr<PlayerProfile>;

/// A device that is registered for push notifications.
struct PushNotificationToken {
    /// Logs what is missing, and gives nothing then.
    static std::optional<PushNotificationToken> Parse(const Json& raw);

    /// The id of the device.
    std::string IDFA;
    std::string Token;
    std::string Platform;
};

/// A social-network account, as the social service stores it.
struct FacebookUser {
    static FacebookUser Parse(const Json& raw);

    int64_t FacebookId = 0;
    std::string FirstName;
    std::string LastName;
    std::string Email;
    std::string Birthday;
    std::string TokenForBusiness;
    std::string ProfilePicUrl;
};

struct SocialNetworkSettings {
    static SocialNetworkSettings Parse(const Json& raw);

    std::optional<FacebookUser> Facebook;
};

/// A player as the social service describes them, with the rules by which every screen shows one.
class PlayerProfile {
public:
    static constexpr char UploadedProfilePictureAvatarUrl[] = "profile_picture";
    static constexpr char CannedAvatarPrefix[] = "Avatar:";

    /// Null unless it is given an object. Whatever is missing or mistyped in it takes its default.
    static PlayerProfilePtr Parse(const Json& dictionary);
    static PlayerProfilePtr CreateOfflinePlayer();

    /// A colour tints the suffix, which makes the result rich text.
    static std::string GetDisplayName(const PlayerProfilePtr& profile, bool withSuffix,
                                      std::optional<Color> colour = std::nullopt);

    /// Fills `XpLevel` and `PlayerStatistics` from the client meta: once, and again whenever a text is forced.
    void ParseIfNecessary(std::string_view forcedMeta = {});

    // The suffix begins at the last "#".
    std::string ScreenNameWithoutSuffix() const;
    std::string ScreenNameSuffix() const;

    bool IsMe() const;
    bool IsValid() const;
    bool IsUsingCannedAvatar() const;
    /// "Fox" for "Avatar:Fox"; empty for any other kind of picture.
    std::string CannedAvatarIcon() const;
    bool IsUsingUploadedProfilePicture() const;
    /// False for a picture that the player, or several others, have reported.
    bool CanUseUploadedProfilePicture() const;
    std::string LastSeenLocalized() const;

    int XpLevel = 0;
    std::optional<game::PlayerStatistics> PlayerStatistics;

    int64_t PlayerId = 0;
    int64_t AppId = 0;
    std::string ScreenName;
    /// A canned avatar, `UploadedProfilePictureAvatarUrl` or an address.
    std::string AvatarUrl;
    /// JSON that the player's own client published.
    std::string ClientTrustedRawMeta;
    std::string SecureRawMeta;
    std::string FriendCode;
    int Level = 0;
    std::string Country;
    std::string Language;
    std::string Platform;
    std::string AppVersion;
    bool HasCustomScreenName = false;
    /// The player has a team when this is above 0.
    int64_t GuildId = 0;
    std::string GuildEmblem;
    /// In Unix seconds.
    int64_t LastSeenTime = 0;
    bool CanChangeScreenName = false;
    int64_t LastScreennameTime = 0;
    std::string CurrentLeague;
    int LeagueSeason = 0;
    int LeaguePoints = 0;
    /// My ended seasons, in the service's order; only my own profile carries them.
    std::vector<std::shared_ptr<LeagueReward>> LeagueRewards;
    std::string PrivateName;
    std::string CustomAvatarUrl;
    int ProgressionScore = 0;
    bool IsBot = false;
    double Relevancy = 0;
    /// By the device's clock.
    DateTime LoadedOn;
    bool IsDeleted = false;
    std::vector<PushNotificationToken> PushNotificationTokens;
    std::vector<int64_t> ClaimableInstallAttributions;
    bool HasAttributedInstall = false;
    std::vector<int64_t> FollowingPlayerIds;
    std::vector<int64_t> FollowerPlayerIds;
    /// The version of the uploaded picture; 0 when there is none.
    int64_t ProfilePictureTimestamp = 0;
    int ProfilePictureReports = 0;
    std::optional<SocialNetworkSettings> SNSettings;
    /// My help-request history; only my own profile carries it, once I have registered for teams.
    std::shared_ptr<TeamMemberState> TeamState;

private:
    void ReadScalars(const Json& dictionary);
    void ReadCollections(const Json& dictionary);
    void ReadStatistics();

    std::optional<Json> _parsedMeta;
};

/// The profiles of the list under `key`, skipping whatever is none.
std::vector<PlayerProfilePtr> ParseProfileList(const Json& dictionary, std::string_view key);

} // namespace glimmer
