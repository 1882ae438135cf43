#pragma once

#include "common/Slot.h"
#include "engine/core/UpdateManager.h"
#include "game/ServiceOutbox.h"
#include "services/social/events/EventRecords.h"

namespace game {
class SeasonalAchievementComponent;
}

namespace glimmer {

/// The game's side of timed events, over the event service's client: which events the player may see, when the player
/// is registered, how an action of play becomes event score, what can be claimed, and fresh boards. It keeps no state
/// of its own: registrations and scores are the service's, claims the player's.
class GameEventManager final : public Object, public IUpdateable {
public:
    static constexpr float UpdateFrequency = 15;

    /// Registers for updates and for each processed command, and registers the player for events if that is due.
    void Init();

    bool IsUnlocked() const;
    bool Enabled() const;
    /// Null before the social service has started.
    EventManager* Service() const;

    // The events the player may see: registered ones, and those whose registration requirements pass.
    std::vector<EventInstancePtr> GetActiveEvents() const;
    /// Latest end first.
    std::vector<EventInstancePtr> GetEndedEvents() const;
    /// Earliest end first.
    std::vector<EventInstancePtr> GetUpcomingEvents() const;
    EventInstancePtr GetEvent(int64_t eventId) const;
    /// Nothing while disabled or when no seasonal event runs; else those valid for the achievement, perhaps none.
    std::optional<std::vector<EventInstancePtr>>
    GetActiveSeasonalEvent(const game::SeasonalAchievementComponent& component) const;

    /// Ended events in which the player is registered and whose end reward is unclaimed.
    std::vector<int64_t> CheckForClaimableEvents(bool checkTeamEvents) const;
    /// Claims at most one reached score tier of each running solo event, by event id. A look that is asked for while
    /// another is under way waits for it.
    Task<std::map<int64_t, EventRewardTier>> CheckForClaimableThresholdRewards();

    /// Sends the score to every running event that the player is in and that counts the action. False when none
    /// counts it, and when the service refused it (what it added to the local score is then taken back).
    Task<bool> RecordScoreAction(EventActionType action, EventActionValues actionValues, int scoreAmount,
                                 bool overrideScore);
    /// Registers the player for every running event that this action enters.
    Task<bool> RecordRegistrationAction(EventActionType action, EventActionValues actionValues);
    /// The first of the events, in their order, of the scope that a player joins by the action; a development build
    /// against a development deployment sees only the events made for it.
    static EventInstancePtr FirstEventOf(const std::vector<EventInstancePtr>& events,
                                         EventScopeConfiguration::EventType scope, EventActionType action);
    static bool ActionMeetsRequirements(EventActionType actionTypeToCheck, const EventActionValues& actionToCheck,
                                        const EventAction& targetAction);
    Task<bool> BeginRegister(EventInstancePtr evt);

    /// Fetches the boards of registered running events that are missing or stale.
    void RefreshAllLeaderboards();
    void Update() override { RefreshAllLeaderboards(); }
    float UpdateFrequencySeconds() const override { return UpdateFrequency; }

private:
    void OnPlayerCommandProcessed();
    Task<bool> RegisterIfRequired();
    std::vector<EventInstancePtr> FilterEvents(std::vector<EventInstancePtr> events) const;
    Task<std::map<int64_t, EventRewardTier>> ClaimReachedTiersAfter(AnyTask earlierLook);
    /// Books the tier that the service granted, with the end of the claim's deed, and gives it; none for a claim that
    /// it refused, or whose answer did not come and which is sent again.
    Task<std::optional<EventRewardTier>> BookTier(ServiceResponse claimed, int64_t eventId, int number,
                                                  std::string deedKey);
    static Task<ServiceOutbox::Delivery> SendKeptScore(game::ServiceOutboxEntry entry);

    bool _didRegister = false;
    /// The latest look for reached score tiers.
    AnyTask _tierLook;
    /// How many times the device has replaced each event's score, by event id, so that a refused report is not
    /// taken back from a score that an override has replaced since.
    std::map<int64_t, uint64_t> _scoreOverrides;
    /// The scores that the device has booked and the events have not yet answered.
    ServiceOutbox _outbox{game::ServiceOutboxEntry::kEventScore, &GameEventManager::SendKeptScore};
};

namespace ServiceLocator {
inline Slot<glimmer::GameEventManager> Events{"Events"};
} // namespace ServiceLocator

} // namespace glimmer
