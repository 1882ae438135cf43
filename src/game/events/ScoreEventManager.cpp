/*
 * Serves both kinds of score event with one set of code, where _isHighScore picks the tuning,
 * record map, event scope, commands and texts. HasActiveLeaderboard finds the running event,
 * HasFreePlay tells whether a game costs nothing, and SubmitLeaderboardScore sends a finished
 * game's score to the service. For an ended event, GetRewardForEvent turns the service's rank into
 * a place and tier, and TriggerRewardSequence collects it by command before showing a chest.
 * Update stands apart from this path and clears record entries whose events are gone. Tries live
 * in the player's record and scores with the service, so little state is kept here.
 */
#include "game/events/ScoreEventManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/events/ScoreEventCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementsManager.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ScoreEventManager"};

constexpr int64_t EndingReminderSeconds = 1800;
// The ending reminder is queued only when it lies further ahead than this, so a player who is
// about to see it anyway is not notified.
constexpr int64_t ReminderLeadSeconds = 300;
// Local hours that count as afternoon. Both ends are included, so a start fits from 13:00 up to
// 19:59.
constexpr int ReminderFirstHour = 13;
constexpr int ReminderLastHour = 19;
constexpr int StartingReminders = 5;
/// The search for an afternoon start gives up after this many periods, and then keeps the first start's hour.
constexpr int MaxStartSearches = 64;

// Reads the template through GameState::Player without a check, so the player must be loaded
// before any tuning getter is called.
const game::HighScoreEventComponent& HighScoreTuning() {
    return GameState::Player->RequireEntityTemplate(KnownETs::FeatureHighScoreEvent).components().high_score_event();
}

const game::TotalScoreEventComponent& TotalScoreTuning() {
    return GameState::Player->RequireEntityTemplate(KnownETs::FeatureTotalScoreEvent).components().total_score_event();
}

} // namespace

// Update is called only through this registration, at the 30 seconds that UpdateFrequencySeconds
// asks for.
void ScoreEventManager::Init() {
    UpdateManager::Instance().Register(this);
}

int ScoreEventManager::FeatureEtid() const {
    return _isHighScore ? KnownETs::FeatureHighScoreEvent : KnownETs::FeatureTotalScoreEvent;
}

const char* ScoreEventManager::MatchId() const {
    return _isHighScore ? LocalMatchIds::HighScoreEvent : LocalMatchIds::TotalScoreEvent;
}

bool ScoreEventManager::IsFeatureUnlocked() const {
    return GameState::Player && Feature::IsUnlocked(FeatureEtid());
}

int ScoreEventManager::NumFreeTries() const {
    return _isHighScore ? HighScoreTuning().num_free_tries() : TotalScoreTuning().num_free_tries();
}

int ScoreEventManager::TicketCost() const {
    return _isHighScore ? HighScoreTuning().ticket_cost() : TotalScoreTuning().ticket_cost();
}

const google::protobuf::RepeatedPtrField<game::BaseEventReward>& ScoreEventManager::Rewards() const {
    return _isHighScore ? HighScoreTuning().rewards() : TotalScoreTuning().rewards();
}

// An event that was never entered has no map entry and counts 0 tries, the same as an entry
// without a try. HasEntry tells the two apart.
int ScoreEventManager::NumTries(int64_t eventId) const {
    const game::Player& record = GameState::Player->Record();
    if (_isHighScore) {
        const auto* state = FindOrNull(record.event_high_score_states(), eventId);
        return state ? state->num_tries() : 0;
    }
    const auto* state = FindOrNull(record.event_total_score_states(), eventId);
    return state ? state->num_tries() : 0;
}

bool ScoreEventManager::HasEntry(int64_t eventId) const {
    const game::Player& record = GameState::Player->Record();
    return _isHighScore ? record.event_high_score_states().contains(eventId)
                        : record.event_total_score_states().contains(eventId);
}

// Does not ask whether the feature is unlocked. HasFreePlay and ScheduleLocalNotifications check
// that first, while a score is submitted whenever an event is running.
EventInstancePtr ScoreEventManager::HasActiveLeaderboard() const {
    if (!ServiceLocator::Events) {
        return nullptr;
    }
    const auto scope =
        _isHighScore ? EventScopeConfiguration::EventType::HighScore : EventScopeConfiguration::EventType::TotalScore;
    const EventActionType action = _isHighScore ? EventActionType::HighScoreEvent : EventActionType::TotalScoreEvent;
    return GameEventManager::FirstEventOf(ServiceLocator::Events->GetActiveEvents(), scope, action);
}

// The unlock check comes first because it also proves that GameState::Player is set, which
// NumTries and NumFreeTries rely on.
bool ScoreEventManager::HasFreePlay() const {
    if (!IsFeatureUnlocked()) {
        return false;
    }
    const EventInstancePtr event = HasActiveLeaderboard();
    if (!event) {
        return false;
    }
    // A score on the board ends free play even if tries are left by the count, so both the service
    // and the record must agree that the game is free.
    if (const std::shared_ptr<EventLeaderboard> board = event->Leaderboard();
        board && board->Me && board->Me->Score > 0) {
        return false;
    }
    // A player who has not entered has made no try, and without free tries even the first game is paid.
    return NumTries(event->UniqueId) < NumFreeTries();
}

Task<bool> ScoreEventManager::SubmitLeaderboardScore(int newScore) {
    const EventInstancePtr event = HasActiveLeaderboard();
    if (!event) {
        co_return false;
    }
    // Only a best score can be pointless to send. A total-score event skips this comparison and
    // sends each result, as every game adds to the sum.
    if (_isHighScore) {
        int current = 0;
        if (const EventManager* service = ServiceLocator::Events->Service(); service && service->Me()) {
            if (const EventState* state = service->Me()->GetEventState(event->UniqueId)) {
                current = ValueOr(state->Scores, event->Configuration.Scoring.PrimaryScoreName, 0);
            }
        }
        // Without a service, state or named score, current stays 0, so a first game of 0 points is
        // not sent either.
        if (newScore <= current) {
            co_return false;
        }
    }
    // A high-score event is told the score itself, which it keeps when it is the best; a total adds it.
    const EventActionType action = _isHighScore ? EventActionType::HighScoreEvent : EventActionType::TotalScoreEvent;
    const bool taken = co_await EventFacade::LogAction(action, {}, newScore, _isHighScore);
    if (!taken) {
        Log.Error("failed to submit high score");
    }
    co_return taken;
}

// An unknown board or place returns the default reward, with rank -1 and no tier.
ScoreEventReward ScoreEventManager::GetRewardForEvent(const EventInstance& eventInstance) const {
    ScoreEventReward reward;
    const EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
    const std::shared_ptr<EventLeaderboard> board =
        service ? service->GetLeaderboardForEventImmediate(eventInstance) : nullptr;
    if (!board || !board->Me) {
        return reward;
    }
    // The service counts ranks from 0 and the tiers from 1: rank 4 is place 5, which fits a tier
    // of places 4 to 10.
    reward.RewardedRank = board->Me->Rank + 1;
    for (const game::BaseEventReward& tier : Rewards()) {
        if (tier.min_rank() <= reward.RewardedRank && reward.RewardedRank <= tier.max_rank()) {
            // The first tier that holds the place ends the search. If it grants nothing, the place
            // is still reported but the tier stays empty.
            if (!tier.grants().empty()) {
                reward.RewardTier = tier;
            }
            break;
        }
    }
    return reward;
}

Task<> ScoreEventManager::TriggerRewardSequence(EventInstancePtr eventInstance, int rewardedRank,
                                                std::optional<game::BaseEventReward> rewardTier) {
    // No entry means nothing to collect, so neither the command nor the chest follows.
    if (!HasEntry(eventInstance->UniqueId)) {
        co_return;
    }
    const game::PlayerCommand collect =
        _isHighScore
            ? EventHighScoreCollectCommand::Create({.EventId = eventInstance->UniqueId, .Rank = rewardedRank})
            : EventTotalScoreCollectCommand::Create({.EventId = eventInstance->UniqueId, .Rank = rewardedRank});
    const game::PlayerCommandResult result = co_await Enqueue(collect);
    // The command decides the payment. If it fails, no achievement is scored and no chest appears.
    if (!result.successful()) {
        co_return;
    }
    if (rewardedRank == 1 && ServiceLocator::Achievements) {
        co_await ServiceLocator::Achievements->TryScore(
            _isHighScore ? game::WinHighScoreEvent : game::WinTotalScoreEvent, std::nullopt);
    }
    const auto& grants = result.generic_grants_command_result().grants();
    // The chest shows what the command really granted, not what the tier promised; the tier only
    // supplies the chest type, which is empty without one.
    if (!grants.empty() && ServiceLocator::ScoreEventPresenter) {
        co_await ServiceLocator::ScoreEventPresenter->DisplayEventChest(rewardTier ? rewardTier->chest_type() : "",
                                                                        {grants.begin(), grants.end()}, rewardedRank,
                                                                        _isHighScore ? "high_score" : "total_score");
    }
}

void ScoreEventManager::Update() {
    if (_checkedOldEvents || !GameState::Player || !ServiceLocator::Events || !ServiceLocator::Events->Enabled()) {
        return;
    }
    // Set only after the checks above have passed, so an early tick without a player or service
    // tries again on the next one. From then on the search rests until OnDayTurned clears the
    // flag.
    _checkedOldEvents = true;
    std::vector<int64_t> stale;
    const game::Player& record = GameState::Player->Record();
    const auto collectStale = [&](const auto& states) {
        if (states.empty()) {
            return false;
        }
        // Iteration order of a protobuf map is unspecified; sorted keys give the command its ids
        // in a fixed order.
        for (const int64_t eventId : SortedKeys(states)) {
            if (!ServiceLocator::Events->GetEvent(eventId)) {
                stale.push_back(eventId);
            }
        }
        return true;
    };
    if (_isHighScore ? collectStale(record.event_high_score_states())
                     : collectStale(record.event_total_score_states())) {
        WrapErrors(Enqueue(_isHighScore ? EventHighScoreCleanupCommand::Create({.EventIds = stale})
                                        : EventTotalScoreCleanupCommand::Create({.EventIds = stale})));
    }
}

void ScoreEventManager::ScheduleLocalNotifications() const {
    const EventInstancePtr event = IsFeatureUnlocked() ? HasActiveLeaderboard() : nullptr;
    if (!event || !ServiceLocator::LocalNotifs) {
        return;
    }
    if (HasEntry(event->UniqueId)) {
        const DateTime ending = event->EndsOn.AddSeconds(-EndingReminderSeconds);
        if (ending > GameTime::Now().AddSeconds(ReminderLeadSeconds)) {
            ServiceLocator::LocalNotifs->ScheduleLocalNotification(
                ending, {.Body = Loc::alize(LocalizationSheet::Notifications,
                                            _isHighScore ? "event_high_score_ending" : "event_total_score_ending")});
        }
    }
    // An event shorter than a second, or with its end before its start, gives no usable step for
    // the search below, so no starting reminders are queued.
    const TimeSpan length = event->EndsOn - event->StartsOn;
    if (length.TotalSeconds() < 1) {
        return;
    }
    const auto inAfternoon = [](DateTime time) {
        return time.Hour() >= ReminderFirstHour && time.Hour() <= ReminderLastHour;
    };
    // Searched in local time, because the afternoon hours are the player's own. Each reminder is
    // turned back to UTC when queued.
    DateTime start = event->StartsOn.ToLocalTime();
    for (int searched = 0; !inAfternoon(start) && searched < MaxStartSearches; ++searched) {
        // Steps as if events followed each other without a gap. A start at 08:00 with a length of
        // 27 hours moves to 11:00, then to 14:00, and stops. A length of 24 hours would stay at
        // 08:00 through all 64 steps.
        start = start + length;
    }
    if (!inAfternoon(start)) {
        // Its starts never fall in the afternoon, so it keeps the hour of its own start.
        start = event->StartsOn.ToLocalTime();
    }
    // Only the time of day survives the search; its date is dropped. The loop begins with
    // tomorrow, so no starting reminder falls on today.
    const DateTime today = GameTime::NowLocal().Date() + start.TimeOfDay();
    int queued = 0;
    for (DateTime day = today.AddDays(1); queued < StartingReminders; day = day.AddDays(1)) {
        // Uses even days of the month only. From the 30th of a 31-day month it passes over the
        // 31st and the 1st, then queues the 2nd, 4th, 6th, 8th and 10th.
        if (day.Day() % 2 == 0) {
            ServiceLocator::LocalNotifs->ScheduleLocalNotification(
                day.ToUniversalTime(),
                {.Body = Loc::alize(LocalizationSheet::Notifications,
                                    _isHighScore ? "event_high_score_starting" : "event_total_score_starting")});
            ++queued;
        }
    }
}

Task<> HighScoreEventManager::PlayHighScoreEvent(std::string source, int64_t eventId, bool isRv) {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayEventMatch("HighScoreEvent", std::move(source), eventId,
                                                                     isRv);
}

Task<> TotalScoreEventManager::PlayTotalScoreEvent(std::string source, int64_t eventId, bool isRv) {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayEventMatch("TotalScoreEvent", std::move(source), eventId,
                                                                     isRv);
}

} // namespace glimmer
