#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/UpdateManager.h"
#include "schema/event_content.pb.h"
#include "schema/grants.pb.h"
#include "services/social/events/EventRecords.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// What shows the player's share of a team event's reward; the views fill it. Without it the reward is paid unseen.
class TeamEventPresenter {
public:
    virtual ~TeamEventPresenter() = default;
    /// `rank` is the team's place from 1, or -1 for a treasure chest; `chestType` is empty for a place's reward.
    virtual Task<> DisplayReward(std::vector<game::Grant> grants, int rank, std::string chestType) = 0;
};

/// The tier that a team's final place earns, and that place from 1.
struct TeamEventRankReward {
    std::optional<game::BaseEventReward> Reward;
    int RewardedRank = 0;
};

/// The game's side of the two team events: the best-score event, in which each member's best game counts and the
/// teams are ranked, and the treasure event, in which the members' wins add up to chests. It finds the running or
/// coming event of a kind, sends the player's scores, claims the rewards by player commands once they are due, and
/// forgets the states of events that are gone.
class TeamEventManager final : public Object, public IUpdateable {
public:
    static constexpr char TeamHighScoreMatchId[] = "team_high_score_event";
    static constexpr float UpdateFrequency = 30;

    /// A team-event score of the player was taken by the event service: the event's id.
    static inline Event<int64_t> OnScoreUpdatedForEvent;

    /// The catalogue of the new day has been read: the states of events that it no longer lists are forgotten, as a
    /// start does.
    void OnDayTurned() { _checkedOldEvents = false; }

    void Init();
    float UpdateFrequencySeconds() const override { return UpdateFrequency; }
    /// Once a run, as soon as the event catalog is there: forgets the states of events that the service no longer
    /// lists.
    void Update() override;

    // The events that the player may see, in their order; a development build against a development deployment
    // sees only the events made for it.
    EventInstancePtr TryGetActiveEvent(EventScopeConfiguration::EventType scope, EventActionType action) const;
    EventInstancePtr TryGetUpcomingEvent(EventScopeConfiguration::EventType scope, EventActionType action) const;
    /// The running, else the coming event of a kind's template; null for another template.
    EventInstancePtr GetEventForFeature(int featureId) const;

    /// Sends a score to the running event of that kind, if there is one.
    Task<> SubmitLeaderboardScore(int eventConfigEtid, EventScopeConfiguration::EventType scope, EventActionType action,
                                  int newScore);
    /// A best-score event takes the player's best game, so only a better one is sent, as the difference; a treasure
    /// event adds the score.
    Task<> SubmitLeaderboardScore(int eventConfigEtid, EventInstancePtr eventInstance, EventActionType action,
                                  int newScore);
    static void RaiseScoreUpdatedForEvent(int64_t eventId) { OnScoreUpdatedForEvent.Raise(eventId); }

    /// An ended event that the player has a state for, with the template of its kind.
    struct ExpiredEvent {
        int64_t EventId = 0;
        int ConfigEtid = 0;
    };
    /// The ended events that the player has a state for, with their boards brought from the service, which their
    /// claims read. It claims, pays and cleans up nothing.
    Task<std::vector<ExpiredEvent>> FindExpiredEvents();
    /// Claims each of the events found, once, from the boards as they were brought. True when anything was paid.
    Task<bool> ClaimExpiredEvents(std::vector<ExpiredEvent> due);
    /// Finds the ended events, then claims them.
    Task<bool> ClaimAllExpiredEventRewards();
    Task<bool> ClaimRewardsForEvent(int eventConfigEtid, int64_t eventId);
    Task<bool> ClaimTeamHighScoreEventRewards(game::EntityTemplate eventConfig, EventInstancePtr eventInstance);
    /// `rewardIndex` is a chest's index in the template's rewards, or -1 for every chest reached. False, paying
    /// nothing, while another claim of the event is under way, for an ended event whose state is gone, and for a chest
    /// that is paid already or that the team's total does not reach.
    Task<bool> ClaimTeamTreasureRewards(EventInstancePtr eventInstance, game::EntityTemplate eventConfig,
                                        int rewardIndex);
    /// Nothing while the board of teams is not loaded or does not list my team.
    TeamEventRankReward GetLeaderboardEventRewardTier(const game::EntityTemplate& eventConfig,
                                                      const EventInstance& eventInstance) const;
    /// A new team takes no part in the best-score events of the old one; treasure states stay.
    Task<> CleanupAllTeamHighScoreEventStates();

    /// The sum of the scores on the event's board of my team's players; 0 without one.
    static int TeamTotal(const EventInstance& eventInstance);

private:
    /// `ClaimRewardsForEvent`, with the event's board brought first or as it was brought.
    Task<bool> ClaimOnce(int eventConfigEtid, int64_t eventId, bool fetchBoard);
    /// `ClaimOnce` for an event that no other claim has in hand.
    Task<bool> ClaimUnclaimedEvent(int eventConfigEtid, int64_t eventId, bool fetchBoard);
    /// `ClaimTeamTreasureRewards` for an event that no other claim has in hand.
    Task<bool> ClaimTreasure(EventInstancePtr eventInstance, game::EntityTemplate eventConfig, int rewardIndex);

    bool _checkedOldEvents = false;
    /// The events whose claims are under way.
    std::set<int64_t> _claiming;
};

namespace ServiceLocator {
inline Slot<glimmer::TeamEventManager> TeamEventManager{"TeamEventManager"};
inline Slot<glimmer::TeamEventPresenter> TeamEventPresenter{"TeamEventPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
