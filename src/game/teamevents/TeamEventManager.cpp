#include "game/teamevents/TeamEventManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamEventManager"};

using Scope = EventScopeConfiguration::EventType;

EventManager* EventService() {
    return ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
}

const game::TeamEventState* StateOf(int64_t eventId) {
    return GameState::Player ? FindOrNull(GameState::Player->Record().team_event_states(), eventId) : nullptr;
}

/// My team, or null while I am in none.
TeamPtr MyTeam() {
    return ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
}

int RosterSize(const Team& team) {
    return static_cast<int>(team.Roster.size());
}

std::vector<game::Grant> PlayerShare(const game::PlayerCommandResult& result) {
    const auto& grants = result.team_event_reward_result().player_share_rewards();
    return {grants.begin(), grants.end()};
}

Task<> ShowReward(std::vector<game::Grant> grants, int rank, std::string chestType) {
    if (ServiceLocator::TeamEventPresenter) {
        co_await ServiceLocator::TeamEventPresenter->DisplayReward(std::move(grants), rank, std::move(chestType));
    }
}

/// The kind of a team event, as its state names it. A state that a chest made, before the game named the kind there
/// too, is of the kind that the event's scope gives.
int KindOf(const game::TeamEventState& state, const EventInstance& event) {
    if (state.event_config_etid() != 0) {
        return state.event_config_etid();
    }
    switch (event.Configuration.Scope.Type) {
    case Scope::TeamEventTotal:
        return KnownETs::TeamEventTreasure;
    case Scope::TeamEventBest:
        return KnownETs::TeamEventHighScore;
    default:
        return 0;
    }
}

/// Whether the command would pay the chest at `index` rather than refuse it: a chest that is paid already, or one that
/// the team's total has not reached (a team-mate gone since the screen was drawn takes their score along), is refused,
/// and a refused command stops the game.
bool ChestPays(const game::TeamEventState* state, const game::EntityTemplate& eventConfig, int index, int teamTotal) {
    const auto& chests = eventConfig.components().team_event().per_player_rewards();
    const int paid = state ? state->last_rewarded_threshold() : 0;
    return index >= paid && index < chests.size() && chests.Get(index).min_score_threshold() <= teamTotal;
}

} // namespace

void TeamEventManager::Init() {
    UpdateManager::Instance().Register(this);
}

void TeamEventManager::Update() {
    if (_checkedOldEvents || !GameState::Player || !ServiceLocator::Social || !ServiceLocator::Events) {
        return;
    }
    const EventManager* service = EventService();
    if (!service || !service->Enabled() || !service->Catalog()) {
        return;
    }
    _checkedOldEvents = true;
    const auto& states = GameState::Player->Record().team_event_states();
    if (states.empty()) {
        return;
    }
    std::vector<int64_t> stale;
    for (const int64_t eventId : SortedKeys(states)) {
        if (!ServiceLocator::Events->GetEvent(eventId)) {
            stale.push_back(eventId);
        }
    }
    WrapErrors(Enqueue(TeamEventCleanupCommand::Create(stale)));
}

EventInstancePtr TeamEventManager::TryGetActiveEvent(Scope scope, EventActionType action) const {
    return ServiceLocator::Events
               ? GameEventManager::FirstEventOf(ServiceLocator::Events->GetActiveEvents(), scope, action)
               : nullptr;
}

EventInstancePtr TeamEventManager::TryGetUpcomingEvent(Scope scope, EventActionType action) const {
    return ServiceLocator::Events
               ? GameEventManager::FirstEventOf(ServiceLocator::Events->GetUpcomingEvents(), scope, action)
               : nullptr;
}

EventInstancePtr TeamEventManager::GetEventForFeature(int featureId) const {
    const auto either = [this](Scope scope, EventActionType action) {
        EventInstancePtr event = TryGetActiveEvent(scope, action);
        return event ? event : TryGetUpcomingEvent(scope, action);
    };
    switch (featureId) {
    case KnownETs::TeamEventHighScore:
        return either(Scope::TeamEventBest, EventActionType::TeamEventBest);
    case KnownETs::TeamEventTreasure:
        return either(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
    default:
        return nullptr;
    }
}

Task<> TeamEventManager::SubmitLeaderboardScore(int eventConfigEtid, Scope scope, EventActionType action,
                                                int newScore) {
    if (EventInstancePtr event = TryGetActiveEvent(scope, action)) {
        co_await SubmitLeaderboardScore(eventConfigEtid, std::move(event), action, newScore);
    }
}

Task<> TeamEventManager::SubmitLeaderboardScore(int eventConfigEtid, EventInstancePtr eventInstance,
                                                EventActionType action, int newScore) {
    const int64_t eventId = eventInstance->UniqueId;
    const Scope scope = eventInstance->Configuration.Scope.Type;
    const bool hadState = StateOf(eventId) != nullptr;
    int current = 0;
    if (scope == Scope::TeamEventBest) {
        if (const EventManager* service = EventService(); service && service->Me()) {
            if (const EventState* mine = service->Me()->GetEventState(eventId)) {
                current = ValueOr(mine->Scores, eventInstance->Configuration.Scoring.PrimaryScoreName, 0);
            }
        }
        if (newScore <= current) {
            co_return;
        }
    }
    // The player's record of the event is kept before the score goes out, so that a kill between the two cannot make
    // the next game look like the first one.
    if (!hadState) {
        co_await EnqueueAndSave(
            TeamEventBeginCommand::Create({.EventId = eventId, .EventConfigEtid = eventConfigEtid}));
    }
    std::optional<bool> taken;
    if (scope == Scope::TeamEventBest) {
        // A best game is told as the score itself, which the event keeps only when it is the best.
        taken = co_await EventFacade::LogAction(action, {}, newScore, /*overrideScore=*/true);
    } else if (scope == Scope::TeamEventTotal) {
        taken = co_await EventFacade::LogAction(action, {}, newScore, !hadState);
    }
    if (taken == true) {
        RaiseScoreUpdatedForEvent(eventId);
    } else if (taken == false) {
        Log.Error("failed to submit team event score type {} action {}", NameOf(scope), NameOf(action));
    }
    if (EventManager* service = EventService()) {
        WrapErrors(service->GetLeaderboardForEvent(eventInstance));
    }
}

TeamEventRankReward TeamEventManager::GetLeaderboardEventRewardTier(const game::EntityTemplate& eventConfig,
                                                                    const EventInstance& eventInstance) const {
    TeamEventRankReward tier;
    const EventManager* service = EventService();
    const std::shared_ptr<EventLeaderboard> teams =
        service ? service->GetTeamLeaderboardForEventImmediate(eventInstance) : nullptr;
    if (!teams || !teams->Me) {
        return tier;
    }
    tier.RewardedRank = teams->Me->Rank + 1;
    for (const game::BaseEventReward& reward : eventConfig.components().team_event().per_player_rewards()) {
        if (reward.min_rank() <= tier.RewardedRank && tier.RewardedRank <= reward.max_rank()) {
            tier.Reward = reward;
            break;
        }
    }
    return tier;
}

int TeamEventManager::TeamTotal(const EventInstance& eventInstance) {
    const std::shared_ptr<EventLeaderboard> board = eventInstance.Leaderboard();
    int64_t total = 0;
    if (board) {
        for (const EventLeaderboardMember& member : board->Members) {
            total += std::max(0, member.Score);
        }
    }
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

Task<bool> TeamEventManager::ClaimTeamHighScoreEventRewards(game::EntityTemplate eventConfig,
                                                            EventInstancePtr eventInstance) {
    const int64_t eventId = eventInstance->UniqueId;
    const game::TeamEventState* state = StateOf(eventId);
    if (!state) {
        // Claimed and cleaned up already, or never played: a claim now would make the state anew and pay again.
        co_return false;
    }
    if (state->last_rewarded_threshold() >= 1) {
        // Paid already, and the game went down before the clean-up that follows the payment. The command would refuse
        // the claim, a refused command restarts the game, and the next start would claim it again: the clean-up is
        // what is left to do.
        co_await Enqueue(TeamEventCleanupCommand::Create(eventId));
        co_return false;
    }
    const TeamPtr team = MyTeam();
    if (!team) {
        // The reward is the team's; a player who has left it has nothing to claim.
        co_await Enqueue(TeamEventCleanupCommand::Create(eventId));
        co_return false;
    }
    const TeamEventRankReward tier = GetLeaderboardEventRewardTier(eventConfig, *eventInstance);
    if (!tier.Reward) {
        co_return false;
    }
    const game::PlayerCommandResult result =
        co_await Enqueue(TeamEventRewardCommand::CreateTeamHighScore({.EventId = eventId,
                                                                      .ConfigEtid = eventConfig.entity_template_id(),
                                                                      .NumTeamMembers = RosterSize(*team),
                                                                      .TeamFinalRank = tier.RewardedRank}));
    if (!result.successful()) {
        co_return false;
    }
    co_await Enqueue(TeamEventCleanupCommand::Create(eventId));
    if (std::vector<game::Grant> grants = PlayerShare(result); !grants.empty()) {
        co_await ShowReward(std::move(grants), tier.RewardedRank, "");
    }
    co_return true;
}

Task<bool> TeamEventManager::ClaimTeamTreasureRewards(EventInstancePtr eventInstance, game::EntityTemplate eventConfig,
                                                      int rewardIndex) {
    // A chest's tap and the claim of the ended event pay from the same count of paid chests: one at a time.
    const int64_t eventId = eventInstance->UniqueId;
    if (!_claiming.insert(eventId).second) {
        co_return false;
    }
    const bool rewarded = co_await ClaimTreasure(std::move(eventInstance), std::move(eventConfig), rewardIndex);
    _claiming.erase(eventId);
    co_return rewarded;
}

Task<bool> TeamEventManager::ClaimTreasure(EventInstancePtr eventInstance, game::EntityTemplate eventConfig,
                                           int rewardIndex) {
    const int64_t eventId = eventInstance->UniqueId;
    if (eventInstance->HasEnded() && !StateOf(eventId)) {
        // An ended event's state goes once its chests are paid. Without it a claim would count the chests from the
        // first and pay them all again; a player who never played the event has nothing to claim either.
        co_return false;
    }
    bool rewarded = false;
    const int teamTotal = TeamTotal(*eventInstance);
    // The chests are the team's: a player who has left it claims none of them.
    const bool claimable = rewardIndex == TeamEventRewardCommand::AllReachedMilestones ||
                           ChestPays(StateOf(eventId), eventConfig, rewardIndex, teamTotal);
    if (const TeamPtr team = MyTeam(); team && teamTotal >= 1 && claimable) {
        const game::PlayerCommandResult result =
            co_await Enqueue(TeamEventRewardCommand::CreateTeamTreasure({.EventId = eventId,
                                                                         .ConfigEtid = eventConfig.entity_template_id(),
                                                                         .NumTeamMembers = RosterSize(*team),
                                                                         .TeamTotalScore = teamTotal,
                                                                         .SpecificRewardMilestone = rewardIndex}));
        if (std::vector<game::Grant> grants = PlayerShare(result); result.successful() && !grants.empty()) {
            co_await ShowReward(std::move(grants), -1, result.team_event_reward_result().chest_type());
            rewarded = true;
        }
    }
    if (eventInstance->HasEnded()) {
        co_await Enqueue(TeamEventCleanupCommand::Create(eventId));
    }
    co_return rewarded;
}

Task<bool> TeamEventManager::ClaimRewardsForEvent(int eventConfigEtid, int64_t eventId) {
    return ClaimOnce(eventConfigEtid, eventId, /*fetchBoard=*/true);
}

Task<bool> TeamEventManager::ClaimOnce(int eventConfigEtid, int64_t eventId, bool fetchBoard) {
    // The home tab may start a second pass while the first still waits for an event's board. A second claim of the
    // same event would be refused by its command, which restarts the game; it waits for nothing and answers false.
    if (!_claiming.insert(eventId).second) {
        co_return false;
    }
    const bool claimed = co_await ClaimUnclaimedEvent(eventConfigEtid, eventId, fetchBoard);
    _claiming.erase(eventId);
    co_return claimed;
}

Task<bool> TeamEventManager::ClaimUnclaimedEvent(int eventConfigEtid, int64_t eventId, bool fetchBoard) {
    const game::EntityTemplate* config =
        GameState::Player && eventConfigEtid != 0 ? GameState::Player->GetEntityTemplateById(eventConfigEtid) : nullptr;
    const EventInstancePtr event = ServiceLocator::Events ? ServiceLocator::Events->GetEvent(eventId) : nullptr;
    if (!config || !event) {
        co_await Enqueue(TeamEventCleanupCommand::Create(eventId));
        co_return false;
    }
    if (EventManager* service = EventService(); service && fetchBoard) {
        co_await service->GetLeaderboardForEvent(event);
    }
    // The template may be gone after a wait only if the content changed; it is looked up again.
    config = GameState::Player->GetEntityTemplateById(eventConfigEtid);
    if (!config) {
        co_return false;
    }
    switch (eventConfigEtid) {
    case KnownETs::TeamEventTreasure:
        co_return co_await ClaimTreasure(event, *config, TeamEventRewardCommand::AllReachedMilestones);
    case KnownETs::TeamEventHighScore:
        co_return co_await ClaimTeamHighScoreEventRewards(*config, event);
    default:
        co_return false;
    }
}

Task<std::vector<TeamEventManager::ExpiredEvent>> TeamEventManager::FindExpiredEvents() {
    std::vector<ExpiredEvent> due;
    if (!GameState::Player || !ServiceLocator::Events) {
        co_return due;
    }
    for (const int64_t eventId : SortedKeys(GameState::Player->Record().team_event_states())) {
        const EventInstancePtr event = ServiceLocator::Events->GetEvent(eventId);
        if (event && event->HasEnded()) {
            due.push_back({eventId, KindOf(GameState::Player->Record().team_event_states().at(eventId), *event)});
        }
    }
    EventManager* const service = EventService();
    for (const ExpiredEvent& expired : due) {
        const EventInstancePtr event =
            ServiceLocator::Events ? ServiceLocator::Events->GetEvent(expired.EventId) : nullptr;
        if (event && service && StateOf(expired.EventId)) {
            co_await service->GetLeaderboardForEvent(event);
        }
    }
    co_return due;
}

Task<bool> TeamEventManager::ClaimExpiredEvents(std::vector<ExpiredEvent> due) {
    // Each event is tried once per call: a claim that leaves its state in place (a team outside every tier, a
    // refused command) would otherwise be taken again and again.
    bool rewarded = false;
    for (const ExpiredEvent& expired : due) {
        if (StateOf(expired.EventId) && co_await ClaimOnce(expired.ConfigEtid, expired.EventId, /*fetchBoard=*/false)) {
            rewarded = true;
        }
    }
    co_return rewarded;
}

Task<bool> TeamEventManager::ClaimAllExpiredEventRewards() {
    co_return co_await ClaimExpiredEvents(co_await FindExpiredEvents());
}

Task<> TeamEventManager::CleanupAllTeamHighScoreEventStates() {
    std::vector<int64_t> eventIds;
    if (GameState::Player) {
        const auto& states = GameState::Player->Record().team_event_states();
        for (const int64_t eventId : SortedKeys(states)) {
            if (states.at(eventId).event_config_etid() == KnownETs::TeamEventHighScore) {
                eventIds.push_back(eventId);
            }
        }
    }
    co_await Enqueue(TeamEventCleanupCommand::Create(eventIds));
}

} // namespace glimmer
