#pragma once

#include "engine/core/Event.h"
#include "services/social/events/EventRecords.h"

namespace glimmer {

class ITimeProvider;
class SocialManager;
struct InitSocialResult;

/// The client of the social service's events: the catalog, the player's participant record and the loaded boards.
/// A new social start-up makes a new one; a new day's start-up answer is read again in place, so that the
/// instances and boards that views hold still reach it.
class EventManager final : public Object, public ILeaderboardContainer {
public:
    /// Reads the "EventInit" section, in place of what an earlier one held; of that, the events that have ended stay
    /// in the catalog while the new section no longer lists them. Enabled once it held both a participant and a
    /// catalog. A board already loaded is refilled.
    bool Init(Ref<glimmer::SocialManager> social, const InitSocialResult& initResult,
              std::shared_ptr<const ITimeProvider> timeProvider);
    /// Offline: nothing is read and nothing is offered.
    void InitDisabled();

    const EventCatalog* Catalog() const { return _LoadedCatalog ? &*_LoadedCatalog : nullptr; }
    /// Null without a participant. Look it up again after a wait: a registration replaces it.
    EventParticipant* Me() { return _Me ? &*_Me : nullptr; }
    const EventParticipant* Me() const { return _Me ? &*_Me : nullptr; }
    bool Enabled() const { return _enabled; }
    const ITimeProvider* TimeProvider() const { return _timeProvider.get(); }
    Ref<glimmer::SocialManager> SocialManager() const { return _socialManager; }
    bool HasRegistered() const { return _Me && _Me->HasRegistered; }
    int64_t PlayerId() const override { return _Me ? _Me->PlayerId : -1; }
    int64_t CurrentTeamId() const override;
    /// The game's time.
    DateTime Now() const;

    EventInstancePtr GetEventInstanceById(int64_t eventId) const;
    // New lists, in the catalog's order; empty while disabled.
    std::vector<EventInstancePtr> GetCurrentActiveEvents() const;
    std::vector<EventInstancePtr> GetEndedEvents() const;
    std::vector<EventInstancePtr> GetUpcomingEvents() const;

    Task<bool> DoGlobalRegistration();
    /// Fetches the board, and answers the loaded one, refreshed or not; none if there never was one.
    Task<std::shared_ptr<EventLeaderboard>> GetLeaderboardForEvent(EventInstancePtr ei);
    std::shared_ptr<EventLeaderboard> GetLeaderboardForEventImmediate(const EventInstance& ei) const;
    std::shared_ptr<EventLeaderboard> GetTeamLeaderboardForEventImmediate(const EventInstance& ei) const;
    /// Stores a board object of the service, refilling the one already loaded for its event. A player placed below
    /// the rows that it lists has their entry at the service's position.
    bool AddLoadedLeaderboard(const Json& raw, bool isTeamLeaderboard);
    /// The player's primary score in an event, as the participant record holds it; 0 without one.
    int OwnScore(int64_t eventId) const;

    /// Claims the final prize of an ended event. It books nothing: the caller pays it through a player command.
    Task<EventCompletionResult> BeginClaimEvent(int64_t eventId, std::string deedKey = {});
    /// `thresholdClaimed` is the score tier's number from 1.
    /// The service's answer, which may be none: the claim is then sent again under the same deed key.
    Task<ServiceResponse> BeginClaimRewardTier(int64_t eventId, int thresholdClaimed, std::string deedKey = {});
    void UpdateSelfData(EventParticipant state) { _Me = std::move(state); }

    /// A board was refilled, by whichever screen or manager asked for it or by a start-up answer: its event's id, and
    /// whether it is the board of teams.
    Event<int64_t, bool> OnLeaderboardLoaded;

private:
    void KeepEndedEvents(const EventCatalog& before);

    Ref<glimmer::SocialManager> _socialManager;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::optional<EventCatalog> _LoadedCatalog;
    std::optional<EventParticipant> _Me;
    std::map<int64_t, std::shared_ptr<EventLeaderboard>> _leaderboards;
    std::map<int64_t, std::shared_ptr<EventLeaderboard>> _teamLeaderboards;
    bool _enabled = false;
};

} // namespace glimmer
