/*
 * Turns the event service's JSON into the player's participant record, leaderboards and scheduled
 * events, and sends registrations and scores back. A catalog parses its instances and gives each
 * one the manager; from then on an instance asks that manager for the time, the participant and
 * the loaded boards. Registration closes the loop, since the participant in its answer replaces
 * the manager's. A parser that misses a required field returns false and may leave its object half
 * filled, so the callers here drop what failed.
 */
#include "services/social/events/EventRecords.h"

#include "common/ProtoContainers.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventCommands.h"
#include "services/social/events/EventManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EventInstance"};

/// The whole numbers of an object, each cut to 32 bits; other values are skipped.
std::map<std::string, int> IntegersOf(const Json& raw, std::string_view key) {
    std::map<std::string, int> values;
    if (const Json* object = SafeGetDict(raw, key)) {
        for (const auto& [name, value] : object->items()) {
            if (value.is_number_integer()) {
                values[name] = SafeGetInt(*object, name);
            }
        }
    }
    return values;
}

} // namespace

// The id must be above 0, as the participant files the state under it. The other fields have
// fallbacks, so a missing list of matches becomes an empty one rather than a failure.
bool EventState::BaseParse(const Json& raw) {
    EventId = SafeGetLong(raw, "EventId", -1);
    if (EventId <= 0) {
        Log.Error("Couldn't find ");
        return false;
    }
    RegisteredOn = SafeGetLong(raw, "RegisteredOn", -1);
    Matches = SafeGetPidList(raw, "Matches").value_or(std::vector<int64_t>{});
    HighestThresholdClaimed = SafeGetInt(raw, "HighestThresholdClaimed");
    Scores = IntegersOf(raw, "Scores");
    return true;
}

// Both ids are required, and 0 is accepted for either. States are added to those that the map
// already holds, so old entries go away only when a fresh object is parsed.
bool EventParticipant::BaseParse(const Json& raw) {
    HasRegistered = SafeGetBool(raw, "Registered");
    ParticipantId = SafeGetLong(raw, "ParticipantId", -1);
    PlayerId = SafeGetLong(raw, "PlayerId", -1);
    if (PlayerId < 0 || ParticipantId < 0) {
        Log.Error("Failed to parse event participant - player id or participant id was invalid");
        return false;
    }
    MatchmakingScores = IntegersOf(raw, "MatchmakingScores");
    if (const Json* states = SafeGetList(raw, "ActiveEventState")) {
        for (const Json& stateRaw : *states) {
            if (!stateRaw.is_object()) {
                continue;
            }
            EventState state;
            // An entry that is no object is passed over above, but an object without a usable
            // event id fails the whole participant.
            if (!state.BaseParse(stateRaw)) {
                Log.Error("Failed ot parse event state");
                return false;
            }
            // Of two states for the same event, the later one replaces the earlier.
            ActiveEventState[state.EventId] = std::move(state);
        }
    }
    return true;
}

EventState* EventParticipant::GetEventState(int64_t eventId) {
    const auto found = ActiveEventState.find(eventId);
    return found == ActiveEventState.end() ? nullptr : &found->second;
}

const EventState* EventParticipant::GetEventState(int64_t eventId) const {
    // The other overload only searches the map, so casting const away changes nothing.
    return const_cast<EventParticipant*>(this)->GetEventState(eventId);
}

bool EventLeaderboardMember::Parse(const Json& raw) {
    PlayerId = SafeGetLong(raw, "PlayerId", -1);
    if (PlayerId < 0) {
        Log.Error("Failed to get player id");
        return false;
    }
    // A row without a score is kept with -1; the player id alone decides whether the row parses.
    Score = SafeGetInt(raw, "Score", -1);
    return true;
}

std::optional<EventLeaderboard::Identified> EventLeaderboard::Identify(const Json& raw) {
    const int64_t eventId = SafeGetLong(raw, "EventId", -1);
    if (eventId < 0) {
        Log.Error("Leaderboard was missing event id");
        return std::nullopt;
    }
    const Json* scores = SafeGetList(raw, "Scores");
    if (!scores) {
        Log.Error("Missing scores");
        return std::nullopt;
    }
    // `Rows` points into `raw`, so `raw` has to stay alive until the rows have been parsed.
    return Identified{.EventId = eventId, .Rows = scores};
}

// The old rows and the old `Me` are dropped first, so an empty list leaves an empty board.
// `_myPosition` is not touched, and GetMyPosition falls back on it when no row is the player's.
bool EventLeaderboard::Parse(const Json& rows, const ILeaderboardContainer& manager, bool isTeamLeaderboard) {
    IsDirty = false;
    Members.clear();
    Me.reset();
    LoadedOn = DateTime::UtcNow();
    // On a board of teams the rows are teams, and mine is that of my current team; without one, my own row.
    const int64_t team = isTeamLeaderboard ? manager.CurrentTeamId() : -1;
    const int64_t me = team >= 0 ? team : manager.PlayerId();
    bool result = true;
    int line = 0;
    for (const Json& raw : rows) {
        const int i = line++;
        if (!raw.is_object()) {
            Log.Error("Member was not a dictionary at line {}", i);
            result = false;
            continue;
        }
        EventLeaderboardMember member;
        if (!member.Parse(raw)) {
            Log.Error("Failed to parse event leader board member at line {}", i);
            continue;
        }
        // The rank counts skipped rows too: if the second of three rows fails, the two members
        // have ranks 0 and 2. A rank is therefore no index into `Members`.
        member.Rank = i;
        if (me >= 0 && member.PlayerId == me) {
            Me = member;
        }
        Members.push_back(member);
    }
    return result;
}

int EventLeaderboard::GetMyPosition() const {
    return Me ? Me->Rank : _myPosition;
}

void EventLeaderboard::ParseMyPosition(int64_t myPosition) {
    // A negative position leaves the earlier one in place. A value beyond the range of int is
    // capped at its maximum, where a bare cast would give a wrong number.
    if (myPosition >= 0) {
        _myPosition = static_cast<int>(std::min<int64_t>(myPosition, std::numeric_limits<int>::max()));
    }
}

TimeSpan EventLeaderboard::TimeSinceLoaded() const {
    return DateTime::UtcNow() - LoadedOn;
}

bool EventLeaderboard::IsStale() const {
    // The comparison is strict: at 60 seconds the board still counts as fresh, at 61 it is stale.
    // Both times come from the device's clock, so a shift of the game's time does not age a board.
    return TimeSinceLoaded().TotalSeconds() > StaleSeconds;
}

// In the number checks -1 stands for a missing value, so negative values are rejected and 0
// passes. The id and template name are read before the configuration because its parser takes
// both, and its result decides the outcome.
bool EventInstance::Parse(const Json& raw, Ref<EventManager> manager) {
    _manager = manager;
    UniqueId = SafeGetLong(raw, "UniqueId", -1);
    if (UniqueId < 0) {
        Log.Error("No unique id for event");
        return false;
    }
    const int64_t startsOn = SafeGetLong(raw, "StartsOn", -1);
    if (startsOn < 0) {
        Log.Error("No start time for event");
        return false;
    }
    const int64_t endsOn = SafeGetLong(raw, "EndsOn", -1);
    if (endsOn < 0) {
        Log.Error("No end time for event");
        return false;
    }
    StartsOn = FromUnixTime(startsOn);
    EndsOn = FromUnixTime(endsOn);
    TemplateName = SafeGetString(raw, "TemplateName");
    if (TemplateName.empty()) {
        Log.Error("No template name for event id {}", UniqueId);
        return false;
    }
    const Json* configuration = SafeGetDict(raw, "Configuration");
    if (!configuration) {
        Log.Error("Couldn't find configuration for event {} {}", TemplateName, UniqueId);
        return false;
    }
    return Configuration.BaseParse(*configuration, UniqueId, TemplateName);
}

DateTime EventInstance::Now() const {
    const EventManager* manager = _manager.Get();
    // Without a manager there is no game time to ask for, and the device's clock stands in.
    return manager ? manager->Now() : DateTime::UtcNow();
}

bool EventInstance::IsRegistered() const {
    return MyState() != nullptr;
}

std::shared_ptr<EventLeaderboard> EventInstance::Leaderboard() const {
    const EventManager* manager = _manager.Get();
    return manager ? manager->GetLeaderboardForEventImmediate(*this) : nullptr;
}

std::shared_ptr<EventLeaderboard> EventInstance::TeamLeaderboard() const {
    const EventManager* manager = _manager.Get();
    return manager ? manager->GetTeamLeaderboardForEventImmediate(*this) : nullptr;
}

const std::string& EventInstance::ScoreboardName() const {
    // Built at the first call and then kept, so that call has to come after Parse has set the id
    // and the configuration. Id 12 with the primary score "Wins" gives "12-Wins-Score".
    if (_scoreboardName.empty()) {
        _scoreboardName = fmt::format("{}-{}-Score", UniqueId, Configuration.Scoring.PrimaryScoreName);
    }
    return _scoreboardName;
}

Task<bool> EventInstance::BeginRegister() {
    // The flag is set before the wait, so a second call made while the first is still waiting
    // returns false instead of sending another request. No path here clears it; a newly parsed
    // instance starts without it.
    if (std::exchange(_hasRegisteredThisSession, true)) {
        co_return false;
    }
    Log.Info("Starting registration for event {}", UniqueId);
    const Ref<EventManager> manager = _manager;
    if (!manager || !manager->SocialManager()) {
        co_return false;
    }
    BaseEventCommandResponse answer = co_await manager->SocialManager()->PostCommand(
        RegisterForEventCommand{.EventId = UniqueId, ._eventManager = manager});
    if (!answer.Successful) {
        co_return false;
    }
    // An answer without a state still returns true. Where there is one, it replaces the whole
    // participant, so pointers from Me or MyState taken before the wait must be looked up again.
    if (answer.MyUpdatedState && manager) {
        manager->UpdateSelfData(std::move(*answer.MyUpdatedState));
    }
    co_return true;
}

Task<bool> EventInstance::UpdateScore(int amount, bool overrideScore) {
    return UpdateScore(Configuration.Scoring.PrimaryScoreName, amount, overrideScore);
}

// The name is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's string.
Task<bool> EventInstance::UpdateScore(std::string scoreName, int amount, bool overrideScore) {
    const ServiceResponse answer = co_await ReportScore(std::move(scoreName), amount, overrideScore, {});
    co_return answer.Successful;
}

Task<ServiceResponse> EventInstance::ReportScore(std::string scoreName, int amount, bool overrideScore,
                                                 std::string deedKey) {
    Log.Info("Updating score {} for event {} by amount {}", scoreName, UniqueId, amount);
    ServiceResponse answer;
    const Ref<EventManager> manager = _manager;
    if (!manager || !manager->SocialManager()) {
        // Nothing was sent, but the caller gets the code of a timed-out request and can handle
        // both cases alike.
        answer.Fail(ServiceErrorCodes::RequestTimedOutErrorCode);
        co_return answer;
    }
    answer =
        co_await manager->SocialManager()->PostCommand(IncrementScoreEventCommand{.EventId = UniqueId,
                                                                                  .ScoreName = std::move(scoreName),
                                                                                  .Amount = amount,
                                                                                  .OverrideScore = overrideScore,
                                                                                  .DeedKey = std::move(deedKey)});
    co_return answer;
}

bool EventCatalog::Parse(const Json& raw, EventManager& manager) {
    // This is the game's time, whereas a board's `LoadedOn` is the device's.
    LoadedOn = manager.Now();
    const Json* events = SafeGetList(raw, "ActiveEvents");
    // A missing list means that no events were announced, and is no failure.
    if (!events) {
        return true;
    }
    for (const Json& eventRaw : *events) {
        if (!eventRaw.is_object()) {
            continue;
        }
        auto instance = std::make_shared<EventInstance>();
        if (!instance->Parse(eventRaw, Ref<EventManager>(&manager))) {
            continue;
        }
        const auto same =
            std::ranges::find_if(AllEvents, [&](const auto& event) { return event->UniqueId == instance->UniqueId; });
        // A repeated id takes the earlier entry's place: ids 5, 7, 5 give the second 5, then 7.
        // The pointer is exchanged and the old instance is not rewritten, so a view that holds it
        // keeps its data.
        if (same != AllEvents.end()) {
            *same = std::move(instance);
        } else {
            AllEvents.push_back(std::move(instance));
        }
    }
    return true;
}

EventInstancePtr EventCatalog::Find(int64_t eventId) const {
    const auto found = std::ranges::find_if(AllEvents, [&](const auto& event) { return event->UniqueId == eventId; });
    return found == AllEvents.end() ? nullptr : *found;
}

std::optional<std::string> EventInstance::StatsType() const {
    const EventScoringConfiguration& scoring = Configuration.Scoring;
    if (!scoring.PrimaryScoreName.empty()) {
        return scoring.PrimaryScoreName;
    }
    if (!scoring.ScoringActions.empty()) {
        return std::string(NameOf(scoring.ScoringActions.front().ActionType));
    }
    return std::nullopt;
}

// Null without a manager, a participant or an entry for this event. The pointer leads into the
// manager's participant, so it should not be kept across a wait.
const EventState* EventInstance::MyState() const {
    const EventManager* manager = _manager.Get();
    return manager && manager->Me() ? manager->Me()->GetEventState(UniqueId) : nullptr;
}

StatsProperties GetEventProperties(const EventInstance& eventInstance) {
    StatsProperties properties{{StatsProp::id, eventInstance.UniqueId},
                               {StatsProp::event_template, eventInstance.TemplateName}};
    if (std::optional<std::string> type = eventInstance.StatsType()) {
        properties[StatsProp::event_type] = std::move(*type);
    }
    // The board, where it is loaded, is newer than the state the service gave at registration.
    int score = 0;
    if (const EventState* state = eventInstance.MyState()) {
        properties[StatsProp::reward_tier] = state->HighestThresholdClaimed;
        score = ValueOr(state->Scores, eventInstance.Configuration.Scoring.PrimaryScoreName, 0);
    }
    // With 40 in the state and 55 in the player's row, the points are 55. Without such a row the
    // 40 stands and the position is left out; with neither, the points are 0. The position counts
    // from 0.
    if (const std::shared_ptr<EventLeaderboard> board = eventInstance.Leaderboard(); board && board->Me) {
        properties[StatsProp::position] = board->Me->Rank;
        score = board->Me->Score;
    }
    properties[StatsProp::points] = score;
    return properties;
}

} // namespace glimmer
