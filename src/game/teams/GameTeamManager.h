#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/UpdateManager.h"
#include "schema/player_command.pb.h"
#include "services/chat/ChatRecords.h"
#include "services/social/teams/TeamCommands.h"
#include "services/social/teams/TeamRecords.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class TeamManager;

/// What came of asking to join a team.
enum class JoinTeamResult {
    /// I am in the team now.
    Joined,
    /// My request waits for the team's approval.
    Requested,
    /// The service said no.
    Refused,
    /// No answer came: the service may have done it. The next attempt is the same deed, and is told what it did.
    Unanswered,
};

/// The subjects of the team deeds (`Deeds`), each followed by what it is done to.
namespace TeamDeeds {
inline constexpr std::string_view Create = "TeamCreate";
inline constexpr std::string_view Edit = "TeamEdit ";
inline constexpr std::string_view Join = "TeamJoin ";
inline constexpr std::string_view Leave = "TeamLeave ";
inline constexpr std::string_view Approve = "TeamApprove ";
inline constexpr std::string_view Kick = "TeamKick ";
inline constexpr std::string_view Abdicate = "TeamAbdicate ";
inline constexpr std::string_view Post = "TeamPost ";
/// An answer to a team-mate's request, which pays the helper.
inline constexpr std::string_view Help = "TeamHelp ";
/// The reward of an answer to my own request.
inline constexpr std::string_view Collect = "TeamCollect ";
} // namespace TeamDeeds

/// The game's one way to teams. It stands between the views and the team client and adds the game's own rules: when
/// I register, who may join, who counts as an officer, which join requests are stale, the cool-downs and bookkeeping of
/// help requests, the player commands that book their rewards and costs, and the signal that my team status changed.
/// Views reach my team through `MyTeam`, which is null while I am in none.
class GameTeamManager final : public Object, public IUpdateable {
public:
    /// Answers older than this no longer wait to be claimed: 14 days.
    static constexpr int32_t MaxClickDisplaySeconds = 1209600;

    /// Null before the social service has started.
    TeamManager* Service() const;
    /// Null while I am in no team.
    TeamPtr MyTeam() const;
    bool Enabled() const;
    bool IsUnlocked() const;
    bool HasRegistered() const;
    /// The global tuning's `teams`: the price of a team and the level requirements it may have.
    const game::TeamTuning& Tuning() const;
    /// The emblem names that a team may use; empty before the social service has started.
    std::vector<std::string> EmblemOptions() const;
    bool CurrentPlayerIsAtLeastOfficer() const;
    /// Answers waiting for me to claim them. The reward of a request is paid once, so the answers to a request whose
    /// reward I have collected wait for nothing any more.
    int32_t NumOutstandingClicks() const;
    /// Whether my record holds the reward of my request as collected: `recent_requests_claimed` holds its id joined
    /// to mine.
    static bool IsRewardCollected(const game::Player& record, const TeamMemberRequest& request);

    void Init();
    void Subscribe();
    void Unsubscribe();

    void Update() override;
    /// 120 s in a regular team, 600 s otherwise.
    float UpdateFrequencySeconds() const override;

    /// Registers me with the team service once a run, when teams are on and unlocked and I have not registered.
    /// True when a registration was sent, whatever the service said.
    Task<bool> RegisterIfRequired();
    /// As an officer, ignores the join requests of players who have found a team meanwhile. True when any were.
    Task<bool> FilterInvalidInvitesIfNeeded();
    /// Marks my team's row on the team boards of the loaded events.
    void InitTeamEventLeaderboards();

    // Team operations. Each raises `OnTeamStatusChanged` whatever the service said, but for `EditTeam`.

    /// 0 when made, else the service's code. Charges the team's price once it is made.
    Task<int32_t> CreateTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy, int32_t minLevel);
    /// 0 when changed, else the service's code.
    Task<int32_t> EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy, int32_t minLevel);
    /// Joins an open team or asks to join one that wants approval; `source` names the screen, for analytics. Marks
    /// the summary `IsAwaiting` when a request was accepted.
    Task<JoinTeamResult> JoinTeam(TeamSummaryPtr team, std::string source);
    Task<TeamAnswer> LeaveTeam();
    Task<TeamAnswer> KickPlayer(TeamMemberPtr teamMember);
    Task<TeamAnswer> AbdicateLeadershipTo(TeamMemberPtr teamMember);
    Task<TeamAnswer> ApproveJoinRequest(TeamJoinRequest request);
    Task<TeamAnswer> IgnoreJoinRequests(std::vector<TeamJoinRequest> requests);

    /// Whether the join button is offered.
    bool CanJoinTeam(const TeamSummary& teamInQuestion) const;

    /// From the cache when fetched before, unless it waits for my request to join, which is asked again; null when
    /// the service does not know the team or cannot be reached.
    Task<TeamSummaryPtr> GetTeamSummary(int64_t teamId);
    /// Always asks the service and caches what comes; empty when it cannot be reached.
    Task<std::vector<TeamSummaryPtr>> GetTeamSummaries(std::vector<int64_t> teamIds);
    /// Nothing when the service cannot be reached; an empty list when it found none.
    Task<std::optional<std::vector<TeamSummaryPtr>>> Search(std::string searchTerm);
    Task<std::optional<std::vector<TeamSummaryPtr>>> Recommend(int32_t count);

    // Help requests.

    /// Null when the configuration has none of that type.
    const TeamRequestConfiguration* GetConfiguration(std::string_view requestType) const;
    /// My posts of the type at or after `time`, in Unix seconds.
    int32_t CountRequestsSinceTime(std::string_view requestType, int64_t time) const;
    /// My claims of the type at or after `time`.
    int32_t CountClicksSinceTime(std::string_view requestType, int64_t time) const;
    /// A type without a configuration always is.
    bool IsOnSendCoolDown(std::string_view requestType) const;
    bool CanSendRequest(std::string_view requestType) const { return !IsOnSendCoolDown(requestType); }
    bool IsOnClickCoolDown(std::string_view requestType) const;
    /// Nothing when the service could not be reached.
    Task<std::optional<social::CreateRequestResponse>> PostTeamRequest(std::string requestType);
    /// Whether the help button is offered on a team-mate's request.
    bool CanClickRequest(const TeamMemberRequest& request) const;
    /// Answers a team-mate's request and books the answer's reward. The caller checks `CanClickRequest` first.
    Task<game::PlayerCommandResult> ClickRequest(TeamMemberRequestPtr request, std::string gameSpecificMeta);
    /// Collects the reward of one answer to my own request.
    Task<game::PlayerCommandResult> ClaimRequest(TeamMemberRequestPtr request, int64_t clickingPlayerId,
                                                 std::string gameSpecificMeta);
    /// Also while a help whose answer was lost waits to be sent again.
    bool IsBeingClicked(const TeamMemberRequest& request) const;
    bool IsBeingClaimed(const TeamMemberRequest& request, int64_t teamMemberId) const;
    bool ClickFailedThisSession(const TeamMemberRequest& request) const;
    /// Whether my claim of that answer was started in this run, and has not failed.
    bool ClaimedThisSession(const TeamMemberRequest& request, int64_t teamMemberId) const;
    /// The key of one answer to a request: "<UniqueId>-<answering player's id>".
    static std::string ClaimKey(const TeamMemberRequest& request, int64_t clickingPlayerId);

    /// Settles the team deeds that the save keeps from attempts whose answers never came: a team founded, a help
    /// given or a reward collected is sent again under its key and booked by its answer, once my team copy is the
    /// service's. With `atStart`, the start has just read my team as the service has it, and the deeds that book
    /// nothing are let go: the screens show what the service holds.
    Task<> SendKeptDeeds(bool atStart);

    /// Posts a localized line to my team's room, when it is loaded.
    void SendGenericTeamsChat(const game::LocalizationBlob& locBlob, ChatMessageSubType messageSubType) const;

    /// Re-raised from the team client.
    Event<TeamMemberPtr, TeamMemberRequestPtr, std::vector<RequestClicker>> OnNewRequestClickers;
    Event<TeamMemberPtr, TeamMemberRequestPtr> OnNewRequestPosted;
    Event<TeamPtr> OnCurrentTeamUpdated;
    /// My team status may have changed: by my own deed, or by the service's word that I am in another team or in
    /// none. Class-wide: subscribers need no instance.
    static inline Event<> OnTeamStatusChanged;

private:
    /// Lets the deed go when an answer came, whatever it said; false when none came.
    static Task<bool> FinishIfAnswered(int errorCode, std::string deedKey);
    /// Charges the team's price for a team that the service made, with the deed's end.
    Task<> BookCreated(int32_t answer, std::string deedKey);
    /// Pays the reward of a help that the service counted, or of one of my requests' answers that it let me collect,
    /// with the deed's end.
    static Task<game::PlayerCommandResult> BookHelp(std::optional<social::ClickRequestResponse> response,
                                                    std::string requestId, int64_t ownerId, std::string deedKey);
    static Task<game::PlayerCommandResult> BookCollected(std::optional<social::ClaimRequestResponse> response,
                                                         std::string requestId, int64_t clickerId, std::string deedKey);
    /// My team as the service has it now, and then the deeds that it lets me settle.
    Task<> RefreshAndSendKeptDeeds();
    /// One kept deed, sent again.
    Task<> SendKeptDeed(game::PendingDeed deed, bool atStart);

    void HandleTeamUpdated(const TeamPtr& team);
    /// Tells me that another member removed me from my team.
    void HandleRemovedFromTeam(const TeamPtr& former);
    void HandleRequestPosted(const TeamMemberPtr& member, const TeamMemberRequestPtr& request);
    void HandleNewRequestClickers(const TeamMemberPtr& member, const TeamMemberRequestPtr& request,
                                  const std::vector<RequestClicker>& clickers);
    void OnPlayerCommandProcessed();

    bool _didRegister = false;
    bool _subscribed = false;
    /// The team of my last team update, or 0: a change of it changes my status.
    int64_t _shownTeamId = 0;
    /// While my own leave is under way.
    bool _isLeaving = false;
    /// Requests whose click is under way, by `UniqueId`.
    std::set<std::string, std::less<>> _RequestsBeingClicked;
    /// Claims under way, by claim key.
    std::map<std::string, std::string, std::less<>> _RequestsBeingClaimed;
    std::set<std::string, std::less<>> _requestsClickedThisSessionFailed;
    std::set<std::string, std::less<>> _requestsClickedThisSession;
    /// Claim keys of the claims started in this run; a failed claim is taken out again.
    std::set<std::string, std::less<>> _requestsClaimedThisSession;
    std::map<int64_t, TeamSummaryPtr> _cachedTeamSummaries;
};

namespace ServiceLocator {
inline Slot<glimmer::GameTeamManager> Teams{"Teams"};
} // namespace ServiceLocator

} // namespace glimmer
