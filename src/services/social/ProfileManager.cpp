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
    const bool isEnglish = profile.Language.empty() || ToLower(profile.Language).starts_with("en");
    return EqualsIgnoreCase(profile.Language, locale) || (isEnglish && locale.starts_with("en"));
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
            if (option.is_string() && !option.get_ref<const std::string&>().empty()) {
                _availableProfileImages.push_back(option);
            }
        }
    }
}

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
    _currentPlayer = profile;
    OnMyProfileUpdated.Raise(profile);
}

PlayerProfilePtr ProfileManager::GetCachedProfile(int64_t playerId) const {
    return ValueOr(_cachedProfiles, playerId);
}

void ProfileManager::Add(const PlayerProfilePtr& profile) {
    _cachedProfiles[profile->PlayerId] = profile;
}

Task<ProfileMap> ProfileManager::LoadPlayerProfiles(std::vector<int64_t> playerIds) {
    ProfileMap profiles;
    std::vector<int64_t> missing;
    for (const int64_t playerId : playerIds) {
        if (PlayerProfilePtr cached = GetCachedProfile(playerId)) {
            profiles[playerId] = std::move(cached);
        } else if (!Contains(missing, playerId)) {
            missing.push_back(playerId);
        }
    }
    if (missing.empty()) {
        co_return profiles;
    }

    const ProfileListResponse resolved = co_await _socialManager->PostCommand(ResolveProfilesCommand{missing});
    if (!resolved.Successful) {
        co_return profiles;
    }
    for (const auto& [playerId, profile] : resolved.Profiles) {
        if (profile) {
            profile->ParseIfNecessary();
            profiles[playerId] = profile;
            Add(profile);
        }
    }
    co_return profiles;
}

Task<std::vector<PlayerProfilePtr>> ProfileManager::SearchForPlayers(std::string searchTerm, int count, int offset) {
    const ProfileListResponse response = co_await _socialManager->PostCommand(
        FindPlayersCommand{.SearchTerm = std::move(searchTerm), .Count = count, .Offset = offset});
    std::vector<PlayerProfilePtr> found;
    if (!response.Successful) {
        Log.Error("Search failed - {}", response.ErrorCode);
        co_return found;
    }
    const std::string locale = ServiceLocator::Preferences->Locale();
    for (const auto& [playerId, profile] : response.Profiles) {
        if (profile && !profile->IsMe() && !profile->IsDeleted && PlaysIn(*profile, locale)) {
            found.push_back(profile);
            Add(profile);
        }
    }
    co_return found;
}

void ProfileManager::UpdatePlayerProfilesFromTeam(const Team* team) {
    if (!team) {
        return;
    }
    std::set<int64_t> roster;
    for (const TeamMemberPtr& member : team->Roster) {
        roster.insert(member->PlayerId);
    }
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
}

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
    return _isEnabled ? _socialManager->ProfileImageCache()->LoadProfileImage(std::move(url))
                      : CompletedTask(Texture());
}

Task<std::optional<std::string>> ProfileManager::GetCustomProfilePictureUrl(int64_t playerId) {
    if (!_isEnabled) {
        co_return std::nullopt;
    }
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
    return SignPictureUrl(SignedUrlAction::Post, 0);
}

} // namespace glimmer
