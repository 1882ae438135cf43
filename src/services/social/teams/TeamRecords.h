#pragma once

#include "common/Json.h"
#include "schema/values.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the team service describes teams. Each record is filled by its `BaseParse` from a parsed answer: a missing or
// mistyped key reads as its default, and a check that fails logs one line and makes the parse answer false. The
// records are shared by reference between the team client and the views.
namespace glimmer {

class Team;
struct TeamMember;
struct TeamMemberRequest;
struct TeamSummary;

using TeamPtr = std::shared_ptr<Team>;
using TeamMemberPtr = std::shared_ptr<TeamMember>;
using TeamMemberRequestPtr = std::shared_ptr<TeamMemberRequest>;
using TeamSummaryPtr = std::shared_ptr<TeamSummary>;

/// The service sends a member's role as its value.
enum class TeamRole : int32_t {
    /// Never sent: what `Team::GetRole` answers for a player outside the roster.
    NotAMember = -1,
    Member = 0,
    Officer = 1,
    Admin = 2,
    SecretAdmin = 3,
};

/// A value outside the three known ones is kept as it came.
enum class TeamJoinPolicy : int32_t {
    /// Joining needs no approval.
    TeamPolicyOpen = 0,
    /// A join request waits in the team's `PendingRequests` until it is approved or ignored.
    TeamPolicyApproval = 1,
    TeamPolicyClosed = 2,
};

/// "TeamPolicyOpen", ...; "unknown" for a value outside the three.
std::string_view ToString(TeamJoinPolicy policy);

/// The name up to, not including, its last "#"; the whole name without one.
std::string NameWithoutSuffix(std::string_view teamName);

/// A player who asked to join and waits for approval.
/// The team service's answer to what the player asked of it: done, or refused with the service's reason, the code of
/// its answer; where the service could not be reached the reason is not known and the code is 0.
struct TeamAnswer {
    bool Done = false;
    int Refusal = 0;

    explicit operator bool() const { return Done; }
};

struct TeamJoinRequest {
    int64_t PlayerId = 0;
    /// Not sent by the service.
    int64_t OccuredOn = 0;
    std::weak_ptr<const Team> ContainingTeam;

    bool BaseParse(const Json& raw, const Team& team);
};

/// Kept for the record's shape: no answer fills it.
struct TeamActionLogMessage {
    int64_t PlayerId = 0;
    std::string Message;
    int64_t OccuredOn = 0;
    std::string IP;
    std::weak_ptr<const Team> ContainingTeam;

    bool BaseParse(const Json& raw, const Team& team);
};

/// A team-mate who answered a help request.
struct RequestClicker {
    int64_t PlayerId = 0;
    int64_t ClickedOn = 0;
    /// What that team-mate's client sent with the answer.
    std::string MetaData;
    /// The poster has collected the reward of this answer.
    bool Claimed = false;

    bool BaseParse(const Json& raw);
};

/// A help request that a member posted and team-mates answer.
struct TeamMemberRequest {
    static constexpr char RequestTypeSwap[] = "SwapRequest";

    /// For the poster, read from `ReceiverPayload`.
    std::vector<game::Grant> ReceiverGrants;
    /// For each team-mate who answers, read from `ClickerPayload`.
    std::vector<game::Grant> ClickerGrants;
    std::string UniqueId;
    /// The member who posted it.
    int64_t PlayerId = 0;
    /// In Unix seconds.
    int64_t PostedOn = 0;
    int64_t ExpiresOn = 0;
    /// The key of its `TeamRequestConfiguration`.
    std::string Type;
    /// A `GenericGrantList` in its JSON form.
    std::string ClickerPayload;
    std::string ReceiverPayload;
    /// How many team-mates can answer it.
    int32_t ClickersMax = 0;
    std::string GameSpecificMetaData;
    std::string GameSpecificUserData;
    /// By the answering player's id.
    std::map<int64_t, RequestClicker> Clickers;

    /// Reads the keys, then both payloads into grants; fails unless both convert.
    bool BaseParse(const Json& raw);
    /// The payload-to-grants step of `BaseParse`; `raw` is not read.
    bool Parse(const Json& raw);
};

/// One member of a team.
struct TeamMember {
    int64_t PlayerId = 0;
    TeamRole Role = TeamRole::Member;
    int64_t JoinedOn = 0;
    std::weak_ptr<const Team> ContainingTeam;
    /// What the game publishes about the member.
    std::string GameSpecificData;
    /// The member's open help requests.
    std::vector<TeamMemberRequestPtr> OutstandingRequests;
    int32_t WeeklyHelps = 0;

    bool BaseParse(const Json& raw, const Team& team);
    /// Null when the member has no open request of that id.
    TeamMemberRequestPtr GetTeamMemberRequest(std::string_view uniqueId) const;
};

/// The short form of a team, shown in lists and search results.
struct TeamSummary {
    int64_t TeamId = 0;
    std::string TeamName;
    int32_t TeamMemberCount = 0;
    int32_t TeamMemberCapacity = 0;
    std::string TeamLanguage;
    std::string TeamCountry;
    TeamJoinPolicy JoinPolicy = TeamJoinPolicy::TeamPolicyOpen;
    int32_t TotalProgressionScore = 0;
    std::string TeamEmblem;
    bool IsNewbieGuild = false;
    int32_t WeeklyHelps = 0;
    int32_t MinLevel = 0;
    /// The player asked to join and waits for approval; also set by the game side after such a request.
    bool IsAwaiting = false;

    bool BaseParse(const Json& raw);
    std::string TeamNameWithoutSuffix() const { return NameWithoutSuffix(TeamName); }
};

/// A whole team, with its roster and pending join requests. Held by `TeamPtr`, so that its members can name it.
class Team : public std::enable_shared_from_this<Team> {
public:
    /// Null when the parse fails.
    static TeamPtr Parse(const Json& raw);

    int64_t TeamId = 0;
    int64_t AppId = 0;
    std::string Country;
    std::string Language;
    /// Possibly with a "#" suffix.
    std::string TeamName;
    /// One of the service's emblem options. Resolve it with `TeamEmblems::AssetPath` before showing it.
    std::string Emblem;
    int64_t CreatedOn = 0;
    int32_t MinLevel = 0;
    int32_t TotalProgressionScore = 0;
    /// The team's weekly volume of help requests.
    int32_t RecentHelps = 0;
    /// In the order of the answer.
    std::vector<TeamMemberPtr> Roster;
    std::vector<TeamActionLogMessage> ActionLogs;
    bool IsNewbieGuild = false;
    TeamJoinPolicy JoinPolicy = TeamJoinPolicy::TeamPolicyOpen;
    std::vector<TeamJoinRequest> PendingRequests;
    int32_t MaxCapacity = 0;
    int64_t LastUpdated = 0;
    int64_t LastNameChanged = 0;

    bool BaseParse(const Json& raw);

    std::string TeamNameWithoutSuffix() const { return NameWithoutSuffix(TeamName); }
    /// `NotAMember` for a player outside the roster.
    TeamRole GetRole(int64_t playerId) const;
    /// Null for a player outside the roster.
    TeamMemberPtr GetMember(int64_t playerId) const;
    TeamSummaryPtr ToSummary() const;
};

/// The player's own history of one request type, in Unix seconds.
struct TeamMemberRequestTypeState {
    std::string RequestType;
    std::vector<int64_t> RecentClicks;
    std::vector<int64_t> RecentSends;

    bool BaseParse(const Json& raw, std::string requestType);
};

/// The player's help-request history by type. Nothing is ever pruned: counting from a time leaves old entries out.
struct TeamMemberRequestState {
    std::map<std::string, TeamMemberRequestTypeState, std::less<>> StateByType;

    bool BaseParse(const Json& raw);

    /// Entries at or after `threshold`; 0 for a type without a state.
    int32_t CountSendsSince(std::string_view requestType, int64_t threshold) const;
    int32_t CountClicksSince(std::string_view requestType, int64_t threshold) const;
    void RecordSend(const std::string& requestType, int64_t timestamp);
    void RecordClick(const std::string& requestType, int64_t timestamp);
};

/// The local player's team state, which the own profile holds as its `TeamState`.
struct TeamMemberState {
    std::optional<TeamMemberRequestState> RequestState;

    bool BaseParse(const Json& raw);
};

/// The limits of one request type.
struct TeamRequestConfiguration {
    std::string RequestType;
    int32_t ReceiverLimitCount = 0;
    /// Seconds.
    int32_t ReceiverLimitFreq = 0;
    int32_t ClickerLimitCount = 0;
    int32_t ClickerLimitFreq = 0;
    /// Part of the record; nothing in the client reads it.
    int32_t UniqueClickerCount = 0;

    bool BaseParse(const Json& raw, std::string requestType);
};

/// The team section of the social start-up answer.
struct TeamConfiguration {
    std::map<std::string, TeamRequestConfiguration, std::less<>> _RequestConfigurations;
    bool AllowNewbieTeams = false;
    int32_t MaxTeamSizeDefault = 0;
    int32_t NewbieTeamSize = 0;

    /// Always true.
    bool BaseParse(const Json& raw);
    /// Null when the configuration has none of that type.
    const TeamRequestConfiguration* Find(std::string_view requestType) const;
};

} // namespace glimmer
