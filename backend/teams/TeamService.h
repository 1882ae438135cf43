#pragma once

#include "backend/core/Call.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// What the parts of the team service share: its refusals, its content, a team's row and the checks that its actions
/// make. The services that build on teams use `Teams.h`.
namespace glimmer::backend::teams {

/// The team service's refusals, in the client's numbering.
constexpr auto TeamsNotSupported = static_cast<ErrorCode>(15000);
constexpr auto TeamsCannotJoinSecond = static_cast<ErrorCode>(15001);
constexpr auto TeamsStorageError = static_cast<ErrorCode>(15002);
constexpr auto TeamsCannotJoinFull = static_cast<ErrorCode>(15003);
constexpr auto TeamsNotAMember = static_cast<ErrorCode>(15004);
constexpr auto TeamsAdminCantLeave = static_cast<ErrorCode>(15005);
constexpr auto TeamsInsufficientLevel = static_cast<ErrorCode>(15006);
constexpr auto TeamsPendingApproval = static_cast<ErrorCode>(15007);
constexpr auto TeamsNameTooShort = static_cast<ErrorCode>(15008);
constexpr auto TeamsNameTooLong = static_cast<ErrorCode>(15009);
constexpr auto TeamsNameProfane = static_cast<ErrorCode>(15010);
constexpr auto TeamsBadEmblem = static_cast<ErrorCode>(15011);
constexpr auto TeamsBadPerms = static_cast<ErrorCode>(15012);
constexpr auto TeamsNameChangedTooRecently = static_cast<ErrorCode>(15013);
constexpr auto TeamsCantEditNewbieTeam = static_cast<ErrorCode>(15014);

// The roles as the client numbers them.
constexpr std::int64_t RoleMember = 0;
constexpr std::int64_t RoleOfficer = 1;
constexpr std::int64_t RoleAdmin = 2;

constexpr std::int64_t PolicyOpen = 0;
constexpr std::int64_t PolicyApproval = 1;
constexpr std::int64_t PolicyClosed = 2;

constexpr std::size_t MaxLabelBytes = 64;
constexpr std::size_t MaxMetaBytes = 1024;

struct RequestKind {
    std::int64_t ClickerMax = 1;
    std::int64_t LifetimeSeconds = SecondsPerDay;
    std::string ClickerPayload;
    std::string ReceiverPayload;
    std::int64_t ReceiverLimitCount = 0;
    std::int64_t ReceiverLimitFreq = 0;
    std::int64_t ClickerLimitCount = 0;
    std::int64_t ClickerLimitFreq = 0;
};

struct BotTeam {
    std::string Name;
    std::string Emblem;
    std::int64_t MinLevel = 0;
    std::vector<PlayerId> Members;
    /// The name in other languages: {"fr": {"Name": "Légendes du nénuphar"}}.
    Json Translations = Json::object();
};

/// The backend's team content (config/teams.json).
struct Setup {
    Json Configuration;
    std::vector<std::string> EmblemOptions;
    std::map<std::string, RequestKind, std::less<>> Requests;
    std::int64_t NameChangeSeconds = SecondsPerDay;
    std::int64_t Capacity = 30;
    std::vector<BotTeam> BotTeams;
};

struct TeamRow {
    std::int64_t Id = 0;
    std::string Name;
    std::string Emblem;
    std::string Language;
    std::int64_t MinLevel = 0;
    std::int64_t Policy = 0;
    std::int64_t Capacity = 0;
    bool IsNewbie = false;
    std::int64_t NameChangedOn = 0;
    std::string Room;
};

/// The setup of the backend's config folder, read once.
const Setup& SetupOf(const World& world);

std::optional<TeamRow> FindTeam(Database& db, std::int64_t teamId);
std::optional<std::int64_t> RoleOf(Database& db, std::int64_t teamId, PlayerId player);
std::int64_t MemberCount(Database& db, std::int64_t teamId);
/// The caller's team, which the action needs.
TeamRow RequireMyTeam(Call& call);

/// Forgets the requests whose answers can no longer be claimed, and the history past its time.
void Forget(Call& call);
/// "Helps this week", the one measure of the team's rows and of the team: answers given to team-mates' requests in
/// the last seven days.
std::int64_t WeeklyHelpsOf(Call& call, PlayerId player);
/// The same, summed over the team's members as it now stands.
std::int64_t WeeklyHelpsOfTeam(Call& call, std::int64_t teamId);
/// A request as the client reads it, from a row of `team_requests` from its id to its metadata.
Json DescribeRequest(Database& db, const Row& row);
/// The caller's "TeamMemberState": the times of their recent requests and answers, by type.
Json DescribeState(Call& call);

Json CreateRequest(Call& call);
Json ClickRequest(Call& call);
Json ClaimRequest(Call& call);

} // namespace glimmer::backend::teams
