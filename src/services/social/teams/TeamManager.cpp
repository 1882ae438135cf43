/*
 * Keeps the player's team in step with the social service. Each request is built as a command and
 * posted through `_socialManager`, so `Init` or `InitDisabled` must have run first. Commands made
 * by `OwnedBy` carry this manager, through which their answers come back to `UpdateMyTeam` and its
 * siblings; the rest only return data, or are merged here. Help requests take a second road: chat
 * messages and click answers both end in `AddOrUpdateRequest`. `_myTeam` can be replaced during
 * any `co_await`, so nothing read from it before a wait should be taken as current afterwards.
 */
#include "services/social/teams/TeamManager.h"

#include "base/TimeManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "services/chat/ChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamStats.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamManager"};

// Approval goes out as 1 and every other policy as 0, so a policy added to the enum is sent as 0
// until it gets a case here.
int32_t PolicyOnTheWire(TeamJoinPolicy policy) {
    return policy == TeamJoinPolicy::TeamPolicyApproval ? 1 : 0;
}

/// A command whose answer updates this manager's copy of my team.
template <class Command>
Command OwnedBy(TeamManager* manager) {
    // The braces value-initialise the command, so a field the caller leaves alone starts from its
    // default.
    Command command{};
    command.OwningManager = manager;
    return command;
}

// For the commands aimed at one other player: kicking, handing over leadership and approving a
// join request. The caller still adds the deed key.
template <class Command>
Command WithPlayer(TeamManager* manager, int64_t playerId) {
    Command command = OwnedBy<Command>(manager);
    command.PlayerId = playerId;
    return command;
}

// No team counts as 0, so `RefreshMyTeam` also sees a change between no team and a team with
// members: null to a roster of 3 compares 0 with 3.
std::size_t RosterSize(const TeamPtr& team) {
    return team ? team->Roster.size() : 0;
}

/// The service's reason goes with its refusal, for the screen to tell.
TeamAnswer AnswerOf(const ServiceResponse& answer) {
    // On success `Refusal` is OK whatever code the answer carries, so a screen can't show a stale
    // reason beside a success.
    return {.Done = answer.Successful, .Refusal = answer.Successful ? ServiceErrorCodes::OK : answer.ErrorCode};
}

} // namespace

// Teams end up enabled only if the configuration is an object and at least one usable emblem was
// read. `_enabled` is set early and then withdrawn by whichever check fails, so its value counts
// only at the end.
Task<bool> TeamManager::Init(Ref<glimmer::SocialManager> social, InitSocialResult initResult,
                             std::shared_ptr<const ITimeProvider> timeProvider) {
    // Both are stored before the first early return, so the getters work even when teams turn out
    // to be disabled.
    _socialManager = social;
    _timeProvider = std::move(timeProvider);
    const Json& raw = initResult.RawResponse;
    const Json* configuration = FindMember(raw, "TeamConfiguration");
    if (!configuration) {
        _enabled = false;
        co_return false;
    }
    _enabled = true;
    // A "TeamConfiguration" that is present but not an object, JSON null included, disables teams,
    // yet the emblems below are still read.
    if (configuration->is_object()) {
        TeamConfiguration read;
        read.BaseParse(*configuration);
        _teamConfiguration = std::move(read);
    } else {
        Log.Info("No configuration provided, teams will not be enabled");
        _enabled = false;
    }
    if (const Json* emblems = SafeGetList(raw, "TeamEmblemOptions")) {
        for (const Json& emblem : *emblems) {
            // A bad entry is skipped and doesn't fail the whole list: ["Star", 3, ""] logs two
            // errors, keeps "Star" and leaves teams enabled.
            if (emblem.is_string() && !emblem.get<std::string>().empty()) {
                _emblemOptions.push_back(emblem.get<std::string>());
            } else {
                Log.Error("Emblem wasn't a string?");
            }
        }
    } else {
        _enabled = false;
    }
    if (_emblemOptions.empty()) {
        Log.Error("No valid emblem options available, disabling teams");
        // `MyTeam` is read only if `_enabled` survived the checks above, so a disabled manager
        // starts without a team. A team that fails to parse leaves `_myTeam` null but doesn't
        // disable teams.
        _enabled = false;
    } else if (const Json* myTeam = SafeGetDict(raw, "MyTeam"); _enabled && myTeam) {
        _myTeam = Team::Parse(*myTeam);
        if (!_myTeam) {
            Log.Error("Failed to parse team correctly");
        }
    }
    co_return _enabled;
}

// Leaves `_timeProvider` unset, so `TimeProvider()` answers null after this path.
void TeamManager::InitDisabled(Ref<glimmer::SocialManager> social) {
    _socialManager = social;
    _enabled = false;
}

// Looks the state up anew through the own profile, and each link in that chain may be null. The
// pointer is borrowed from the profile's `TeamState`, which `UpdateMyState` replaces, so don't
// hold it across a wait.
TeamMemberState* TeamManager::MyState() const {
    const Ref<ProfileManager> profiles = _socialManager ? _socialManager->Profiles() : nullptr;
    const PlayerProfilePtr me = profiles ? profiles->Me() : nullptr;
    return me ? me->TeamState.get() : nullptr;
}

// Registration has no flag of its own: having a team state is what counts. An `UpdateMyState` with
// null therefore makes the player unregistered again.
bool TeamManager::HasRegistered() const {
    return MyState() != nullptr;
}

// A true answer doesn't store the state here; `HasRegistered` follows the profile's `TeamState`,
// which `UpdateMyState` sets.
Task<bool> TeamManager::DoRegistration(int32_t progressionScore, int32_t level) {
    if (!_enabled) {
        co_return false;
    }
    Log.Info("Beginning team registration");
    auto command = OwnedBy<social::RegisterForTeamsCommand>(this);
    command.ProgressionScore = progressionScore;
    command.Level = level;
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Registered for teams successfully!");
    }
    co_return answer.Successful;
}

Task<bool> TeamManager::RefreshMyTeam() {
    if (!_enabled) {
        co_return false;
    }
    // Taken before the wait, because the answer may replace `_myTeam` while this coroutine is
    // suspended.
    const std::size_t rosterBefore = RosterSize(_myTeam);
    Log.Info("Beginning team refresh");
    const auto answer = co_await _socialManager->PostCommand(OwnedBy<social::RefreshTeamCommand>(this));
    if (answer.Successful) {
        Log.Info("Refreshed teams successfully!");
        // Compares sizes only: going from 5 members to 6 raises the event here, while one member
        // swapped for another, 5 to 5, does not.
        if (RosterSize(_myTeam) != rosterBefore) {
            OnCurrentTeamUpdated.Raise(_myTeam);
        }
    }
    co_return answer.Successful;
}

// Answers 0 for success and otherwise the service's code. The new team is not stored here; it
// comes in through `UpdateMyTeam`. Unlike `DoRegistration`, this and the commands below don't look
// at `_enabled`, so the caller must.
Task<int32_t> TeamManager::CreateTeam(std::string teamName, int32_t progressionScore, std::string emblem,
                                      TeamJoinPolicy policy, int32_t minLevel, int32_t myLevel, std::string deedKey) {
    Log.Info("Player requesting to create team {}", teamName);
    auto command = OwnedBy<social::CreateTeamCommand>(this);
    command.ProgressionScore = progressionScore;
    command.MinLevel = minLevel;
    // Moved only after the log line above has used the name; the same order matters wherever a
    // logged string goes into a command.
    command.TeamName = std::move(teamName);
    command.EmblemOption = std::move(emblem);
    command.JoinPolicy = PolicyOnTheWire(policy);
    command.MyLevel = myLevel;
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Created team successfully!");
        co_return 0;
    }
    co_return answer.ErrorCode;
}

// Sends the full set of editable values each time, not just the changed ones, so the caller must
// pass the current value for whatever should stay as it is.
Task<int32_t> TeamManager::EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy, int32_t minLevel,
                                    int32_t myLevel, std::string deedKey) {
    Log.Info("Player requesting to edit team {}", teamName);
    auto command = OwnedBy<social::EditTeamCommand>(this);
    command.MinLevel = minLevel;
    command.TeamName = std::move(teamName);
    command.EmblemOption = std::move(emblem);
    command.JoinPolicy = PolicyOnTheWire(policy);
    command.MyLevel = myLevel;
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Edited team successfully!");
        co_return 0;
    }
    co_return answer.ErrorCode;
}

Task<TeamAnswer> TeamManager::JoinTeam(int64_t teamId, int32_t level, int32_t progressionScore, std::string deedKey) {
    Log.Info("Player requesting to join team {}", teamId);
    auto command = OwnedBy<social::JoinTeamCommand>(this);
    command.ProgressionScore = progressionScore;
    command.Level = level;
    command.TeamId = teamId;
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Joined team successfully!");
    }
    co_return AnswerOf(answer);
}

// Clears the local membership itself once the service agrees, and works whether or not
// `UpdateMyTeam` has already done so during the wait. It raises no event of its own.
Task<TeamAnswer> TeamManager::LeaveTeam(int32_t progressionScore, std::string deedKey) {
    Log.Info("Leaving team");
    auto command = OwnedBy<social::LeaveTeamCommand>(this);
    command.ProgressionScore = progressionScore;
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Left team successfully");
        // If `UpdateMyTeam` ran with null during the wait, it has counted the leave and emptied
        // `_myTeam`, so this check keeps one departure from being counted twice.
        if (_myTeam) {
            LogTeamLeave(*_myTeam, "Leave");
        }
        _myTeam = nullptr;
        if (const PlayerProfilePtr me = _socialManager->Profiles() ? _socialManager->Profiles()->Me() : nullptr) {
            // -1 marks a profile without a team, the same value `UpdateMyTeam` writes.
            me->GuildId = -1;
        }
    }
    co_return AnswerOf(answer);
}

// `teamMember` must not be null. The roster isn't touched here: the member disappears when the
// updated team arrives through `UpdateMyTeam`.
Task<TeamAnswer> TeamManager::KickPlayer(TeamMemberPtr teamMember, std::string deedKey) {
    const int64_t playerId = teamMember->PlayerId;
    auto command = WithPlayer<social::KickPlayerCommand>(this, playerId);
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Kicked {} from team", playerId);
    }
    co_return AnswerOf(answer);
}

// Has the same precondition and flow as `KickPlayer`; the local copy shows the new leader only
// once an updated team replaces it.
Task<TeamAnswer> TeamManager::AbdicateLeadershipTo(TeamMemberPtr teamMember, std::string deedKey) {
    const int64_t playerId = teamMember->PlayerId;
    auto command = WithPlayer<social::AbdicateLeadershipCommand>(this, playerId);
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Promoted {} to the new leader of this team", playerId);
    }
    co_return AnswerOf(answer);
}

Task<TeamAnswer> TeamManager::ApproveJoinRequest(TeamJoinRequest request, std::string deedKey) {
    // Only the player's id is sent, so the other fields of `request` have no effect on the
    // approval.
    auto command = WithPlayer<social::ApprovePendingInviteCommand>(this, request.PlayerId);
    command.DeedKey = std::move(deedKey);
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Approved {}'s pending invites", request.PlayerId);
    }
    co_return AnswerOf(answer);
}

// Dismisses the whole batch with one command, so there is one answer for all of it and none per
// player. An empty list is still sent.
Task<TeamAnswer> TeamManager::IgnoreJoinRequests(std::vector<TeamJoinRequest> requests) {
    auto command = OwnedBy<social::IgnorePendingInvitesCommand>(this);
    for (const TeamJoinRequest& request : requests) {
        command.PlayerIdsToIgnore.push_back(request.PlayerId);
    }
    const auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (answer.Successful) {
        Log.Info("Removed {} pending invites", requests.size());
    }
    co_return AnswerOf(answer);
}

// The command gets no owning manager, since other teams' summaries don't change my team. Callers
// must tell null, a failed call, from an empty list, a call that succeeded and found nothing.
Task<std::optional<std::vector<TeamSummaryPtr>>> TeamManager::GetTeamSummaries(std::vector<int64_t> teamIds) {
    Log.Info("Beginning get team summaries");
    social::GetTeamSummariesCommand command;
    command.TeamIds = std::move(teamIds);
    // Not const, unlike the answers above, so that the list can be moved out instead of copied.
    auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (!answer.Successful) {
        Log.Error("Failed getting team summaries - {}", answer.ErrorCode);
        co_return std::nullopt;
    }
    co_return std::move(answer.TeamSummaries);
}

// `count` and `offset` go out as given, with no range check here. Null and empty differ as in
// `GetTeamSummaries`.
Task<std::optional<std::vector<TeamSummaryPtr>>> TeamManager::DoSearch(std::string searchTerm, int32_t count,
                                                                       int32_t offset) {
    Log.Info("Beginning team search");
    social::SearchForTeamsCommand command;
    command.SearchTerm = std::move(searchTerm);
    command.Count = count;
    command.Offset = offset;
    auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (!answer.Successful) {
        Log.Error("Failed searching - {}", answer.ErrorCode);
        co_return std::nullopt;
    }
    co_return std::move(answer.Results);
}

// Works like `DoSearch`, but the player's level takes the place of the search term.
Task<std::optional<std::vector<TeamSummaryPtr>>> TeamManager::DoRecommend(int32_t level, int32_t count,
                                                                          int32_t offset) {
    Log.Info("Beginning team search");
    social::RecommendTeamsCommand command;
    command.MyLevel = level;
    command.Count = count;
    command.Offset = offset;
    auto answer = co_await _socialManager->PostCommand(std::move(command));
    if (!answer.Successful) {
        co_return std::nullopt;
    }
    co_return std::move(answer.Results);
}

Task<std::optional<social::CreateRequestResponse>> TeamManager::CreateRequest(std::string type, std::string metaData,
                                                                              std::string deedKey) {
    Log.Info("Beginning created request of type {}", type);
    social::CreateRequestCommand command;
    command.RequestType = std::move(type);
    command.GameSpecificData = std::move(metaData);
    command.DeedKey = std::move(deedKey);
    // The optional is filled whatever the service says, so a refusal has to be read from the
    // response itself and not from a missing value.
    co_return co_await _socialManager->PostCommand(std::move(command));
}

// Reads the ids from the two records and leaves the rest to `PostClick`. Neither pointer may be
// null. The id and type are copied, not moved, because the request is shared with the team copy.
Task<std::optional<social::ClickRequestResponse>> TeamManager::ClickRequest(TeamMemberPtr owningMember,
                                                                            TeamMemberRequestPtr request,
                                                                            std::string gameSpecificMeta,
                                                                            std::string deedKey) {
    Log.Info("Clicking request of type {}", request->Type);
    co_return co_await PostClick(owningMember->PlayerId, request->UniqueId, request->Type, std::move(gameSpecificMeta),
                                 std::move(deedKey));
}

// The `Claimed` flag doubles as a lock. Say player 7 has answered: the first call sets the flag
// and posts, a second call during the wait sees it and returns null, and if the service refuses
// the first, the flag is cleared and the claim can be tried again.
Task<std::optional<social::ClaimRequestResponse>> TeamManager::ClaimRequest(TeamMemberRequestPtr request,
                                                                            int64_t clickingPlayerId,
                                                                            std::string gameSpecificMeta,
                                                                            std::string deedKey) {
    Log.Info("Claiming request of type {}", request->Type);
    const auto clicker = request->Clickers.find(clickingPlayerId);
    if (clicker == request->Clickers.end()) {
        Log.Error("Failed to claim request, clicking player could not be found");
        co_return std::nullopt;
    }
    if (clicker->second.Claimed) {
        Log.Error("Failed to claim request, clicking player was already claimed");
        co_return std::nullopt;
    }
    // Marked while the claim is under way, so that it is not sent twice; a claim that fails, or throws, is open again.
    clicker->second.Claimed = true;
    // Declared before the guard, so it still exists when the guard reads it on the way out.
    bool succeeded = false;
    const ScopeGuard reopen([&] {
        if (!succeeded) {
            // Looks the player up again instead of reusing `clicker`, because `AddOrUpdateRequest`
            // may add to this map while the claim waits.
            if (const auto again = request->Clickers.find(clickingPlayerId); again != request->Clickers.end()) {
                again->second.Claimed = false;
            }
        }
    });
    const social::ClaimRequestResponse answer =
        co_await PostClaim(request->UniqueId, clickingPlayerId, std::move(gameSpecificMeta), std::move(deedKey));
    // Must be set before returning, or the guard would reopen a claim that the service has
    // granted. An exception from the wait skips this line, so the flag is cleared then too.
    succeeded = answer.Successful;
    co_return answer;
}

// Takes plain ids instead of records, because the member or the request may be gone from `_myTeam`
// by the time of the repeat. `deedKey` has no default here: it must be the key of the first
// attempt.
Task<std::optional<social::ClickRequestResponse>>
TeamManager::ClickKeptRequest(int64_t owningPlayerId, std::string requestId, std::string requestType,
                              std::string gameSpecificMeta, std::string deedKey) {
    Log.Info("Clicking again a request of type {}", requestType);
    co_return co_await PostClick(owningPlayerId, std::move(requestId), std::move(requestType),
                                 std::move(gameSpecificMeta), std::move(deedKey));
}

// Goes past the `Claimed` check and leaves the flag as it is, since a mark from the earlier
// attempt must not block the repeat.
Task<std::optional<social::ClaimRequestResponse>> TeamManager::ClaimKeptRequest(std::string requestId,
                                                                                int64_t clickingPlayerId,
                                                                                std::string gameSpecificMeta,
                                                                                std::string deedKey) {
    Log.Info("Claiming again request {}", requestId);
    co_return co_await PostClaim(std::move(requestId), clickingPlayerId, std::move(gameSpecificMeta),
                                 std::move(deedKey));
}

// Shared by the first click and its repeat, so both merge the answer in the same way.
Task<social::ClickRequestResponse> TeamManager::PostClick(int64_t owningPlayerId, std::string requestId,
                                                          std::string requestType, std::string gameSpecificMeta,
                                                          std::string deedKey) {
    social::ClickRequestCommand command;
    command.OwningPlayerId = owningPlayerId;
    command.RequestId = std::move(requestId);
    command.GameSpecificData = std::move(gameSpecificMeta);
    command.RequestType = std::move(requestType);
    command.DeedKey = std::move(deedKey);
    social::ClickRequestResponse answer = co_await _socialManager->PostCommand(std::move(command));
    // Depends on `NewRequest` alone, not on `Successful`, so a refusal that brings the request's
    // current state updates the copy too.
    if (answer.NewRequest) {
        AddOrUpdateRequest(answer.NewRequest);
    }
    co_return answer;
}

// Changes no local state; setting and clearing `Claimed` is left to `ClaimRequest`.
Task<social::ClaimRequestResponse> TeamManager::PostClaim(std::string requestId, int64_t clickingPlayerId,
                                                          std::string gameSpecificMeta, std::string deedKey) {
    social::ClaimRequestRewardCommand command;
    command.ClickingPlayerId = clickingPlayerId;
    command.RequestId = std::move(requestId);
    command.GameSpecificData = std::move(gameSpecificMeta);
    command.DeedKey = std::move(deedKey);
    co_return co_await _socialManager->PostCommand(std::move(command));
}

// A result here doesn't mean teams are enabled: `Init` keeps the configuration even when it
// disables teams for want of emblems.
const TeamRequestConfiguration* TeamManager::GetRequestConfiguration(std::string_view requestType) const {
    return _teamConfiguration ? _teamConfiguration->Find(requestType) : nullptr;
}

// Local state is changed first and events are raised last, so a handler that reads `MyTeam()`
// finds the new value. If the player is removed, the order is: copy cleared, leave counted,
// `GuildId` set to -1, `OnRemovedFromTeam` with the old team, then `OnCurrentTeamUpdated` with
// null.
void TeamManager::UpdateMyTeam(TeamPtr team, std::string_view source) {
    const Ref<ProfileManager> profiles = _socialManager ? _socialManager->Profiles() : nullptr;
    const PlayerProfilePtr me = profiles ? profiles->Me() : nullptr;
    if (team) {
        // Only going from no team to a team counts as a join. A refresh of the same team lands
        // here as well and must not be counted again.
        if (!_myTeam) {
            LogTeamJoin(*team, source);
        }
        _myTeam = team;
        if (me) {
            me->GuildId = team->TeamId;
        }
        if (profiles) {
            profiles->UpdatePlayerProfilesFromTeam(team.get());
        }
    } else {
        // Empties `_myTeam` but holds on to the old team, which the leave statistics and
        // `OnRemovedFromTeam` still need. When there was no team, both are skipped and only the
        // final event goes out.
        const TeamPtr former = std::exchange(_myTeam, nullptr);
        if (former) {
            Log.Info("Team was updated to null mid session - this usually indicates a player was kicked mid session");
            LogTeamLeave(*former, source);
        }
        if (me) {
            me->GuildId = -1;
        }
        // The answer to the player's own leave command also arrives as a null team; its source
        // tells it apart, so leaving isn't announced as a removal.
        if (former && source != social::LeaveTeamCommand::SubAction) {
            OnRemovedFromTeam.Raise(former);
        }
    }
    OnCurrentTeamUpdated.Raise(team);
}

// The event is raised even without an own profile to store the state in, so a subscriber should
// use the state it is handed and not count on `MyState()`.
void TeamManager::UpdateMyState(std::shared_ptr<TeamMemberState> state) {
    const Ref<ProfileManager> profiles = _socialManager ? _socialManager->Profiles() : nullptr;
    if (const PlayerProfilePtr me = profiles ? profiles->Me() : nullptr) {
        me->TeamState = state;
    }
    OnTeamMemberStateUpdated.Raise(state);
}

// Does nothing when there is no chat or chat is switched off, so team membership doesn't depend on
// chat.
void TeamManager::JoinTeamChat(ChatRoomMembership membership) {
    const Ref<ChatManager> chat = _socialManager ? _socialManager->Chat() : nullptr;
    if (chat && chat->Enabled()) {
        chat->JoinRoomIfRequired(std::move(membership));
    }
}

// Checks the message from the cheapest test to the dearest and drops it, with a log line, at the
// first that fails. The sender must be in my team; the owner named in the payload is looked up
// separately, in `AddOrUpdateRequest`.
void TeamManager::ProcessTeamRequestUpdate(const ChatMessage& message) {
    Log.Info("Received team request update!");
    // A negative id stands for a missing sender; 0 passes this test and goes on to the member
    // lookup.
    if (message.SentBy < 0) {
        Log.Error("Couldn't process team request update, no sent by was provided");
        return;
    }
    if (!_myTeam) {
        Log.Error("Received a team request update, but we were not in a team. Dropping on floor");
        return;
    }
    if (!_myTeam->GetMember(message.SentBy)) {
        Log.Error("Received a team request for an unknown member {}", message.SentBy);
        return;
    }
    if (message.GameMetaData.empty()) {
        Log.Error("Couldn't parse game meta team request update, no meta data was provided");
        return;
    }
    // A payload that throws while being read is logged and dropped here instead of unwinding into
    // the chat code. The merge is inside the block as well.
    try {
        const std::optional<Json> parsed = TryParseJson(message.GameMetaData);
        if (!parsed || parsed->is_null()) {
            Log.Error("Failed to process team request update, couldn't json parse the payload");
            return;
        }
        if (!parsed->is_object()) {
            Log.Error("Failed to process team request update, couldn't json parse the payload - wasn't a dictionary");
            return;
        }
        auto request = std::make_shared<TeamMemberRequest>();
        if (!request->BaseParse(*parsed)) {
            Log.Error("Failed to parse team request properly");
            return;
        }
        AddOrUpdateRequest(std::move(request));
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing team request update {}", error.what());
    }
}

// Merging only ever adds. If the known request has player 7 marked claimed, and the update lists 7
// unclaimed and a new player 9, then 7 keeps its mark, 9 is added and the event names 9 alone.
// Receiving the same update again raises nothing.
void TeamManager::AddOrUpdateRequest(TeamMemberRequestPtr request) {
    const TeamMemberPtr member = _myTeam ? _myTeam->GetMember(request->PlayerId) : nullptr;
    if (!member) {
        return;
    }
    const TeamMemberRequestPtr known = member->GetTeamMemberRequest(request->UniqueId);
    if (!known) {
        // Stored before the event, so handlers already find it on the member. Answers that come
        // with a new request are not announced through `OnNewRequestClickers`.
        member->OutstandingRequests.push_back(request);
        OnNewRequestPosted.Raise(member, request);
        return;
    }
    std::vector<RequestClicker> newClickers;
    for (const auto& [playerId, clicker] : request->Clickers) {
        // `try_emplace` leaves an existing entry alone, which preserves the `Claimed` mark that
        // `ClaimRequest` sets during its wait; overwriting it would let the claim be sent twice.
        if (known->Clickers.try_emplace(playerId, clicker).second) {
            newClickers.push_back(clicker);
        }
    }
    if (!newClickers.empty()) {
        // Passes `known`, the object held in the member's list, because `request` is a separate
        // copy that is discarded after the merge.
        OnNewRequestClickers.Raise(member, known, newClickers);
    }
}

void TeamManager::LogTeamJoin(const Team& team, std::string_view source) {
    Stats::Count(StatsAction::teams_join, Stats::GetTeamStatsProps(&team, source));
}

// Takes the team as an argument because `UpdateMyTeam` has already emptied `_myTeam` when it
// counts the leave.
void TeamManager::LogTeamLeave(const Team& team, std::string_view source) {
    Stats::Count(StatsAction::teams_leave, Stats::GetTeamStatsProps(&team, source));
}

} // namespace glimmer
