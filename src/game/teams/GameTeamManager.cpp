/*
 * Carries out the player's team actions: creating, joining, leaving and managing a team, and
 * posting, helping and collecting requests. The service holds the team itself; this class adds the
 * game's level, score and clock, and passes the service's events on to its own listeners. Most
 * actions that change something take the same path: a deed is begun in the save, the service is
 * called with its key, and the answer ends the deed or leaves it to be sent again. Sets kept for
 * the run guard requests against a second tap. `Init` subscribes before it starts any task.
 */
#include "game/teams/GameTeamManager.h"

#include "game/teamevents/TeamEventManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/localization/Loc.h"
#include "commands/account/DeedCommands.h"
#include "commands/social/SocialCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "game/Deeds.h"
#include "game/teamevents/TeamEventManager.h"
#include "player/Player.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamStats.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameTeamManager"};

// A player in a regular team is refreshed every 2 minutes, others every 10;
// `UpdateFrequencySeconds` chooses.
constexpr float RegularTeamUpdateSeconds = 120;
constexpr float OtherUpdateSeconds = 600;

/// The game's now, in Unix seconds.
double Now() {
    // Until the time manager is there, the game's plain clock stands in for it.
    return ToUnixTime(ServiceLocator::Time ? ServiceLocator::Time->GetGameTime() : GameTime::Now());
}

int64_t NowInWholeSeconds() {
    // The fraction is cut off, so 1000.9 becomes 1000.
    return static_cast<int64_t>(Now());
}

int64_t MyId() {
    // Without a player the id is 0, so look-ups by it have a value to work with and callers need
    // no test of their own.
    return GameState::Player ? GameState::Player->Id() : 0;
}

int32_t MyLevel() {
    return GameState::Player ? GameState::Player->Record().highest_level_completed() : 0;
}

/// The score currency, expiring units included.
int32_t MyProgressionScore() {
    return GameState::Player ? GameState::Player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now()) : 0;
}

int64_t TeamIdOf(const TeamPtr& team) {
    // 0 stands for no team, which lets `HandleTeamUpdated` compare being in a team with being in
    // none.
    return team ? team->TeamId : 0;
}

PlayerProfilePtr MyProfile() {
    // Null while any link is absent: the social manager, its profiles or my own profile. Callers
    // test the result for this reason.
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
    return profiles ? profiles->Me() : nullptr;
}

game::PlayerCommandResult Failure(std::string text) {
    game::PlayerCommandResult result;
    result.set_successful(false);
    result.set_error_message(std::move(text));
    return result;
}

/// The history of my own posts and claims, made on first use; null before I have registered.
TeamMemberRequestState* MyRequestHistory() {
    const PlayerProfilePtr me = MyProfile();
    if (!me || !me->TeamState) {
        return nullptr;
    }
    if (!me->TeamState->RequestState) {
        me->TeamState->RequestState.emplace();
    }
    // The pointer leads into my profile's own state, so it is to be used at once and not held
    // across a wait; both callers do so.
    return &*me->TeamState->RequestState;
}

} // namespace

// The pointer is borrowed from the social manager and may be null. It is asked for anew at each
// use, so nothing here keeps a service that has gone.
TeamManager* GameTeamManager::Service() const {
    return ServiceLocator::Social ? ServiceLocator::Social->Teams().Get() : nullptr;
}

TeamPtr GameTeamManager::MyTeam() const {
    const TeamManager* service = Service();
    return service ? service->MyTeam() : nullptr;
}

bool GameTeamManager::Enabled() const {
    const TeamManager* service = Service();
    return service && service->Enabled();
}

bool GameTeamManager::IsUnlocked() const {
    return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureTeams);
}

bool GameTeamManager::HasRegistered() const {
    const TeamManager* service = Service();
    return service && service->HasRegistered();
}

const game::TeamTuning& GameTeamManager::Tuning() const {
    // The default instance lives as long as the program, so the reference returned is valid with
    // no player too.
    return GameState::Player ? GameState::Player->Tuning().teams() : game::TeamTuning::default_instance();
}

std::vector<std::string> GameTeamManager::EmblemOptions() const {
    const TeamManager* service = Service();
    return service ? service->EmblemOptions() : std::vector<std::string>();
}

bool GameTeamManager::CurrentPlayerIsAtLeastOfficer() const {
    const TeamPtr team = MyTeam();
    if (!team) {
        return false;
    }
    const TeamRole role = team->GetRole(MyId());
    // Any other role, and a player whom the team does not list as one of these, counts as less
    // than an officer.
    return role == TeamRole::Officer || role == TeamRole::Admin || role == TeamRole::SecretAdmin;
}

int32_t GameTeamManager::NumOutstandingClicks() const {
    const TeamPtr team = MyTeam();
    const TeamMemberPtr me = team ? team->GetMember(MyId()) : nullptr;
    // No team, or a team whose list does not have me yet, gives 0.
    if (!me) {
        return 0;
    }
    const double now = Now();
    int32_t count = 0;
    for (const TeamMemberRequestPtr& request : me->OutstandingRequests) {
        // My save may know of a collection before the service's copy of the request does, so the
        // whole request is passed over.
        if (GameState::Player && IsRewardCollected(GameState::Player->Record(), *request)) {
            continue;
        }
        for (const auto& [playerId, clicker] : request->Clickers) {
            // The age must be below the limit: a click that is exactly `MaxClickDisplaySeconds`
            // old no longer counts.
            if (!clicker.Claimed && now - static_cast<double>(clicker.ClickedOn) < MaxClickDisplaySeconds) {
                ++count;
            }
        }
    }
    return count;
}

bool GameTeamManager::IsRewardCollected(const game::Player& record, const TeamMemberRequest& request) {
    const auto& collected = record.recent_requests_claimed();
    // The save lists collections by the text that `ClaimKey` makes, here from the request and the
    // record's own id; request "r7" and player 42 are looked up as "r7-42".
    return std::ranges::find(collected, ClaimKey(request, record.id())) != collected.end();
}

void GameTeamManager::Init() {
    // The handlers must be in place before the tasks below start, since those can change the team
    // and raise its events. The tasks are started without being awaited, so `Init` returns while
    // they may still be running.
    Subscribe();
    WrapErrors(SendKeptDeeds(/*atStart=*/true));
    WrapErrors(RegisterIfRequired());
    WrapErrors(FilterInvalidInvitesIfNeeded());
    InitTeamEventLeaderboards();
}

void GameTeamManager::Subscribe() {
    // The flag is set and its old value tested in one step, so a second call adds no second set of
    // handlers.
    if (std::exchange(_subscribed, true)) {
        return;
    }
    if (TeamManager* service = Service()) {
        // The team that is there already counts as shown; the first update that brings the same
        // team then raises no change of status.
        _shownTeamId = TeamIdOf(service->MyTeam());
        service->OnCurrentTeamUpdated.Subscribe(this, &GameTeamManager::HandleTeamUpdated);
        service->OnRemovedFromTeam.Subscribe(this, &GameTeamManager::HandleRemovedFromTeam);
        service->OnNewRequestPosted.Subscribe(this, &GameTeamManager::HandleRequestPosted);
        service->OnNewRequestClickers.Subscribe(this, &GameTeamManager::HandleNewRequestClickers);
    }
    // The regular update is registered even without a service; `RefreshAndSendKeptDeeds` looks for
    // one each time.
    UpdateManager::Instance().Register(this);
    if (GameState::Player) {
        GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(
            this, &GameTeamManager::OnPlayerCommandProcessed);
    }
}

// Undoes `Subscribe` step by step, and does nothing when that has not run. Afterwards `Subscribe`
// may be called again.
void GameTeamManager::Unsubscribe() {
    if (!std::exchange(_subscribed, false)) {
        return;
    }
    if (TeamManager* service = Service()) {
        service->OnCurrentTeamUpdated.Unsubscribe(this);
        service->OnRemovedFromTeam.Unsubscribe(this);
        service->OnNewRequestPosted.Unsubscribe(this);
        service->OnNewRequestClickers.Unsubscribe(this);
    }
    UpdateManager::Instance().Deregister(this);
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(
            this, &GameTeamManager::OnPlayerCommandProcessed);
    }
}

void GameTeamManager::HandleTeamUpdated(const TeamPtr& team) {
    if (team) {
        // The service drops every request of a player in a team: the teams kept from earlier look-ups offer it again.
        for (const auto& [teamId, summary] : _cachedTeamSummaries) {
            summary->IsAwaiting = false;
        }
    }
    OnCurrentTeamUpdated.Raise(team);
    // A team that the service gave or took, an approved request or a removal, changes my status as my own deed does.
    if (const int64_t teamId = TeamIdOf(team); std::exchange(_shownTeamId, teamId) != teamId) {
        // With team 0 shown, team 7 raises it; 7 followed by 7 does not; 7 followed by 0 does. The
        // new id is stored in the same step as the test, so a handler that causes another update
        // does not raise it twice for one change.
        OnTeamStatusChanged.Raise();
    }
    // An update may bring join requests that were not there before, so they are checked each time.
    WrapErrors(FilterInvalidInvitesIfNeeded());
}

void GameTeamManager::HandleRemovedFromTeam(const TeamPtr& former) {
    Log.Info("Removed from team {}", former->TeamId);
    // During my own leave `_isLeaving` is set, and the alert would tell the player of a removal
    // that was none.
    if (ServiceLocator::Presenter && !_isLeaving) {
        WrapErrors(ServiceLocator::Presenter->Alert(
            Loc::alize("teams_removed_title"),
            Loc::alize("teams_removed_body", {{"teamName", former->TeamNameWithoutSuffix()}})));
    }
}

void GameTeamManager::HandleRequestPosted(const TeamMemberPtr& member, const TeamMemberRequestPtr& request) {
    OnNewRequestPosted.Raise(member, request);
}

void GameTeamManager::HandleNewRequestClickers(const TeamMemberPtr& member, const TeamMemberRequestPtr& request,
                                               const std::vector<RequestClicker>& clickers) {
    OnNewRequestClickers.Raise(member, request, clickers);
}

void GameTeamManager::OnPlayerCommandProcessed() {
    // Any command may be the one that unlocks teams, so this is tried after each; the tests at the
    // top of `RegisterIfRequired` end most tries at once.
    WrapErrors(RegisterIfRequired());
}

void GameTeamManager::Update() {
    WrapErrors(RefreshAndSendKeptDeeds());
}

Task<> GameTeamManager::RefreshAndSendKeptDeeds() {
    TeamManager* service = Service();
    if (service && co_await service->RefreshMyTeam()) {
        co_await SendKeptDeeds(/*atStart=*/false);
    }
}

float GameTeamManager::UpdateFrequencySeconds() const {
    const TeamPtr team = MyTeam();
    // No team and a newbie guild both get the longer interval.
    return team && !team->IsNewbieGuild ? RegularTeamUpdateSeconds : OtherUpdateSeconds;
}

Task<bool> GameTeamManager::RegisterIfRequired() {
    // `Enabled` is true only with a service, so the call below can use the pointer untested.
    if (!Enabled() || !IsUnlocked() || HasRegistered() || _didRegister) {
        co_return false;
    }
    // Once a run, even when it fails.
    _didRegister = true;
    // `_didRegister` is set before this wait: commands processed meanwhile call this method again
    // and must not start a second registration.
    co_await Service()->DoRegistration(MyProgressionScore(), MyLevel());
    co_return true;
}

// Removes the join requests of players who are in a team by now. Returns true only when some were
// sent to be ignored.
Task<bool> GameTeamManager::FilterInvalidInvitesIfNeeded() {
    const TeamPtr team = MyTeam();
    // Only an officer or above goes on, as the others have no say over requests.
    if (!team || !CurrentPlayerIsAtLeastOfficer() || team->PendingRequests.empty()) {
        co_return false;
    }
    std::vector<int64_t> playerIds;
    std::map<int64_t, TeamJoinRequest> byPlayer;
    for (const TeamJoinRequest& request : team->PendingRequests) {
        playerIds.push_back(request.PlayerId);
        // Should a player appear twice, the later request is the one kept.
        byPlayer.insert_or_assign(request.PlayerId, request);
    }
    // Having a team means that the social manager is there, since `MyTeam` reaches the team
    // through it; only the profiles need a test.
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    if (!profiles) {
        co_return false;
    }
    // A request ignored is gone for good, so only what the service says of its player now decides: a cached profile,
    // however fresh, may show a team that the player left before asking to join this one.
    const ProfileMap loaded = co_await profiles->AskForPlayerProfiles(std::move(playerIds));
    std::vector<TeamJoinRequest> invalid;
    for (const auto& [playerId, profile] : loaded) {
        // A profile that did not come proves nothing, so its player's request stays. A guild id
        // above 0 means that the player is in a team.
        if (profile && profile->GuildId > 0) {
            if (const auto found = byPlayer.find(playerId); found != byPlayer.end()) {
                invalid.push_back(found->second);
            }
        }
    }
    if (invalid.empty()) {
        co_return false;
    }
    co_await IgnoreJoinRequests(std::move(invalid));
    co_return true;
}

// Points each loaded board of teams at my team's own row, so that the board's `Me` is the team and
// not the player.
void GameTeamManager::InitTeamEventLeaderboards() {
    const TeamPtr team = MyTeam();
    const Ref<EventManager> events = ServiceLocator::Social ? ServiceLocator::Social->Events() : nullptr;
    const EventCatalog* catalog = events ? events->Catalog() : nullptr;
    // Needs both my team and the event catalogue; when either is absent the boards are left as
    // they are.
    if (!team || !catalog) {
        return;
    }
    for (const EventInstancePtr& instance : catalog->AllEvents) {
        const std::shared_ptr<EventLeaderboard> board = instance ? instance->TeamLeaderboard() : nullptr;
        if (!board) {
            continue;
        }
        // On a board of teams the rows carry the team's id in `PlayerId`, which is why it is
        // compared with `TeamId`.
        const auto row = std::ranges::find(board->Members, team->TeamId, &EventLeaderboardMember::PlayerId);
        if (row != board->Members.end()) {
            board->Me = *row;
        }
    }
}

Task<int32_t> GameTeamManager::CreateTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy,
                                          int32_t minLevel) {
    // The deed is begun before the call, so the key outlives a lost answer. The name is saved with
    // it, since `SendKeptDeed` needs it to ask again.
    const std::string deedKey = co_await Deeds::Begin(std::string(TeamDeeds::Create), {{"TeamName", teamName}});
    const int32_t answer = co_await Service()->CreateTeam(std::move(teamName), MyProgressionScore(), std::move(emblem),
                                                          policy, minLevel, MyLevel(), deedKey);
    // Charges for the team on a success, ends the deed on a refusal and keeps it when no answer
    // came.
    co_await BookCreated(answer, deedKey);
    // Raised after the booking, so listeners find the price already dealt with, and raised for a
    // refusal too.
    OnTeamStatusChanged.Raise();
    co_return answer;
}

Task<int32_t> GameTeamManager::EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy,
                                        int32_t minLevel) {
    // One deed for each change asked for: a repeat of it is told what it did, another change is a deed of its own.
    const std::string subject = fmt::format("{}{} {}", TeamDeeds::Edit, TeamIdOf(MyTeam()),
                                            Json{teamName, emblem, static_cast<int>(policy), minLevel}.dump());
    // The subject is made from the values before they are moved into the call below. Raising the
    // minimum level from 5 to 6 gives another subject and so another deed.
    const std::string deedKey = co_await Deeds::Begin(subject);
    const int32_t answer =
        co_await Service()->EditTeam(std::move(teamName), std::move(emblem), policy, minLevel, MyLevel(), deedKey);
    co_await FinishIfAnswered(answer, deedKey);
    co_return answer;
}

Task<JoinTeamResult> GameTeamManager::JoinTeam(TeamSummaryPtr team, std::string source) {
    if (!team) {
        co_return JoinTeamResult::Refused;
    }
    // Raised however the join ends, an error too.
    const ScopeGuard statusChanged([] { OnTeamStatusChanged.Raise(); });
    // The subject names the team, so asking to join two teams makes two deeds.
    const std::string deedKey = co_await Deeds::Begin(fmt::format("{}{}", TeamDeeds::Join, team->TeamId));
    const TeamAnswer answer = co_await Service()->JoinTeam(team->TeamId, MyLevel(), MyProgressionScore(), deedKey);
    // The deed is kept here, and nothing is assumed: no request is marked and no event state is
    // cleaned up.
    if (!co_await FinishIfAnswered(answer.Refusal, deedKey)) {
        co_return JoinTeamResult::Unanswered;
    }
    const bool accepted = answer.Done;
    bool requested = false;
    if (team->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval) {
        // The request is counted whether or not the service accepted it.
        Stats::Count(StatsAction::teams_join_request, Stats::GetTeamStatsProps(team.get(), source));
        if (accepted) {
            team->IsAwaiting = true;
            requested = true;
            // A request made from a search's row waits in the summary that a player's card shows too.
            if (const auto cached = _cachedTeamSummaries.find(team->TeamId); cached != _cachedTeamSummaries.end()) {
                cached->second->IsAwaiting = true;
            }
        }
    } else if (team->JoinPolicy == TeamJoinPolicy::TeamPolicyOpen && accepted && ServiceLocator::TeamEventManager) {
        // The states of best-score events belong to the team played for before, so they go once
        // the join is done.
        co_await ServiceLocator::TeamEventManager->CleanupAllTeamHighScoreEventStates();
    }
    const PlayerProfilePtr me = MyProfile();
    // Joined takes both the service's yes and a profile that shows a team. This is tested for a
    // team with approval too, before the answer falls back to a request.
    if (accepted && me && me->GuildId > 0) {
        co_return JoinTeamResult::Joined;
    }
    // "Requested" only for a request that the service took.
    co_return requested ? JoinTeamResult::Requested : JoinTeamResult::Refused;
}

Task<TeamAnswer> GameTeamManager::LeaveTeam() {
    // Declared outside the block, as the answer is needed after the flag is down again.
    TeamAnswer left;
    {
        // A refresh that comes back teamless meanwhile tells of my own leave, not of a removal.
        const ScopeGuard leaving = HoldFlag(_isLeaving);
        const std::string deedKey = co_await Deeds::Begin(fmt::format("{}{}", TeamDeeds::Leave, TeamIdOf(MyTeam())));
        left = co_await Service()->LeaveTeam(MyProgressionScore(), deedKey);
        co_await FinishIfAnswered(left.Refusal, deedKey);
    }
    // Raised after the block has ended, when `_isLeaving` is cleared and the deed dealt with.
    OnTeamStatusChanged.Raise();
    // A leave that was refused or got no answer leaves me in the team, so its event states must
    // stay.
    if (left && ServiceLocator::TeamEventManager) {
        co_await ServiceLocator::TeamEventManager->CleanupAllTeamHighScoreEventStates();
    }
    co_return left;
}

Task<TeamAnswer> GameTeamManager::KickPlayer(TeamMemberPtr teamMember) {
    if (!teamMember) {
        co_return TeamAnswer{};
    }
    const ScopeGuard statusChanged([] { OnTeamStatusChanged.Raise(); });
    // A repeat after a lost answer would find the member gone and be refused: the deed's key has it told what the
    // first attempt did.
    const std::string deedKey =
        co_await Deeds::Begin(fmt::format("{}{} {}", TeamDeeds::Kick, TeamIdOf(MyTeam()), teamMember->PlayerId));
    // The member is moved away only here; the subject above still had to read its id.
    const TeamAnswer answer = co_await Service()->KickPlayer(std::move(teamMember), deedKey);
    co_await FinishIfAnswered(answer.Refusal, deedKey);
    co_return answer;
}

Task<TeamAnswer> GameTeamManager::AbdicateLeadershipTo(TeamMemberPtr teamMember) {
    if (!teamMember) {
        co_return TeamAnswer{};
    }
    const ScopeGuard statusChanged([] { OnTeamStatusChanged.Raise(); });
    // As a kick: a repeat would find me no longer the leader.
    const std::string deedKey =
        co_await Deeds::Begin(fmt::format("{}{} {}", TeamDeeds::Abdicate, TeamIdOf(MyTeam()), teamMember->PlayerId));
    // The subject holds the team and the new leader, so handing over to another member is a deed
    // of its own.
    const TeamAnswer answer = co_await Service()->AbdicateLeadershipTo(std::move(teamMember), deedKey);
    co_await FinishIfAnswered(answer.Refusal, deedKey);
    co_return answer;
}

Task<TeamAnswer> GameTeamManager::ApproveJoinRequest(TeamJoinRequest request) {
    const ScopeGuard statusChanged([] { OnTeamStatusChanged.Raise(); });
    // One deed for each player approved: two approvals close together do not share a key.
    const std::string deedKey =
        co_await Deeds::Begin(fmt::format("{}{} {}", TeamDeeds::Approve, TeamIdOf(MyTeam()), request.PlayerId));
    const TeamAnswer answer = co_await Service()->ApproveJoinRequest(std::move(request), deedKey);
    co_await FinishIfAnswered(answer.Refusal, deedKey);
    co_return answer;
}

Task<TeamAnswer> GameTeamManager::IgnoreJoinRequests(std::vector<TeamJoinRequest> requests) {
    // A repeat finds the requests gone and is done all the same: it needs no deed.
    const ScopeGuard statusChanged([] { OnTeamStatusChanged.Raise(); });
    co_return co_await Service()->IgnoreJoinRequests(std::move(requests));
}

bool GameTeamManager::CanJoinTeam(const TeamSummary& teamInQuestion) const {
    const PlayerProfilePtr me = MyProfile();
    if (!me || me->GuildId > 0) {
        // Before my profile is there, nobody can tell whether I am in a team already.
        return false;
    }
    // A level equal to the minimum is enough. A team that still has my request open cannot be
    // asked again.
    if (MyLevel() < teamInQuestion.MinLevel || teamInQuestion.IsAwaiting) {
        return false;
    }
    // With room for 50, a team of 49 can be joined and a team of 50 cannot.
    return teamInQuestion.TeamMemberCount < teamInQuestion.TeamMemberCapacity;
}

// Answers from the cache where it can, and asks the service for a team that is unknown or still
// has my request waiting.
Task<TeamSummaryPtr> GameTeamManager::GetTeamSummary(int64_t teamId) {
    const auto found = _cachedTeamSummaries.find(teamId);
    TeamSummaryPtr cached = found != _cachedTeamSummaries.end() ? found->second : nullptr;
    // A team may decline my request without telling me: a summary that still waits for it is asked for again, and
    // kept as it was only while the service is out of reach.
    if (cached && !cached->IsAwaiting) {
        co_return cached;
    }
    // `cached` holds its own share of the summary, so it stays valid if the cache changes during
    // this wait.
    const std::vector<TeamSummaryPtr> answer = co_await GetTeamSummaries({teamId});
    if (answer.empty() || !answer.front()) {
        // May be null, when the team was never seen and the service gave nothing.
        co_return cached;
    }
    _cachedTeamSummaries.insert_or_assign(teamId, answer.front());
    co_return answer.front();
}

Task<std::vector<TeamSummaryPtr>> GameTeamManager::GetTeamSummaries(std::vector<int64_t> teamIds) {
    TeamManager* service = Service();
    if (!service) {
        // Without a service the list is empty, just as after a failure.
        co_return std::vector<TeamSummaryPtr>();
    }
    std::optional<std::vector<TeamSummaryPtr>> answer = co_await service->GetTeamSummaries(std::move(teamIds));
    if (!answer) {
        // A failure is an empty answer: callers walk it.
        co_return std::vector<TeamSummaryPtr>();
    }
    for (const TeamSummaryPtr& summary : *answer) {
        if (summary) {
            // A fresh summary replaces the one kept, and with it any mark of a waiting request.
            // Null entries are passed on to the caller but not cached.
            _cachedTeamSummaries.insert_or_assign(summary->TeamId, summary);
        }
    }
    co_return std::move(*answer);
}

Task<std::optional<std::vector<TeamSummaryPtr>>> GameTeamManager::Search(std::string searchTerm) {
    TeamManager* service = Service();
    if (!service) {
        // No value tells the caller that nothing was asked, which differs from a search that found
        // no team.
        co_return std::nullopt;
    }
    // The teams found are not put in the cache; for this reason `JoinTeam` marks a cached summary
    // separately.
    co_return co_await service->DoSearch(std::move(searchTerm), 100, 0);
}

Task<std::optional<std::vector<TeamSummaryPtr>>> GameTeamManager::Recommend(int32_t count) {
    TeamManager* service = Service();
    // The recommendation goes by the player's level, so it needs the player as well as the
    // service.
    if (!service || !GameState::Player) {
        co_return std::nullopt;
    }
    co_return co_await service->DoRecommend(GameState::Player->PlayerLevel(), count, 0);
}

const TeamRequestConfiguration* GameTeamManager::GetConfiguration(std::string_view requestType) const {
    const TeamManager* service = Service();
    // Null both without a service and when the service gives none for this type; the cool-downs
    // treat the two alike.
    return service ? service->GetRequestConfiguration(requestType) : nullptr;
}

int32_t GameTeamManager::CountRequestsSinceTime(std::string_view requestType, int64_t time) const {
    const PlayerProfilePtr me = MyProfile();
    // Only reads: a history that does not exist counts as 0 and is not made here, unlike in
    // `MyRequestHistory`.
    if (!me || !me->TeamState || !me->TeamState->RequestState) {
        return 0;
    }
    return me->TeamState->RequestState->CountSendsSince(requestType, time);
}

int32_t GameTeamManager::CountClicksSinceTime(std::string_view requestType, int64_t time) const {
    const PlayerProfilePtr me = MyProfile();
    if (!me || !me->TeamState || !me->TeamState->RequestState) {
        return 0;
    }
    // The clicks counted are those that `ClaimRequest` records.
    return me->TeamState->RequestState->CountClicksSince(requestType, time);
}

// True when the sends inside the window ending now have reached the limit. With a limit of 2 in
// 3600 seconds and a clock at 10000 the window starts at 6400; sends at 7000 and 9000 make 2, so a
// third must wait.
bool GameTeamManager::IsOnSendCoolDown(std::string_view requestType) const {
    const TeamRequestConfiguration* configuration = GetConfiguration(requestType);
    if (!configuration) {
        Log.Error("Failed to find configuration for request type {}", requestType);
        // A type without a configuration has no known limit, so it is held back rather than let
        // through.
        return true;
    }
    const int64_t since = NowInWholeSeconds() - configuration->ReceiverLimitFreq;
    return CountRequestsSinceTime(requestType, since) >= configuration->ReceiverLimitCount;
}

bool GameTeamManager::IsOnClickCoolDown(std::string_view requestType) const {
    const TeamRequestConfiguration* configuration = GetConfiguration(requestType);
    if (!configuration) {
        Log.Error("Failed to find configuration for request type {}", requestType);
        return true;
    }
    // Works as the send cool-down does, but with the clicker's window and limit.
    const int64_t since = NowInWholeSeconds() - configuration->ClickerLimitFreq;
    return CountClicksSinceTime(requestType, since) >= configuration->ClickerLimitCount;
}

Task<std::optional<social::CreateRequestResponse>> GameTeamManager::PostTeamRequest(std::string requestType) {
    TeamManager* service = Service();
    if (!service) {
        co_return std::nullopt;
    }
    const std::string deedKey =
        co_await Deeds::Begin(fmt::format("{}{} {}", TeamDeeds::Post, TeamIdOf(MyTeam()), requestType));
    std::optional<social::CreateRequestResponse> answer = co_await service->CreateRequest(requestType, {}, deedKey);
    // No value means no answer, and the deed stays. A refusal goes back to the caller with its
    // code, through the test below.
    if (!answer || !co_await FinishIfAnswered(answer->ErrorCode, deedKey)) {
        co_return std::nullopt;
    }
    if (!answer->Successful || !answer->NewRequest) {
        co_return answer;
    }
    const TeamMemberRequestPtr& request = answer->NewRequest;
    if (TeamMemberRequestState* history = MyRequestHistory()) {
        // Recorded only after a success, so a refused post does not use up the limit that
        // `IsOnSendCoolDown` checks.
        history->RecordSend(requestType, NowInWholeSeconds());
    }
    if (const TeamPtr team = MyTeam()) {
        // My own row in the team gets the request at once rather than at the next refresh. The
        // team is looked up after the wait, as it may have changed, and a request that is there
        // already is not added twice.
        if (const TeamMemberPtr me = team->GetMember(MyId()); me && !me->GetTeamMemberRequest(request->UniqueId)) {
            me->OutstandingRequests.push_back(request);
        }
    }
    Stats::Count(StatsAction::teams_request_create, Stats::GetTeamRequestProps(*request));
    co_return answer;
}

bool GameTeamManager::CanClickRequest(const TeamMemberRequest& request) const {
    const int64_t me = MyId();
    if (request.PlayerId == me) {
        return false;
    }
    // Compares the numbers by value even if one type is signed and the other is not. With a
    // maximum of 3, two helpers leave room and three do not.
    if (std::cmp_greater_equal(request.Clickers.size(), request.ClickersMax)) {
        return false;
    }
    // The run's own set covers the time before the service's copy lists me among the clickers.
    if (request.Clickers.contains(me) || _requestsClickedThisSession.contains(request.UniqueId)) {
        return false;
    }
    const TeamPtr team = MyTeam();
    // A request whose owner has left my team can no longer be helped.
    return team && team->GetMember(request.PlayerId) != nullptr;
}

Task<game::PlayerCommandResult> GameTeamManager::ClickRequest(TeamMemberRequestPtr request,
                                                              std::string gameSpecificMeta) {
    TeamManager* service = Service();
    const TeamPtr team = MyTeam();
    if (!request) {
        co_return Failure("Click request failed: ");
    }
    if (!service || !team) {
        constexpr char NotInATeam[] = "Wanted to click a request but was not in a team";
        Log.Error("{}", NotInATeam);
        co_return Failure(NotInATeam);
    }
    // The service call needs the owner as a member of my present team, so an owner who has gone
    // ends the help before any deed is begun.
    const TeamMemberPtr owningMember = team->GetMember(request->PlayerId);
    if (!owningMember) {
        std::string text =
            fmt::format("Wanted to click a request, but could not find the underlying player {}", request->PlayerId);
        Log.Error("{}", text);
        co_return Failure(std::move(text));
    }
    const std::string id = request->UniqueId;
    _RequestsBeingClicked.insert(id);
    // Nothing here takes the id out again, so `CanClickRequest` offers the request only once a
    // run, even after a failure. A failed claim, by contrast, is released.
    _requestsClickedThisSession.insert(id);
    // Whatever happens from here, an error too, the click is no longer under way at the end.
    bool succeeded = false;
    // The guard holds `succeeded` by reference, so the flag must be declared first: locals end in
    // reverse order, and the guard still reads it then.
    const ScopeGuard done([this, id, &succeeded] {
        _RequestsBeingClicked.erase(id);
        if (!succeeded) {
            _requestsClickedThisSessionFailed.insert(id);
        }
    });
    // The subject is the one that `IsBeingClicked` looks for. The details are those that
    // `SendKeptDeed` reads to repeat the help without the request at hand.
    const std::string deedKey = co_await Deeds::Begin(
        std::string(TeamDeeds::Help) + id,
        {{"RequestId", id}, {"Owner", request->PlayerId}, {"Type", request->Type}, {"Meta", gameSpecificMeta}});
    const std::optional<social::ClickRequestResponse> response =
        co_await service->ClickRequest(owningMember, request, std::move(gameSpecificMeta), deedKey);
    // Books the reward if the service took the help. On any failure the flag stays false, and the
    // guard marks the click as failed.
    game::PlayerCommandResult recorded = co_await BookHelp(response, id, request->PlayerId, deedKey);
    if (!recorded.successful()) {
        co_return recorded;
    }
    succeeded = true;
    Stats::Count(StatsAction::teams_request_donate, Stats::GetTeamRequestProps(*request));
    co_return recorded;
}

Task<game::PlayerCommandResult> GameTeamManager::ClaimRequest(TeamMemberRequestPtr request, int64_t clickingPlayerId,
                                                              std::string gameSpecificMeta) {
    if (!request) {
        co_return Failure("Claim request failed: ");
    }
    // One key, the answer's, for the guard, the record of this run and the claim under way.
    const std::string key = ClaimKey(*request, clickingPlayerId);
    // Holds for a claim under way as well as for one that is paid, as the key goes in before the
    // first wait.
    if (_requestsClaimedThisSession.contains(key)) {
        co_return Failure("Already claimed request this session");
    }
    TeamManager* service = Service();
    if (!service) {
        co_return Failure("Claim request failed: ");
    }
    if (TeamMemberRequestState* history = MyRequestHistory()) {
        history->RecordClick(request->Type, NowInWholeSeconds());
    }
    // The key must be in the set before anything is awaited, or a second tap during the wait would
    // pass the test above.
    _requestsClaimedThisSession.insert(key);
    _RequestsBeingClaimed.insert_or_assign(key, request->UniqueId);
    bool succeeded = false;
    const ScopeGuard done([this, key, &succeeded] {
        _RequestsBeingClaimed.erase(key);
        if (!succeeded) {
            // A failed claim may be tried again.
            _requestsClaimedThisSession.erase(key);
        }
    });
    const std::string subject = std::string(TeamDeeds::Collect) + key;
    // A claim whose answer was lost is sent again whatever my copy of the request says of it meanwhile.
    const bool wasSent = Deeds::Find(subject) != nullptr;
    // `wasSent` has to be read before this line, since beginning the deed puts the subject among
    // the kept ones and the look-up would then find it on a first attempt too.
    const std::string deedKey = co_await Deeds::Begin(
        subject, {{"RequestId", request->UniqueId}, {"Clicker", clickingPlayerId}, {"Meta", gameSpecificMeta}});
    // The repeat names the request only by its id, whereas a first attempt hands over the request
    // itself.
    const std::optional<social::ClaimRequestResponse> response =
        wasSent ? co_await service->ClaimKeptRequest(request->UniqueId, clickingPlayerId, std::move(gameSpecificMeta),
                                                     deedKey)
                : co_await service->ClaimRequest(request, clickingPlayerId, std::move(gameSpecificMeta), deedKey);
    // Without a response the deed is finished there, as nothing was sent; a lost answer keeps it,
    // and the next tap takes the repeat path.
    game::PlayerCommandResult recorded = co_await BookCollected(response, request->UniqueId, clickingPlayerId, deedKey);
    if (!recorded.successful()) {
        co_return recorded;
    }
    // From here the guard leaves the key in the set, so the same help is not collected again in
    // this run.
    succeeded = true;
    Stats::Count(StatsAction::teams_request_claim, Stats::GetTeamRequestProps(*request));
    co_return recorded;
}

bool GameTeamManager::IsBeingClicked(const TeamMemberRequest& request) const {
    // A help whose answer was lost is on its way still, as the save keeps it until the service has answered it: it is
    // sent again without another tap, and it pays then.
    return _RequestsBeingClicked.contains(request.UniqueId) ||
           Deeds::Find(std::string(TeamDeeds::Help) + request.UniqueId) != nullptr;
}

bool GameTeamManager::IsBeingClaimed(const TeamMemberRequest& request, int64_t teamMemberId) const {
    // True only while the call and its booking last; `ClaimedThisSession` stays true after a
    // success.
    return _RequestsBeingClaimed.contains(ClaimKey(request, teamMemberId));
}

bool GameTeamManager::ClickFailedThisSession(const TeamMemberRequest& request) const {
    // Covers a lost answer too, for which `IsBeingClicked` is true at the same time because the
    // deed is kept.
    return _requestsClickedThisSessionFailed.contains(request.UniqueId);
}

bool GameTeamManager::ClaimedThisSession(const TeamMemberRequest& request, int64_t teamMemberId) const {
    // A claim still under way is included; it drops out again if the claim fails.
    return _requestsClaimedThisSession.contains(ClaimKey(request, teamMemberId));
}

std::string GameTeamManager::ClaimKey(const TeamMemberRequest& request, int64_t clickingPlayerId) {
    // One request can be helped by several players and each help is collected on its own, so the
    // key needs both: request "r7" helped by player 42 gives "r7-42".
    return fmt::format("{}-{}", request.UniqueId, clickingPlayerId);
}

void GameTeamManager::SendGenericTeamsChat(const game::LocalizationBlob& locBlob,
                                           ChatMessageSubType messageSubType) const {
    // Both the chat and the game's chat service have to be there; otherwise the message is dropped
    // without an error.
    if (!ServiceLocator::Chat || !GameChatManager::Service()) {
        return;
    }
    // There may be no team room, and then nothing is sent.
    if (const ChatRoomPtr room = ServiceLocator::Chat->TeamChat()) {
        room->SendLocalizedTypedUserMessage(locBlob, messageSubType);
    }
}

} // namespace glimmer
