#pragma once

#include "services/social/SocialCommand.h"
#include "services/social/teams/TeamRecords.h"

#include <string>
#include <vector>

namespace glimmer {

class TeamManager;

/// The team service's refusals, in an answer's "ErrorCode".
namespace TeamErrorCodes {
inline constexpr int TeamsNotSupported = 15000;
inline constexpr int TeamsCannotJoinSecond = 15001;
inline constexpr int TeamsStorageError = 15002;
inline constexpr int TeamsCannotJoinFull = 15003;
inline constexpr int TeamsNotAMember = 15004;
inline constexpr int TeamsAdminCantLeave = 15005;
inline constexpr int TeamsInsufficientLevel = 15006;
inline constexpr int TeamsPendingApproval = 15007;
inline constexpr int TeamsNameTooShort = 15008;
inline constexpr int TeamsNameTooLong = 15009;
inline constexpr int TeamsNameProfane = 15010;
inline constexpr int TeamsBadEmblem = 15011;
inline constexpr int TeamsBadPerms = 15012;
inline constexpr int TeamsNameChangedTooRecently = 15013;
inline constexpr int TeamsCantEditNewbieTeam = 15014;
} // namespace TeamErrorCodes

/// The team service's commands: ?Action=Team&TeamAction=... Several of them replace the team client's copy of my team
/// while they read their answer, so that the copy has changed before the caller resumes.
namespace social {

struct BaseTeamCommandResponse : BaseSocialCommandResponse {};

struct CreateRequestResponse : BaseTeamCommandResponse {
    TeamMemberRequestPtr NewRequest;
};

struct ClickRequestResponse : BaseTeamCommandResponse {
    TeamMemberRequestPtr NewRequest;
    std::string ClickerPayload;
    std::string Signature;
};

struct ClaimRequestResponse : BaseTeamCommandResponse {
    std::string ReceiverPayload;
    std::string Signature;
};

struct GetTeamSummariesResponse : BaseSocialCommandResponse {
    std::vector<TeamSummaryPtr> TeamSummaries;
};

struct SearchForTeamsResponse : BaseSocialCommandResponse {
    std::vector<TeamSummaryPtr> Results;
};

struct BaseTeamCommand {
    using Response = BaseTeamCommandResponse;
    static constexpr char ActionName[] = "Team";
    static constexpr char SubActionKey[] = "TeamAction";
};

/// A command whose answer may replace the team copy of `OwningManager`.
struct OwnedTeamCommand : BaseTeamCommand {
    Ref<TeamManager> OwningManager;
};

struct AbdicateLeadershipCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Abdicate";
    Json PostBody() const { return WithDeedKey({{"PlayerId", PlayerId}}, DeedKey); }
    void ParseResponse(const Json& answer, Response& response) const;
    /// The member who becomes leader.
    int64_t PlayerId = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct ApprovePendingInviteCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "ApproveInvite";
    Json PostBody() const { return WithDeedKey({{"PlayerId", PlayerId}}, DeedKey); }
    void ParseResponse(const Json& answer, Response& response) const;
    /// The player whose join request is approved.
    int64_t PlayerId = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct ClaimRequestRewardCommand : BaseTeamCommand {
    using Response = ClaimRequestResponse;
    static constexpr char SubAction[] = "ClaimRequest";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    int64_t ClickingPlayerId = 0;
    std::string RequestId;
    std::string GameSpecificData;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct ClickRequestCommand : BaseTeamCommand {
    using Response = ClickRequestResponse;
    static constexpr char SubAction[] = "ClickRequest";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    /// The poster.
    int64_t OwningPlayerId = 0;
    std::string RequestId;
    std::string GameSpecificData;
    std::string RequestType;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct CreateRequestCommand : BaseTeamCommand {
    using Response = CreateRequestResponse;
    static constexpr char SubAction[] = "CreateRequest";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    std::string RequestType;
    std::string GameSpecificData;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct CreateTeamCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Create";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t ProgressionScore = 0;
    int32_t MinLevel = 0;
    std::string TeamName;
    std::string EmblemOption;
    /// 1 for approval, 0 for any other policy.
    int32_t JoinPolicy = 0;
    int32_t MyLevel = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct EditTeamCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Edit";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t MinLevel = 0;
    std::string TeamName;
    std::string EmblemOption;
    int32_t JoinPolicy = 0;
    int32_t MyLevel = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct GetTeamSummariesCommand : BaseTeamCommand {
    using Response = GetTeamSummariesResponse;
    static constexpr char SubAction[] = "GetSummaries";
    Json PostBody() const { return {{"TeamIds", TeamIds}}; }
    void ParseResponse(const Json& answer, Response& response) const;
    std::vector<int64_t> TeamIds;
};

struct IgnorePendingInvitesCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "IgnoreInvites";
    Json PostBody() const { return {{"PlayerIds", PlayerIdsToIgnore}}; }
    void ParseResponse(const Json& answer, Response& response) const;
    std::vector<int64_t> PlayerIdsToIgnore;
};

struct JoinTeamCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Join";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t ProgressionScore = 0;
    int32_t Level = 0;
    int64_t TeamId = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct KickPlayerCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "KickPlayer";
    Json PostBody() const { return WithDeedKey({{"PlayerId", PlayerId}}, DeedKey); }
    void ParseResponse(const Json& answer, Response& response) const;
    /// The member removed.
    int64_t PlayerId = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct LeaveTeamCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Leave";
    Json PostBody() const { return WithDeedKey({{"ProgressionScore", ProgressionScore}}, DeedKey); }
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t ProgressionScore = 0;
    /// The deed's key, sent as "DeedKey" when there is one.
    std::string DeedKey;
};

struct RecommendTeamsCommand : BaseTeamCommand {
    using Response = SearchForTeamsResponse;
    static constexpr char SubAction[] = "Recommend";
    Json PostBody() const { return {{"Level", MyLevel}, {"Count", Count}, {"Offset", Offset}}; }
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t MyLevel = 0;
    int32_t Count = 100;
    int32_t Offset = 0;
};

/// An answer without "NewTeam" means that I am in no team any more.
struct RefreshTeamCommand : OwnedTeamCommand {
    using Response = SearchForTeamsResponse;
    static constexpr char SubAction[] = "Refresh";
    Json PostBody() const { return Json::object(); }
    void ParseResponse(const Json& answer, Response& response) const;
    /// Not sent.
    int32_t Count = 100;
};

/// The answer carries my "TeamMemberState", without which it fails.
struct RegisterForTeamsCommand : OwnedTeamCommand {
    static constexpr char SubAction[] = "Register";
    Json PostBody() const { return {{"ProgressionScore", ProgressionScore}}; }
    void ParseResponse(const Json& answer, Response& response) const;
    int32_t ProgressionScore = 0;
    /// Not sent: the service reads the level from the profile.
    int32_t Level = 0;
};

struct SearchForTeamsCommand : BaseTeamCommand {
    using Response = SearchForTeamsResponse;
    static constexpr char SubAction[] = "Search";
    Json PostBody() const { return {{"SearchTerm", SearchTerm}, {"Count", Count}, {"Offset", Offset}}; }
    void ParseResponse(const Json& answer, Response& response) const;
    std::string SearchTerm;
    int32_t Count = 100;
    int32_t Offset = 0;
};

} // namespace social
} // namespace glimmer
