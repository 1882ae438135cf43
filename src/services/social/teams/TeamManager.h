#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "services/social/teams/TeamCommands.h"
#include "services/social/teams/TeamRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class ITimeProvider;
class SocialManager;
struct ChatMessage;
struct ChatRoomMembership;
struct InitSocialResult;

/// The social service's team client. It holds the one copy of my team that every view reads, posts every team
/// command, and merges the help-request news that comes through the team chat. `GameTeamManager` is its one caller
/// and subscriber; views go through that. Enabled or disabled holds for the whole run.
class TeamManager final : public Object {
public:
    /// Reads "TeamConfiguration", "TeamEmblemOptions" and "MyTeam" of the start-up answer; answers `Enabled`.
    Task<bool> Init(Ref<glimmer::SocialManager> social, InitSocialResult initResult,
                    std::shared_ptr<const ITimeProvider> timeProvider);
    /// Offline: teams stay disabled and nothing is read.
    void InitDisabled(Ref<glimmer::SocialManager> social);

    const std::vector<std::string>& EmblemOptions() const { return _emblemOptions; }
    const ITimeProvider* TimeProvider() const { return _timeProvider.get(); }
    /// Null while I am in no team. Replaced, not changed, by most answers: look it up again after a wait.
    const TeamPtr& MyTeam() const { return _myTeam; }
    /// Null when the start-up answer had none.
    const TeamConfiguration* Configuration() const { return _teamConfiguration ? &*_teamConfiguration : nullptr; }
    Ref<glimmer::SocialManager> SocialManager() const { return _socialManager; }
    bool Enabled() const { return _enabled; }
    /// My own profile's team state; null without an own profile or before I have registered.
    TeamMemberState* MyState() const;
    bool HasRegistered() const;

    // The team commands. The bool ones answer the service's success, the lists null on failure, create and edit 0
    // or the service's code. A failure of the transport faults the task. Those that do something for the player once
    // take the key of their deed (`Deeds`), with which the service answers a repeat as it answered the deed.

    /// False without sending while disabled.
    Task<bool> DoRegistration(int32_t progressionScore, int32_t level);
    /// False without sending while disabled.
    Task<bool> RefreshMyTeam();
    Task<int32_t> CreateTeam(std::string teamName, int32_t progressionScore, std::string emblem, TeamJoinPolicy policy,
                             int32_t minLevel, int32_t myLevel, std::string deedKey = {});
    Task<int32_t> EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy, int32_t minLevel,
                           int32_t myLevel, std::string deedKey = {});
    /// With the service's reason when it did not join, as `LeaveTeam`.
    Task<TeamAnswer> JoinTeam(int64_t teamId, int32_t level, int32_t progressionScore, std::string deedKey = {});
    Task<TeamAnswer> LeaveTeam(int32_t progressionScore, std::string deedKey = {});
    Task<TeamAnswer> KickPlayer(TeamMemberPtr teamMember, std::string deedKey = {});
    Task<TeamAnswer> AbdicateLeadershipTo(TeamMemberPtr teamMember, std::string deedKey = {});
    Task<TeamAnswer> ApproveJoinRequest(TeamJoinRequest request, std::string deedKey = {});
    Task<TeamAnswer> IgnoreJoinRequests(std::vector<TeamJoinRequest> requests);
    Task<std::optional<std::vector<TeamSummaryPtr>>> GetTeamSummaries(std::vector<int64_t> teamIds);
    Task<std::optional<std::vector<TeamSummaryPtr>>> DoSearch(std::string searchTerm, int32_t count, int32_t offset);
    Task<std::optional<std::vector<TeamSummaryPtr>>> DoRecommend(int32_t level, int32_t count, int32_t offset);

    // Help requests. The new request reaches my team copy through the team chat, not through this answer.
    Task<std::optional<social::CreateRequestResponse>> CreateRequest(std::string type, std::string metaData,
                                                                     std::string deedKey = {});
    /// Merges the answer's `NewRequest` into my team copy.
    Task<std::optional<social::ClickRequestResponse>> ClickRequest(TeamMemberPtr owningMember,
                                                                   TeamMemberRequestPtr request,
                                                                   std::string gameSpecificMeta,
                                                                   std::string deedKey = {});
    /// Marks the answer claimed while the claim is under way, and unmarks it when the claim fails. Nothing, and
    /// nothing sent, for an answer that is unknown or claimed already.
    Task<std::optional<social::ClaimRequestResponse>> ClaimRequest(TeamMemberRequestPtr request,
                                                                   int64_t clickingPlayerId,
                                                                   std::string gameSpecificMeta,
                                                                   std::string deedKey = {});

    /// Send again a help or a claim whose deed the save keeps from an attempt that had no answer, whatever my team copy
    /// says of it now: the service answers it as it answered the deed.
    Task<std::optional<social::ClickRequestResponse>> ClickKeptRequest(int64_t owningPlayerId, std::string requestId,
                                                                       std::string requestType,
                                                                       std::string gameSpecificMeta,
                                                                       std::string deedKey);
    Task<std::optional<social::ClaimRequestResponse>> ClaimKeptRequest(std::string requestId, int64_t clickingPlayerId,
                                                                       std::string gameSpecificMeta,
                                                                       std::string deedKey);

    /// Null when the configuration has none of that type, or there is no configuration.
    const TeamRequestConfiguration* GetRequestConfiguration(std::string_view requestType) const;

    // Called back by the commands and the chat.

    /// Replaces or clears my team copy, keeps my profile's `GuildId` in step and raises `OnCurrentTeamUpdated`.
    void UpdateMyTeam(TeamPtr team, std::string_view source);
    void UpdateMyState(std::shared_ptr<TeamMemberState> state);
    void JoinTeamChat(ChatRoomMembership membership);
    /// A "TeamRequest" data update of the team chat.
    void ProcessTeamRequestUpdate(const ChatMessage& message);
    void AddOrUpdateRequest(TeamMemberRequestPtr request);

    static void LogTeamJoin(const Team& team, std::string_view source);
    static void LogTeamLeave(const Team& team, std::string_view source);

    /// New answers to a help request already known.
    Event<TeamMemberPtr, TeamMemberRequestPtr, std::vector<RequestClicker>> OnNewRequestClickers;
    /// A help request not known before.
    Event<TeamMemberPtr, TeamMemberRequestPtr> OnNewRequestPosted;
    /// My team copy was replaced (a team) or cleared (null).
    Event<TeamPtr> OnCurrentTeamUpdated;
    /// The service says I am in my team no more, though I did not leave it: another member removed me. It carries
    /// the team I was in, and comes before `OnCurrentTeamUpdated` clears my copy.
    Event<TeamPtr> OnRemovedFromTeam;
    Event<std::shared_ptr<TeamMemberState>> OnTeamMemberStateUpdated;

private:
    /// A help or a claim as it goes to the service; a help's new state is merged into my team copy.
    Task<social::ClickRequestResponse> PostClick(int64_t owningPlayerId, std::string requestId, std::string requestType,
                                                 std::string gameSpecificMeta, std::string deedKey);
    Task<social::ClaimRequestResponse> PostClaim(std::string requestId, int64_t clickingPlayerId,
                                                 std::string gameSpecificMeta, std::string deedKey);

    Ref<glimmer::SocialManager> _socialManager;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::optional<TeamConfiguration> _teamConfiguration;
    TeamPtr _myTeam;
    std::vector<std::string> _emblemOptions;
    bool _enabled = false;
};

} // namespace glimmer
