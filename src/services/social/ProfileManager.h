#pragma once

#include "common/http/StorageUrl.h"
#include "engine/core/Event.h"
#include "engine/ui/Texture.h"
#include "services/social/PlayerProfile.h"

#include <map>

namespace glimmer {

class SocialManager;
class Team;
struct InitSocialResult;

using ProfileMap = std::map<int64_t, PlayerProfilePtr>;

/// Keeps the player's own profile and every other one met so far. A failure of the service never throws: the answer
/// is then what the cache holds, or nothing.
class ProfileManager final : public Object {
public:
    void Init(SocialManager& social, const InitSocialResult& result);
    void InitDisabled(SocialManager& social, const InitSocialResult& fauxResult);

    const PlayerProfilePtr& Me() const { return _currentPlayer; }
    void UpdateMyProfile(PlayerProfilePtr profile);

    /// The canned avatars that the service offers.
    const std::vector<std::string>& AvailableProfileImages() const { return _availableProfileImages; }

    /// Null when there is none.
    PlayerProfilePtr GetCachedProfile(int64_t playerId) const;
    bool HasPlayerProfileCached(int64_t playerId) const { return _cachedProfiles.contains(playerId); }
    void Add(const PlayerProfilePtr& profile);

    /// Asks in one request for those that are not cached. An id that could not be resolved is absent.
    Task<ProfileMap> LoadPlayerProfiles(std::vector<int64_t> playerIds);

    /// Other living players who play in this player's language, in the service's order.
    Task<std::vector<PlayerProfilePtr>> SearchForPlayers(std::string searchTerm, int count, int offset);

    /// Publishes the player's progress. `Me` stays as it is.
    Task<bool> UpdatePlayerMeta(std::string metaData, int level, int progressionScore);

    /// Keeps the team of the cached profiles in step with the roster: members get the team's id and emblem, and those
    /// who had this team and are not in it any more get none. Profiles of other teams stay as they are.
    void UpdatePlayerProfilesFromTeam(const Team* team);

    // An empty texture when there is none.
    Task<Texture> LoadProfileImage(const PlayerProfile& profile) const;
    Task<Texture> LoadProfileImage(std::string url) const;

    /// The signed address of a player's uploaded picture. Nothing when offline.
    Task<std::optional<std::string>> GetCustomProfilePictureUrl(int64_t playerId);
    /// Where the player's own picture is uploaded to.
    Task<std::optional<StorageUrl>> GetCustomProfilePicturePostUrl();

    Event<PlayerProfilePtr> OnMyProfileUpdated;

private:
    PlayerProfilePtr _currentPlayer;
    Ref<SocialManager> _socialManager;
    ProfileMap _cachedProfiles;
    std::map<int64_t, std::string> _cachedProfilePictureGetUrls;
    std::vector<std::string> _availableProfileImages;
    bool _isEnabled = false;
};

} // namespace glimmer
