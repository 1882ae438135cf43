/*
 * Builds the bodies of the profile commands and reads the answers of the two that return many
 * players. Both of those go through ReadProfiles, which walks an object keyed by player id and
 * takes a reader for the single profile. The commands that change the player's own profile only
 * build a body here, as OwnProfileCommand reads their answer.
 */
#include "services/social/ProfileCommands.h"

#include "common/Parse.h"
#include "engine/core/Logger.h"

#include <fmt/ranges.h>

namespace glimmer {
namespace {

constexpr Logger Log{"ProfileCommands"};

// Yields null without a log line, where ReadFoundProfile reports the same cases as errors.
PlayerProfilePtr ReadResolvedProfile(const Json& raw) {
    PlayerProfilePtr profile = PlayerProfile::Parse(raw);
    return profile && profile->IsValid() ? profile : nullptr;
}

PlayerProfilePtr ReadFoundProfile(const Json& raw) {
    PlayerProfilePtr profile = PlayerProfile::Parse(raw);
    if (!profile) {
        Log.Error("Blob was null!");
    } else if (!profile->IsValid()) {
        Log.Error("Player {} is invalid!", profile->PlayerId);
        return nullptr;
    }
    return profile;
}

void ReadProfiles(const Json& answer, std::string_view key, PlayerProfilePtr (*read)(const Json&),
                  ProfileListResponse& response) {
    if (!response.Successful) {
        return;
    }
    const Json* profiles = FindMember(answer, key);
    if (!profiles) {
        return response.Fail(SocialErrorCodes::FailedToRetrievePlayerProfile);
    }
    // Needed before the loop: items() also walks an array, with positions as keys, so a list would
    // pass for players 0, 1, 2.
    if (!profiles->is_object()) {
        throw std::invalid_argument(fmt::format("{} is not an object", key));
    }
    for (const auto& entry : profiles->items()) {
        const std::optional<int64_t> playerId = TryParseLong(entry.key());
        if (!playerId) {
            Log.Error("Failed to parse player id correctly {}", entry.key());
            // Profiles read before the bad key stay in the list, so check Successful before using
            // it.
            return response.Fail(SocialErrorCodes::ResponseParseError);
        }
        // The id comes from the key, not from the profile, so it is known even when the reader
        // gives null.
        response.Profiles.emplace_back(*playerId, read(entry.value()));
    }
}

} // namespace

Json FindPlayersCommand::PostBody() const {
    return {{"SearchType", "ByScreenName"},
            {"QueryArgs", {{"SearchTerm", SearchTerm}}},
            {"Count", Count},
            {"Offset", Offset}};
}

void FindPlayersCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadProfiles(answer, "SearchResults", ReadFoundProfile, response);
}

Json ResolveProfilesCommand::PostBody() const {
    return {{"PlayerIds", PlayerIds}};
}

void ResolveProfilesCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadProfiles(answer, "Results", ReadResolvedProfile, response);
}

Json UpdateClientMetaDataCommand::PostBody() const {
    return {{"ClientMeta", ClientMeta}, {"Level", Level}, {"ProgressionScore", ProgressionScore}};
}

Json UpdateFollowingCommand::PostBody() const {
    return {{"FollowingPid", FollowingPid}, {"IsFollowing", IsFollowing}, {"SendPushNotif", SendPushNotif}};
}

Json UpdatePrivateProfileCommand::PostBody() const {
    Json body{{"PrivateName", PrivateName}};
    // An empty address is left out of the body rather than sent as an empty string.
    if (!PrivateAvatarUrl.empty()) {
        body["PrivateAvatarUrl"] = PrivateAvatarUrl;
    }
    return body;
}

Json UpdateProfilePictureCommand::PostBody() const {
    return {{"ProfilePictureTimestamp", Timestamp}};
}

Json UpdateScreenNameCommand::PostBody() const {
    Json body{{"NewScreenName", NewScreenName}};
    // The icon travels as "AvatarUrl", and only when one was chosen.
    if (!NewProfileIcon.empty()) {
        body["AvatarUrl"] = NewProfileIcon;
    }
    return body;
}

Json ClaimInstallAttributionCommand::PostBody() const {
    // The ids go out as one string, not as an array: 12 and 34 become "12,34", and no ids give an
    // empty string.
    return {{"ClaimedPids", fmt::format("{}", fmt::join(ClaimedPids, ","))}};
}

Json ReportProfilePictureCommand::PostBody() const {
    return {{"PlayerId", PlayerId}};
}

} // namespace glimmer
