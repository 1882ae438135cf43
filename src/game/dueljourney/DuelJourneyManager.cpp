/*
 * Settles which journey event the game is dealing with and answers questions about the player's
 * run in it. Control starts at GetEventInstance, which picks one event from the service's lists;
 * its id leads GetState to the stored run or to a fresh one, and the yes/no queries compare that
 * run's progress with NumLevels. Nothing is cached in these functions, so two calls can differ
 * when an event starts or ends between them. The queries about the run read GameState::Player
 * without a check, so a player must be loaded first.
 */
#include "game/dueljourney/DuelJourneyManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/account/FlagCommands.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/dueljourney/DuelJourneyRuns.h"
#include "game/events/GameEventManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyManager"};

// Takes the list by value, so the filter erases from a copy of its own and not from a list that
// the caller still holds.
std::vector<EventInstancePtr> Journeys(std::vector<EventInstancePtr> events) {
    return DuelJourneyManager::FilterEvents(events);
}

// Null while no event service is registered; the callers test for it and go on with an empty list.
GameEventManager* Events() {
    return ServiceLocator::Events.Get();
}

} // namespace

bool DuelJourneyManager::IsUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureEvents) && Feature::IsUnlocked(KnownETs::FeatureDuelJourney);
}

std::vector<EventInstancePtr>& DuelJourneyManager::FilterEvents(std::vector<EventInstancePtr>& list) {
    // Entries must not be null, as each is dereferenced. The order of the remaining events is
    // kept, which matters because the callers take the front one.
    std::erase_if(list, [](const EventInstancePtr& event) { return !event->Configuration.Scope.IsJourney(); });
    return list;
}

// Of several active journeys the first in the service's order wins.
EventInstancePtr DuelJourneyManager::GetCurDuelJourneyEvent() const {
    const GameEventManager* events = Events();
    const std::vector<EventInstancePtr> active =
        events ? Journeys(events->GetActiveEvents()) : std::vector<EventInstancePtr>{};
    if (active.empty()) {
        return nullptr;
    }
    Log.Debug("Using Duel Journey event {}", active.front()->UniqueId);
    return active.front();
}

EventInstancePtr DuelJourneyManager::GetNextDuelJourneyEvent() const {
    const GameEventManager* events = Events();
    const std::vector<EventInstancePtr> upcoming =
        events ? Journeys(events->GetUpcomingEvents()) : std::vector<EventInstancePtr>{};
    return upcoming.empty() ? nullptr : upcoming.front();
}

EventInstancePtr DuelJourneyManager::GetEventInstance() const {
    if (EventInstancePtr current = GetCurDuelJourneyEvent()) {
        return current;
    }
    const GameEventManager* events = Events();
    if (events && GameState::Player) {
        const std::vector<EventInstancePtr> ended = Journeys(events->GetEndedEvents());
        const game::Player& record = GameState::Player->Record();
        // Only the front ended journey is compared with the run. With a run of event 7, event 7
        // ended and event 8 upcoming, this returns 7, so its result and rewards stay reachable; a
        // run of any other event falls through to 8.
        if (!ended.empty() && record.has_duel_journey_local_state() &&
            ended.front()->UniqueId == record.duel_journey_local_state().event_id()) {
            return ended.front();
        }
    }
    if (EventInstancePtr next = GetNextDuelJourneyEvent()) {
        return next;
    }
    Log.Error("No EventInstance found for duels journey");
    return nullptr;
}

int64_t DuelJourneyManager::GetEventInstanceId() const {
    const EventInstancePtr event = GetEventInstance();
    // 0 stands for no journey, and GetState does not store a run under it.
    return event ? event->UniqueId : 0;
}

DateTime DuelJourneyManager::GetNextDuelJourneyStartTime() const {
    EventInstancePtr next;
    return GetNextDuelJourneyStartTime(next);
}

DateTime DuelJourneyManager::GetNextDuelJourneyStartTime(EventInstancePtr& next) const {
    // The out parameter is overwritten in each case, with null when no journey is coming, so test
    // it before trusting the returned time.
    next = GetNextDuelJourneyEvent();
    return next ? next->StartsOn : DateTime::MinValue();
}

// A command hands over the player that it changes, the active one when it runs; the reads of the views hand over none.
game::DuelJourneyLocalState DuelJourneyManager::GetState(int64_t eventId, Player* player) const {
    // The player pointer also decides about storing: null means a plain read for the active
    // player.
    const Player& owner = player ? *player : *GameState::Player;
    if (const game::DuelJourneyLocalState* stored = DuelJourneyRuns::Stored(owner, eventId)) {
        return *stored;
    }
    game::DuelJourneyLocalState fresh = DuelJourneyRuns::NewRun(owner, eventId);
    // A read without a player builds a fresh run on each call until a command stores one. The
    // caller gets a copy either way, so changing the returned run does not change the player's.
    if (eventId != 0 && player) {
        *player->Record().mutable_duel_journey_local_state() = fresh;
    }
    return fresh;
}

game::DuelJourneyLocalState DuelJourneyManager::GetState() const {
    return GetState(GetEventInstanceId(), nullptr);
}

game::DuelJourneyLocalState DuelJourneyManager::GetNewState(int64_t eventId) const {
    return DuelJourneyRuns::NewRun(*GameState::Player, eventId);
}

int DuelJourneyManager::GetTotalLives() const {
    return GetState().lives_total();
}

const game::DuelJourneyLocalComponent& DuelJourneyManager::GetTuningComponent() const {
    return DuelJourneyRuns::Tuning(*GameState::Player);
}

bool DuelJourneyManager::IsCurDuelJourneyComplete() const {
    // Progress counts the levels passed, so a ladder of 8 is complete at 8. The event test comes
    // first because without a journey the ladder is empty, and a progress of 0 would pass as 0 >=
    // 0.
    return GetEventInstance() && GetState().progress() >= NumLevels();
}

bool DuelJourneyManager::CanClaimRewards() const {
    if (!GetEventInstance()) {
        return false;
    }
    const game::DuelJourneyLocalState state = GetState();
    return !state.rewards_claimed() && state.progress() >= NumLevels();
}

bool DuelJourneyManager::HasPlayableDuelJourney() const {
    const EventInstancePtr event = GetEventInstance();
    const DateTime now = GameTime::Now();
    // GetEventInstance may also return an ended or an upcoming journey, hence the check of the
    // dates. Both limits are inclusive.
    if (!event || now < event->StartsOn || now > event->EndsOn) {
        return false;
    }
    return GetState().progress() < NumLevels();
}

bool DuelJourneyManager::SeenCurrentEvent() const {
    // The default of -1 keeps a flag that was not set apart from the id 0 of no journey.
    return static_cast<int64_t>(GameState::Player->GetFlag(SeenEventFlag, -1)) == GetEventInstanceId();
}

Task<> DuelJourneyManager::SetSeenCurrentEvent() {
    const int64_t eventId = GetEventInstanceId();
    co_await Enqueue(SetFlagCommand::Create(
        {.FlagName = SeenEventFlag, .FlagValue = static_cast<int32_t>(static_cast<uint32_t>(eventId))}));
    const std::string bossId = GetBossCharacter().id();
    // The boss is reported as discovered only while the player's record has no entry for it, so
    // opening a later journey with the same boss sends no second command.
    if (!GameState::Player->Record().duel_journey_boss_counts().contains(bossId)) {
        co_await Enqueue(DiscoveredDuelJourneyBossCommand::Create(bossId));
    }
}

bool DuelJourneyManager::IsDuelsJourneyMatch(const std::string& matchId) const {
    // An id that is not among the local matches gives false.
    const game::LocalMatch* match = FindOrNull(GameState::Player->Record().local_matches(), matchId);
    return match && match->local_match_type() == game::LocalMatchType::DuelJourney;
}

// From one day on, minutes and seconds are dropped: 1 day and 40 minutes gives "1 day", 2 days and
// 3 hours gives "2 days, 3h". Below a day, 5 minutes gives "00:05:00".
std::string DuelJourneyManager::FormatTime(TimeSpan span) {
    if (span.Days() >= 1) {
        std::string text = fmt::format("{} day{}", span.Days(), span.Days() >= 2 ? "s" : "");
        if (span.Hours() != 0) {
            text += fmt::format(", {}h", span.Hours());
        }
        return text;
    }
    return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

} // namespace glimmer
