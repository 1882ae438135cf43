#pragma once

#include "common/http/StorageUrl.h"
#include "engine/core/Event.h"
#include "engine/ui/Texture.h"
#include "services/social/PlayerProfile.h"

#include <map>
#include <set>

namespace glimmer {

class SocialManager;
class Team;
struct InitSocialResult;

using ProfileMap = std::map<int64_t, PlayerProfilePtr>;

/// Keeps the player's own profile and every other one met so far. A profile is kept for `ProfileLifetimeSeconds`,
/// then asked for again when it is next wanted, so that a new name or picture reaches every screen; a profile asked
/// for again is brought up to date in place, so whoever holds it sees the change. A failure of the service never
/// throws: the answer is then what the cache holds, or nothing.
class ProfileManager final : public Object {
public:
    /// How long a profile of another player is shown as it was loaded, by the device's clock.
    static constexpr double ProfileLifetimeSeconds = 120;

    void Init(SocialManager& social, const InitSocialResult& result);
    void InitDisabled(SocialManager& social, const InitSocialResult& fauxResult);

    const PlayerProfilePtr& Me() const { return _currentPlayer; }
    void UpdateMyProfile(PlayerProfilePtr profile);

    /// The canned avatars that the service offers.
    const std::vector<std::string>& AvailableProfileImages() const { return _availableProfileImages; }

    /// Null when there is none.
    PlayerProfilePtr GetCachedProfile(int64_t playerId) const;
    bool HasPlayerProfileCached(int64_t playerId) const { return _cachedProfiles.contains(playerId); }
    /// Cached, and loaded less than `ProfileLifetimeSeconds` ago.
    bool HasFreshProfileCached(int64_t playerId) const;
    /// The last ask for this profile did not reach the service, so that its absence says nothing of the player.
    bool WasLeftUnanswered(int64_t playerId) const { return _unanswered.contains(playerId); }
    /// Caches the profile; one cached before takes its contents, and stays the one that is handed out.
    void Add(const PlayerProfilePtr& profile);

    /// Asks in one request for those that are not cached or have outlived their time, but for those already asked
    /// for, whose answer it shares: a profile is asked for once at a time, however many screens and lines want it. An
    /// id that could not be resolved is absent; one whose profile could not be asked for again keeps the profile
    /// cached before.
    Task<ProfileMap> LoadPlayerProfiles(std::vector<int64_t> playerIds);
    /// What the service says of these players now, however fresh their cached profiles, in one request of its own: an
    /// ask already under way was made before, and may tell of a player as they were before what is to be decided.
    /// Only what the service answered: nothing of a player whose ask failed, for a decision that a profile kept from
    /// before must not make.
    Task<ProfileMap> AskForPlayerProfiles(std::vector<int64_t> playerIds);

    /// Other living players who play in this player's language, in the service's order. Nothing when the service could
    /// not be asked, which is not the same as finding no one.
    Task<std::optional<std::vector<PlayerProfilePtr>>> SearchForPlayers(std::string searchTerm, int count, int offset);

    /// Publishes the player's progress. `Me` stays as it is.
    Task<bool> UpdatePlayerMeta(std::string metaData, int level, int progressionScore);

    /// Keeps the team of the cached profiles in step with the roster: members get the team's id and emblem, and those
    /// who had this team and are not in it any more get none. Profiles of other teams stay as they are. The cached
    /// profiles of members and of players who asked to join are asked for again, however fresh, so that each answer of
    /// the team service brings their levels and names along.
    void UpdatePlayerProfilesFromTeam(const Team* team);

    // An empty texture when there is none.
    Task<Texture> LoadProfileImage(const PlayerProfile& profile) const;
    Task<Texture> LoadProfileImage(std::string url) const;

    /// The signed address of a player's uploaded picture. Nothing when offline.
    Task<std::optional<std::string>> GetCustomProfilePictureUrl(int64_t playerId);
    /// Where the player's own picture is uploaded to.
    Task<std::optional<StorageUrl>> GetCustomProfilePicturePostUrl();

    Event<PlayerProfilePtr> OnMyProfileUpdated;
    /// Profiles of other players that were asked for again and changed in what a screen shows of them: the ids, once
    /// an answer has been taken in.
    Event<std::vector<int64_t>> OnProfilesUpdated;

private:
    /// Shares the ask under way for each of these profiles, and asks for the others in one request.
    Task<ProfileMap> ShareOrAsk(std::vector<int64_t> playerIds);
    /// Asks for these profiles in one request, cached or not, and keeps what comes back as the answer to that ask.
    Task<ProfileMap> AskAgain(std::vector<int64_t> playerIds, std::uint64_t number);
    /// The same, noted as in flight for each of them until it is answered.
    Task<ProfileMap> Ask(std::vector<int64_t> playerIds);
    /// The cached profile of that id, brought up to date by `fresh`, or `fresh` newly cached, unless it holds the
    /// answer to a later ask than `askedAs`, the number of the request that brought `fresh`. Notes the id when what a
    /// screen shows changed.
    PlayerProfilePtr Keep(const PlayerProfilePtr& fresh, std::vector<int64_t>& changed, std::uint64_t askedAs);
    void RaiseUpdated(std::vector<int64_t> changed);

    PlayerProfilePtr _currentPlayer;
    Ref<SocialManager> _socialManager;
    ProfileMap _cachedProfiles;
    std::map<int64_t, std::string> _cachedProfilePictureGetUrls;
    std::vector<std::string> _availableProfileImages;
    bool _isEnabled = false;
    struct InFlight {
        std::uint64_t Number = 0;
        Task<ProfileMap> Answer;
    };
    /// The ask under way for each profile, and how many were made.
    std::map<int64_t, InFlight> _asksInFlight;
    /// Numbers the requests that bring profiles, asks and searches alike, in the order in which they were sent.
    std::uint64_t _asksMade = 0;
    /// By the profile's id, the number of the request whose answer the cached profile holds.
    std::map<int64_t, std::uint64_t> _answeredBy;
    std::set<int64_t> _unanswered;
};

} // namespace glimmer
