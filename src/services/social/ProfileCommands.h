/*
 * Declares the profile commands of the social service as plain structs: a caller fills in the
 * fields, and PostBody turns them into JSON. Commands that change the player's own profile inherit
 * their Response and ParseResponse from OwnProfileCommand. The two lookups share
 * ProfileListResponse and read it themselves, and the remaining commands use the basic response.
 */
#pragma once

#include "services/social/OwnProfileCommand.h"

namespace glimmer {

struct ProfileListResponse : BaseSocialCommandResponse {
    /// By player id, in the service's order. Null for an id that was answered without a usable profile.
    std::vector<std::pair<int64_t, PlayerProfilePtr>> Profiles;
};

// The action and the sub-action's key are shared by searches; the derived command supplies the
// SubAction.
struct BaseSearchCommand {
    static constexpr char ActionName[] = "Search";
    static constexpr char SubActionKey[] = "SearchAction";
};

struct FindPlayersCommand : BaseSearchCommand {
    using Response = ProfileListResponse;
    static constexpr char SubAction[] = "FindPlayer";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    std::string SearchTerm;
    // Both are sent as they stand. Nothing here advances Offset, so a caller that wants further
    // results has to.
    int32_t Count = 100;
    int32_t Offset = 0;
};

struct ResolveProfilesCommand {
    using Response = ProfileListResponse;
    static constexpr char ActionName[] = "ResolveProfiles";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    std::vector<int64_t> PlayerIds;
};

// Its answer is not read as a profile, so publishing meta does not bring back a fresh copy of the
// player's own.
struct UpdateClientMetaDataCommand {
    using Response = BaseSocialCommandResponse;
    static constexpr char ActionName[] = "UpdateMeta";
    Json PostBody() const;

    std::string ClientMeta;
    int32_t Level = 0;
    int32_t ProgressionScore = 0;
};

struct UpdateFollowingCommand : OwnProfileCommand {
    static constexpr char ActionName[] = "UpdateFollowing";
    Json PostBody() const;

    int64_t FollowingPid = 0;
    // Starts as false, so a caller that wants to follow someone must set it.
    bool IsFollowing = false;
    bool SendPushNotif = false;
};

struct UpdatePrivateProfileCommand : OwnProfileCommand {
    static constexpr char ActionName[] = "UpdatePrivateProfile";
    Json PostBody() const;

    // Sent even when empty, unlike the address below.
    std::string PrivateName;
    /// Empty keeps the present one.
    std::string PrivateAvatarUrl;
};

struct UpdateProfilePictureCommand : OwnProfileCommand {
    static constexpr char ActionName[] = "UpdateProfilePicture";
    Json PostBody() const;

    /// In Unix seconds.
    int64_t Timestamp = 0;
};

struct UpdateScreenNameCommand : OwnProfileCommand {
    static constexpr char ActionName[] = "UpdateScreenName";
    Json PostBody() const;

    // Goes into the body even when only the icon is to change.
    std::string NewScreenName;
    /// Empty keeps the present one.
    std::string NewProfileIcon;
};

struct ClaimInstallAttributionCommand : OwnProfileCommand {
    static constexpr char ActionName[] = "ClaimInstallAttribution";
    Json PostBody() const;

    std::vector<int64_t> ClaimedPids;
};

// Like the searches, reports share one action and are told apart by the SubAction of the derived
// command.
struct BasePlayerReportingCommand {
    static constexpr char ActionName[] = "PlayerReporting";
    static constexpr char SubActionKey[] = "ReportAction";
};

struct ReportProfilePictureCommand : BasePlayerReportingCommand {
    using Response = BaseSocialCommandResponse;
    static constexpr char SubAction[] = "ProfilePicture";
    Json PostBody() const;

    int64_t PlayerId = 0;
};

} // namespace glimmer
