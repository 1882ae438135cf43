/*
 * Keeps the player's event state: their participant record, the catalog and the boards, first
 * filled by Init from the service's answer. The plain queries read that state and send nothing.
 * The Task methods post a command and wait; a board refresh hands this manager to its command,
 * which stores the new boards here, so the result is read from the same map as the immediate
 * query. Init must come first, since no command is sent without the social manager it stores.
 */
#include "services/social/events/EventManager.h"

#include "base/TimeManager.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventCommands.h"
#include "services/social/teams/TeamManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EventManager"};

template <class Keep>
std::vector<EventInstancePtr> EventsWhere(const EventManager& manager, const Keep& keep) {
    std::vector<EventInstancePtr> events;
    if (manager.Enabled() && manager.Catalog()) {
        for (const EventInstancePtr& event : manager.Catalog()->AllEvents) {
            if (keep(*event)) {
                events.push_back(event);
            }
        }
    }
    return events;
}

} // namespace

bool EventManager::Init(Ref<glimmer::SocialManager> social, const InitSocialResult& initResult,
                        std::shared_ptr<const ITimeProvider> timeProvider) {
    _socialManager = social;
    _timeProvider = std::move(timeProvider);
    _Me.reset();
    // The old catalog is set aside because KeepEndedEvents needs it at the end. An answer without
    // "EventInit" returns before that, so no catalog is left.
    std::optional<EventCatalog> before = std::exchange(_LoadedCatalog, std::nullopt);
    const Json* section = FindMember(initResult.RawResponse, "EventInit");
    if (!section) {
        _enabled = false;
        return false;
    }
    if (section->is_object()) {
        if (const Json* me = SafeGetDict(*section, "MyEventState")) {
            EventParticipant participant;
            if (participant.BaseParse(*me)) {
                _Me = std::move(participant);
            }
        }
        if (const Json* catalog = SafeGetDict(*section, "Catalog")) {
            _LoadedCatalog.emplace().Parse(*catalog, *this);
        }
        // Boards come last, because filling in the player's own entry may call OwnScore, which
        // looks through _Me and the catalog just read.
        for (const auto& [key, isTeam] : {std::pair{"Leaderboards", false}, std::pair{"TeamLeaderboards", true}}) {
            if (const Json* boards = SafeGetList(*section, key)) {
                for (const Json& board : *boards) {
                    if (board.is_object()) {
                        AddLoadedLeaderboard(board, isTeam);
                    }
                }
            }
        }
    }
    if (before && _LoadedCatalog) {
        KeepEndedEvents(*before);
    }
    // Both parts are needed. A section that is no object gives neither, so it disables events as
    // an absent one does.
    _enabled = _Me && _LoadedCatalog;
    return _enabled;
}

void EventManager::KeepEndedEvents(const EventCatalog& before) {
    // The service stops listing an event once its prize is collected, while the boards of the day and the week pay
    // from the board when their end is shown: what ended while the game ran stays known, as before the read.
    for (const EventInstancePtr& event : before.AllEvents) {
        // An event in both catalogs keeps its fresh instance and is not listed twice. A kept one
        // joins the new catalog, so the next Init can carry it over again.
        if (event->HasEnded() && !_LoadedCatalog->Find(event->UniqueId)) {
            _LoadedCatalog->AllEvents.push_back(event);
        }
    }
}

void EventManager::InitDisabled() {
    // Only the flag changes: the lists of events come back empty, while lookups by id and the
    // boards still answer from what was loaded.
    _enabled = false;
}

int64_t EventManager::CurrentTeamId() const {
    const Ref<TeamManager> teams = _socialManager ? _socialManager->Teams() : nullptr;
    // Gives -1 when the social manager, the teams or the player's team is absent.
    return teams && teams->MyTeam() ? teams->MyTeam()->TeamId : -1;
}

DateTime EventManager::Now() const {
    return _timeProvider ? _timeProvider->GetGameTime() : DateTime::UtcNow();
}

EventInstancePtr EventManager::GetEventInstanceById(int64_t eventId) const {
    return _LoadedCatalog ? _LoadedCatalog->Find(eventId) : nullptr;
}

std::vector<EventInstancePtr> EventManager::GetCurrentActiveEvents() const {
    return EventsWhere(*this, [](const EventInstance& event) { return event.HasStarted() && !event.HasEnded(); });
}

std::vector<EventInstancePtr> EventManager::GetEndedEvents() const {
    return EventsWhere(*this, [](const EventInstance& event) { return event.HasEnded(); });
}

std::vector<EventInstancePtr> EventManager::GetUpcomingEvents() const {
    return EventsWhere(*this, [](const EventInstance& event) { return !event.HasStarted(); });
}

Task<bool> EventManager::DoGlobalRegistration() {
    Log.Info("Beginning global registration");
    if (!_socialManager) {
        co_return false;
    }
    const BaseEventCommandResponse answer = co_await _socialManager->PostCommand(GlobalRegisterEventCommand{});
    if (!answer.Successful) {
        co_return false;
    }
    // The mark is set only after the service has agreed. Without a participant there is nothing to
    // mark, and the call still reports success.
    if (_Me) {
        _Me->HasRegistered = true;
    }
    co_return true;
}

Task<std::shared_ptr<EventLeaderboard>> EventManager::GetLeaderboardForEvent(EventInstancePtr ei) {
    if (_socialManager) {
        // The answer is not looked at: after a failed refresh the caller gets the board loaded
        // before, or null if there is none.
        co_await _socialManager->PostCommand(RefreshleaderboardCommand{.EventId = ei->UniqueId, ._eventManager = this});
    }
    co_return GetLeaderboardForEventImmediate(*ei);
}

std::shared_ptr<EventLeaderboard> EventManager::GetLeaderboardForEventImmediate(const EventInstance& ei) const {
    const auto found = _leaderboards.find(ei.UniqueId);
    return found == _leaderboards.end() ? nullptr : found->second;
}

std::shared_ptr<EventLeaderboard> EventManager::GetTeamLeaderboardForEventImmediate(const EventInstance& ei) const {
    const auto found = _teamLeaderboards.find(ei.UniqueId);
    return found == _teamLeaderboards.end() ? nullptr : found->second;
}

bool EventManager::AddLoadedLeaderboard(const Json& raw, bool isTeamLeaderboard) {
    const std::optional<EventLeaderboard::Identified> identified = EventLeaderboard::Identify(raw);
    if (!identified) {
        return false;
    }
    auto& boards = isTeamLeaderboard ? _teamLeaderboards : _leaderboards;
    // A board already known is filled in place, so holders of its pointer see the new rows.
    std::shared_ptr<EventLeaderboard>& board = boards[identified->EventId];
    if (!board) {
        board = std::make_shared<EventLeaderboard>();
        board->EventId = identified->EventId;
    }
    const int64_t myPosition = SafeGetLong(raw, "MyPosition", -1);
    board->ParseMyPosition(myPosition);
    // Without a participant no row is the player's; the board still loads.
    const bool parsed = board->Parse(*identified->Rows, *this, isTeamLeaderboard);
    // The service sends the first rows only, and the place and score of a player below them apart: the player's
    // entry is theirs all the same, with the score that the participant record holds if the board names none.
    if (!board->Me && !isTeamLeaderboard && myPosition >= 0 && PlayerId() >= 0) {
        // The place is cut to the int range before the cast. With a MyPosition of 250 and no
        // MyScore, the entry gets rank 250 and the score from the participant record.
        board->Me = EventLeaderboardMember{
            .PlayerId = PlayerId(),
            .Rank = static_cast<int>(std::min<int64_t>(myPosition, std::numeric_limits<int>::max())),
            .Score = SafeGetInt(raw, "MyScore", OwnScore(identified->EventId))};
    }
    // Raised even when the rows failed to parse, so listeners must not take it as a sign of a full
    // board. A board that could not be identified raises nothing.
    OnLeaderboardLoaded.Raise(identified->EventId, isTeamLeaderboard);
    return parsed;
}

int EventManager::OwnScore(int64_t eventId) const {
    const EventInstancePtr event = GetEventInstanceById(eventId);
    const EventState* state = _Me ? _Me->GetEventState(eventId) : nullptr;
    // Both are needed: the event names the primary score and the state holds its value. A gap
    // gives 0, which callers can't tell from a real score of 0.
    if (!event || !state) {
        return 0;
    }
    const auto found = state->Scores.find(event->Configuration.Scoring.PrimaryScoreName);
    return found == state->Scores.end() ? 0 : found->second;
}

Task<EventCompletionResult> EventManager::BeginClaimEvent(int64_t eventId, std::string deedKey) {
    EventCompletionResult result;
    if (!_socialManager) {
        co_return result;
    }
    ClaimEventRewardResponse answer = co_await _socialManager->PostCommand(
        ClaimEventRewardCommand{.EventId = eventId, ._eventManager = this, .DeedKey = std::move(deedKey)});
    result.ErrorCode = answer.Successful ? ServiceErrorCodes::OK : answer.ErrorCode;
    // Success needs the instance too. An answer without it carries the OK code but no prize, so
    // callers must look at Successful and not at the code alone.
    if (answer.Successful && answer.InstanceDetails) {
        result.Successful = true;
        result.RewardTier = std::move(answer.RewardTier);
        result.EventInfo = std::move(answer.InstanceDetails);
        result.Rank = answer.Rank;
    }
    co_return result;
}

// The threshold is sent as given and counts from 1, while EventRewardTier::TierNum counts from 0.
Task<ServiceResponse> EventManager::BeginClaimRewardTier(int64_t eventId, int thresholdClaimed, std::string deedKey) {
    ServiceResponse result;
    if (!_socialManager) {
        co_return result;
    }
    const ClaimEventThresholdRewardResponse answer =
        co_await _socialManager->PostCommand(ClaimEventThresholdRewardCommand{
            .EventId = eventId, .ThresholdClaimed = thresholdClaimed, .DeedKey = std::move(deedKey)});
    if (!answer.Successful) {
        Log.Error("Failed to claim reward threshold for event id {} threshold {} error code {}", eventId,
                  thresholdClaimed, answer.ErrorCode);
    }
    result = answer;
    co_return result;
}

} // namespace glimmer
