#pragma once

#include "base/analytics/Stats.h"
#include "common/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "services/ServiceCommand.h"
#include "services/social/events/EventConfiguration.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class EventManager;

/// Whoever owns leaderboards, and so knows which row is the player's.
class ILeaderboardContainer {
public:
    /// -1 while the owner knows no player, so that no row is the player's.
    virtual int64_t PlayerId() const = 0;
    /// The id of the player's team, or -1 without one, so that no row of a board of teams is theirs.
    virtual int64_t CurrentTeamId() const { return -1; }

protected:
    ~ILeaderboardContainer() = default;
};

/// The player's entry in one event, present exactly while the player is registered for it.
struct EventState {
    int64_t EventId = -1;
    int64_t RegisteredOn = -1;
    std::vector<int64_t> Matches;
    /// How many score tiers have been claimed.
    int HighestThresholdClaimed = 0;
    std::map<std::string, int> Scores;

    bool BaseParse(const Json& raw);
};

/// The player as the event service knows them.
struct EventParticipant {
    /// Once the registration for events as a whole is done.
    bool HasRegistered = false;
    int64_t ParticipantId = -1;
    int64_t PlayerId = -1;
    std::map<std::string, int> MatchmakingScores;
    /// By event id.
    std::map<int64_t, EventState> ActiveEventState;

    bool BaseParse(const Json& raw);
    EventState* GetEventState(int64_t eventId);
    const EventState* GetEventState(int64_t eventId) const;
};

struct EventLeaderboardMember {
    /// A team's id on a board of teams.
    int64_t PlayerId = -1;
    /// The row's place from 0.
    int Rank = 0;
    int Score = -1;

    bool Parse(const Json& raw);
    EventLeaderboardMember Clone() const { return *this; }
};

/// One loaded board of an event, a team event or a league. It is refilled in place, so a view may keep it.
class EventLeaderboard {
public:
    static constexpr int StaleSeconds = 60;

    int64_t EventId = -1;
    std::vector<EventLeaderboardMember> Members;
    /// The row of the player, or of the player's team.
    std::optional<EventLeaderboardMember> Me;
    bool IsDirty = false;
    /// The device's clock at the last parse.
    DateTime LoadedOn;

    /// What a board object {"EventId", "Scores"} of the service names: its event and its rows.
    struct Identified {
        int64_t EventId = -1;
        const Json* Rows = nullptr;
    };
    /// None, logged, for an object without an event id or a list of scores.
    static std::optional<Identified> Identify(const Json& raw);

    /// False when a row was no object; rows that fail to parse are skipped and leave the result alone.
    bool Parse(const Json& rows, const ILeaderboardContainer& manager, bool isTeamLeaderboard);
    /// `Me`'s rank, else the service's position, else -1.
    int GetMyPosition() const;
    void ParseMyPosition(int64_t myPosition);
    TimeSpan TimeSinceLoaded() const;
    /// More than a minute old.
    bool IsStale() const;
    void MarkDirty() { IsDirty = true; }

private:
    int _myPosition = -1;
};

/// One scheduled event. An instance outlives a refreshed catalog, so views may hold it across waits.
class EventInstance final : public Object {
public:
    int64_t UniqueId = -1;
    DateTime StartsOn;
    DateTime EndsOn;
    std::string TemplateName;
    EventConfiguration Configuration;

    bool Parse(const Json& raw, Ref<EventManager> manager);

    /// The game's time, never the device's.
    DateTime Now() const;
    bool HasStarted() const { return StartsOn <= Now(); }
    bool HasEnded() const { return EndsOn <= Now(); }
    TimeSpan TimeRemainingToStart() const { return StartsOn - Now(); }
    TimeSpan TimeRemainingToEnd() const { return EndsOn - Now(); }
    bool IsRegistered() const;
    /// The player's entry in this event, while they are registered for it.
    const EventState* MyState() const;
    /// What the stats call the event's kind: its primary score, else its first scoring action, else nothing.
    std::optional<std::string> StatsType() const;
    /// The loaded board, without a fetch.
    std::shared_ptr<EventLeaderboard> Leaderboard() const;
    std::shared_ptr<EventLeaderboard> TeamLeaderboard() const;
    /// "{id}-{primary score}-Score".
    const std::string& ScoreboardName() const;

    /// Registers the player for this event, at most once per loaded catalog.
    Task<bool> BeginRegister();
    Task<bool> UpdateScore(int amount, bool overrideScore);
    /// Adds the amount to the named score, or with `overrideScore` puts it in its place.
    Task<bool> UpdateScore(std::string scoreName, int amount, bool overrideScore);
    /// As `UpdateScore`, under a key that the service counts once, as a request sent again carries it.
    Task<ServiceResponse> ReportScore(std::string scoreName, int amount, bool overrideScore, std::string deedKey);

private:
    Ref<EventManager> _manager;
    bool _hasRegisteredThisSession = false;
    mutable std::string _scoreboardName;
};

using EventInstancePtr = std::shared_ptr<EventInstance>;

/// The events that the service announced, in the order of their first appearance.
class EventCatalog {
public:
    std::vector<EventInstancePtr> AllEvents;
    DateTime LoadedOn;

    /// Always succeeds; an instance that fails is left out.
    bool Parse(const Json& raw, EventManager& manager);
    EventInstancePtr Find(int64_t eventId) const;
};

/// The answer to the final claim of an event.
struct EventCompletionResult {
    bool Successful = false;
    /// Why not: the service's reason, or that no answer came.
    int ErrorCode = 0;
    /// None when the player earned no prize.
    std::optional<EventRewardTier> RewardTier;
    EventInstancePtr EventInfo;
    /// From 0.
    int Rank = -1;
};

/// The properties by which the stats name an event.
StatsProperties GetEventProperties(const EventInstance& eventInstance);

} // namespace glimmer
