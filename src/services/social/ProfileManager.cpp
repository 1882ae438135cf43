/*
 * Keeps one shared object for each player met and brings it up to date in place as the social
 * service answers. LoadPlayerProfiles takes what is cached and passes the rest through ShareOrAsk
 * to Ask and AskAgain, while AskForPlayerProfiles goes to Ask directly. Asks, searches and Add all
 * draw a number from `_asksMade` and end in Keep, which uses it to turn away answers older than
 * the one held. Keep gathers the ids that changed, and RaiseUpdated reports them together
 * afterwards. Init or InitDisabled has to come first, since they set the social manager that the
 * requests go through.
 */
#include "services/social/ProfileManager.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "services/social/ProfileCommands.h"
#include "services/social/ProfileImageCache.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamRecords.h"
#include "services/storage/StorageManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ProfileManager"};

/// All kinds of English go together, and a profile that names no language counts as English.
bool PlaysIn(const PlayerProfile& profile, std::string_view locale) {
    // "en-GB" matches the locale "en-US" by this rule, and so does an empty language. Other
    // languages need the whole name to match: "pt-BR" does not match "pt-PT".
    const bool isEnglish = profile.Language.empty() || ToLower(profile.Language).starts_with("en");
    return EqualsIgnoreCase(profile.Language, locale) || (isEnglish && locale.starts_with("en"));
}

/// What a screen shows of another player: their name, picture, team, level and score.
bool ShowsTheSame(const PlayerProfile& x, const PlayerProfile& y) {
    // Keep reports a change only in the fields compared here. A field that a screen begins to show
    // has to be added, or its changes are copied into the cache without an event.
    return x.ScreenName == y.ScreenName && x.AvatarUrl == y.AvatarUrl &&
           x.ProfilePictureTimestamp == y.ProfilePictureTimestamp && x.IsDeleted == y.IsDeleted &&
           x.GuildId == y.GuildId && x.GuildEmblem == y.GuildEmblem && x.XpLevel == y.XpLevel && x.Level == y.Level &&
           x.ProgressionScore == y.ProgressionScore;
}

Task<std::optional<StorageUrl>> SignPictureUrl(SignedUrlAction action, int64_t playerId) {
    const SingleSignedUrlResult result = co_await ServiceLocator::StorageManager->GetSignedUrl(
        "ProfilePicture", action, "profile_picture", {}, playerId);
    co_return result.StorageUrl;
}

} // namespace

void ProfileManager::Init(SocialManager& social, const InitSocialResult& result) {
    _isEnabled = true;
    _socialManager = &social;
    _currentPlayer = result.Me;
    if (const Json* options = SafeGetList(result.RawResponse, "AvatarOptions")) {
        for (const Json& option : *options) {
            // The type is checked first, because `get_ref` throws on a value that is not a string.
            if (option.is_string() && !option.get_ref<const std::string&>().empty()) {
                _availableProfileImages.push_back(option);
            }
        }
    }
}

// Without the service the player's own profile is still there, but no avatars are offered, and the
// calls that check `_isEnabled` answer without sending anything.
void ProfileManager::InitDisabled(SocialManager& social, const InitSocialResult& fauxResult) {
    _isEnabled = false;
    _socialManager = &social;
    _currentPlayer = fauxResult.Me;
}

void ProfileManager::UpdateMyProfile(PlayerProfilePtr profile) {
    // What others are shown of me is looked up here too.
    if (profile && _cachedProfiles.contains(profile->PlayerId)) {
        Add(profile);
    }
    // Set before the event, so that a listener who reads `Me` finds the new profile. A null
    // profile is stored and announced like any other.
    _currentPlayer = profile;
    OnMyProfileUpdated.Raise(profile);
}

PlayerProfilePtr ProfileManager::GetCachedProfile(int64_t playerId) const {
    return ValueOr(_cachedProfiles, playerId);
}

bool ProfileManager::HasFreshProfileCached(int64_t playerId) const {
    const PlayerProfilePtr cached = GetCachedProfile(playerId);
    // A profile loaded 119 seconds ago is fresh; at exactly 120 it is not.
    return cached && (DateTime::UtcNow() - cached->LoadedOn).TotalSeconds() < ProfileLifetimeSeconds;
}

// Takes a number of its own, as if it were the latest request. With ask 7 still under way, the
// added profile holds number 8, and the answer to 7 no longer overwrites it. The profile must not
// be null.
void ProfileManager::Add(const PlayerProfilePtr& profile) {
    std::vector<int64_t> changed;
    Keep(profile, changed, ++_asksMade);
    RaiseUpdated(std::move(changed));
}

PlayerProfilePtr ProfileManager::Keep(const PlayerProfilePtr& fresh, std::vector<int64_t>& changed,
                                      std::uint64_t askedAs) {
    // Compared, and then shown, with its level read from the meta as the cached one has it.
    fresh->ParseIfNecessary();
    // A player not met before gets a null profile and the number 0 here. Both references stay
    // valid, as a map does not move its entries.
    PlayerProfilePtr& cached = _cachedProfiles[fresh->PlayerId];
    std::uint64_t& heldAnswer = _answeredBy[fresh->PlayerId];
    // An answer to an ask made before the one whose answer is held tells of the player as they were before it.
    if (cached && askedAs < heldAnswer) {
        return cached;
    }
    heldAnswer = askedAs;
    // A first profile is stored without being reported as changed. The cached object handed in
    // again has nothing to be compared with but itself.
    if (!cached || cached == fresh) {
        cached = fresh;
        return cached;
    }
    // The comparison has to come before the copy, after which both would be equal. Copying into
    // the held object, instead of replacing the pointer, is what lets everyone who holds it see
    // the change.
    if (!ShowsTheSame(*cached, *fresh)) {
        changed.push_back(fresh->PlayerId);
    }
    *cached = *fresh;
    return cached;
}

// Called once a whole answer is kept, so that a listener who looks up one player does not find
// another from the same answer still out of date.
void ProfileManager::RaiseUpdated(std::vector<int64_t> changed) {
    if (!changed.empty()) {
        OnProfilesUpdated.Raise(changed);
    }
}

Task<ProfileMap> ProfileManager::LoadPlayerProfiles(std::vector<int64_t> playerIds) {
    ProfileMap profiles;
    std::vector<int64_t> outlived;
    for (const int64_t playerId : playerIds) {
        // Say 1 is fresh, 2 has outlived its time and 3 is unknown: 1 and 2 go into the result
        // now, and 2 and 3 are asked for. If that fails, the old profile of 2 remains and 3 is
        // absent.
        if (PlayerProfilePtr cached = GetCachedProfile(playerId)) {
            profiles[playerId] = std::move(cached);
        }
        if (!HasFreshProfileCached(playerId)) {
            outlived.push_back(playerId);
        }
    }
    for (auto& [playerId, profile] : co_await ShareOrAsk(std::move(outlived))) {
        profiles[playerId] = std::move(profile);
    }
    co_return profiles;
}

Task<ProfileMap> ProfileManager::AskForPlayerProfiles(std::vector<int64_t> playerIds) {
    std::vector<int64_t> missing;
    for (const int64_t playerId : playerIds) {
        if (!Contains(missing, playerId)) {
            missing.push_back(playerId);
        }
    }
    // The ids 4, 4, 9 become one request for 4 and 9, and an empty list sends none. Ask also notes
    // this request as the one that later calls of LoadPlayerProfiles share.
    co_return missing.empty() ? ProfileMap() : co_await Ask(std::move(missing));
}

Task<ProfileMap> ProfileManager::ShareOrAsk(std::vector<int64_t> playerIds) {
    std::vector<int64_t> missing;
    // Keyed by number, so that a request shared by several of the ids is awaited once, and a later
    // request writes its profiles over those of an earlier one.
    std::map<std::uint64_t, Task<ProfileMap>> asks;
    for (const int64_t playerId : playerIds) {
        if (const auto ask = _asksInFlight.find(playerId); ask != _asksInFlight.end()) {
            asks.emplace(ask->second.Number, ask->second.Answer);
        } else if (!Contains(missing, playerId)) {
            missing.push_back(playerId);
        }
    }
    if (!missing.empty()) {
        const Task<ProfileMap> ask = Ask(std::move(missing));
        // Ask has just raised `_asksMade` to number this request.
        asks.emplace(_asksMade, ask);
    }
    ProfileMap profiles;
    for (const auto& [number, ask] : asks) {
        for (const auto& [playerId, profile] : co_await ask) {
            // A shared request may have been made for more players than this caller wants: of an
            // answer for 5, 6 and 7, a caller who asked for 5 gets only 5.
            if (Contains(playerIds, playerId)) {
                profiles[playerId] = profile;
            }
        }
    }
    co_return profiles;
}

// Not a coroutine itself: the entries in `_asksInFlight` are there when it returns, for the next
// caller to share. A newer ask takes over the entry of an older one.
Task<ProfileMap> ProfileManager::Ask(std::vector<int64_t> playerIds) {
    const std::uint64_t number = ++_asksMade;
    const Task<ProfileMap> answer = AskAgain(playerIds, number);
    for (const int64_t playerId : playerIds) {
        _asksInFlight.insert_or_assign(playerId, InFlight{number, answer});
    }
    answer.OnCompleted(Guarded(this, [this, number, playerIds] {
        for (const int64_t playerId : playerIds) {
            // An older ask that ends late must leave the newer entry alone. If asks 3 and 4 both
            // want player 9, the end of 3 finds number 4 there and erases nothing.
            if (const auto ask = _asksInFlight.find(playerId);
                ask != _asksInFlight.end() && ask->second.Number == number) {
                _asksInFlight.erase(ask);
            }
        }
    }));
    return answer;
}

Task<ProfileMap> ProfileManager::AskAgain(std::vector<int64_t> playerIds, std::uint64_t number) {
    ProfileMap profiles;
    const ProfileListResponse resolved = co_await _socialManager->PostCommand(ResolveProfilesCommand{playerIds});
    if (!resolved.Successful) {
        // Cached profiles are left as they were. The note lets WasLeftUnanswered tell a failed
        // request from a player whom the service does not know.
        _unanswered.insert(playerIds.begin(), playerIds.end());
        co_return profiles;
    }
    // Cleared for every id asked for, even one missing from the answer: the service did reply, so
    // its absence now means something.
    for (const int64_t playerId : playerIds) {
        _unanswered.erase(playerId);
    }
    std::vector<int64_t> changed;
    for (const auto& [playerId, profile] : resolved.Profiles) {
        if (profile) {
            // The result gets the object that Keep returns, which may be the cached one and may
            // hold a later answer than this.
            profiles[playerId] = Keep(profile, changed, number);
        }
    }
    RaiseUpdated(std::move(changed));
    co_return profiles;
}

Task<std::optional<std::vector<PlayerProfilePtr>>> ProfileManager::SearchForPlayers(std::string searchTerm, int count,
                                                                                    int offset) {
    // Numbered before it is sent, so that a slow search cannot overwrite a profile from an ask
    // made after it.
    const std::uint64_t number = ++_asksMade;
    const ProfileListResponse response = co_await _socialManager->PostCommand(
        FindPlayersCommand{.SearchTerm = std::move(searchTerm), .Count = count, .Offset = offset});
    if (!response.Successful) {
        Log.Error("Search failed - {}", response.ErrorCode);
        co_return std::nullopt;
    }
    std::vector<PlayerProfilePtr> found;
    const std::string locale = ServiceLocator::Preferences->Locale();
    std::vector<int64_t> changed;
    // Players are filtered after the service has counted them out, so a page can be short without
    // being the last: of 20 found, 3 in another language leave 17. Only those who pass are cached.
    for (const auto& [playerId, profile] : response.Profiles) {
        // A bot plays in every language, under the name that the player's own gives it.
        if (profile && !profile->IsMe() && !profile->IsDeleted && (profile->IsBot || PlaysIn(*profile, locale))) {
            found.push_back(Keep(profile, changed, number));
        }
    }
    RaiseUpdated(std::move(changed));
    co_return found;
}

void ProfileManager::UpdatePlayerProfilesFromTeam(const Team* team) {
    if (!team) {
        return;
    }
    std::set<int64_t> roster;
    std::vector<int64_t> shown;
    for (const TeamMemberPtr& member : team->Roster) {
        roster.insert(member->PlayerId);
        if (HasPlayerProfileCached(member->PlayerId)) {
            shown.push_back(member->PlayerId);
        }
    }
    for (const TeamJoinRequest& request : team->PendingRequests) {
        if (HasPlayerProfileCached(request.PlayerId) && !Contains(shown, request.PlayerId)) {
            shown.push_back(request.PlayerId);
        }
    }
    // For team 7, a roster member gets 7 and its emblem, a player marked 7 but not on the roster
    // gets 0 and no emblem, and an outsider marked 8 is untouched. The shared objects are written
    // directly, so their holders see it at once.
    for (const auto& [playerId, profile] : _cachedProfiles) {
        if (!profile) {
            continue;
        }
        if (roster.contains(playerId)) {
            profile->GuildId = team->TeamId;
            profile->GuildEmblem = team->Emblem;
        } else if (profile->GuildId == team->TeamId) {
            profile->GuildId = 0;
            profile->GuildEmblem.clear();
        }
    }
    // Those shown with the team come along with each answer of the team service, so that the lists that show them
    // have a new level or name by the team's next refresh; the others wait until they are shown.
    std::erase_if(shown, [this](int64_t playerId) { return _asksInFlight.contains(playerId); });
    if (!shown.empty() && _isEnabled) {
        // Nobody waits for this answer here; it reaches the screens through Keep and the event.
        WrapErrors(Ask(std::move(shown)));
    }
}

// False stands both for being offline and for a command that did not succeed.
Task<bool> ProfileManager::UpdatePlayerMeta(std::string metaData, int level, int progressionScore) {
    if (!_isEnabled) {
        co_return false;
    }
    const UpdateClientMetaDataCommand command{std::move(metaData), level, progressionScore};
    co_return (co_await _socialManager->PostCommand(command)).Successful;
}

Task<Texture> ProfileManager::LoadProfileImage(const PlayerProfile& profile) const {
    return LoadProfileImage(profile.AvatarUrl);
}

Task<Texture> ProfileManager::LoadProfileImage(std::string url) const {
    // Only the address is passed on, so the image cache makes the key from its hash and accepts
    // any copy on the device.
    return _isEnabled ? _socialManager->ProfileImageCache()->LoadProfileImage(std::move(url))
                      : CompletedTask(Texture());
}

Task<std::optional<std::string>> ProfileManager::GetCustomProfilePictureUrl(int64_t playerId) {
    if (!_isEnabled) {
        co_return std::nullopt;
    }
    // Only a signed address is remembered. After a failure there is no entry, and the next call
    // tries again.
    if (!_cachedProfilePictureGetUrls.contains(playerId)) {
        const std::optional<StorageUrl> address = co_await SignPictureUrl(SignedUrlAction::Get, playerId);
        if (!address) {
            co_return std::nullopt;
        }
        _cachedProfilePictureGetUrls[playerId] = address->FullUrl;
    }
    co_return _cachedProfilePictureGetUrls.at(playerId);
}

Task<std::optional<StorageUrl>> ProfileManager::GetCustomProfilePicturePostUrl() {
    // Signed anew on each call, unlike the addresses for reading.
    return SignPictureUrl(SignedUrlAction::Post, 0);
}

} // namespace glimmer
