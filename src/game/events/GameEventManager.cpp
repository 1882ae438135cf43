#include "game/events/GameEventManager.h"

#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "commands/account/DeedCommands.h"
#include "commands/events/EventRewardCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "content/requirements/DictionaryRequirementsValueProvider.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "game/Deeds.h"
#include "player/Player.h"
#include "schema/achievement_content.pb.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameEventManager"};

/// The subject of the deed that claims a score tier of a running event: the event's id and the tier's number follow.
constexpr std::string_view TierDeed = "EventTier ";

bool RequirementsPass(const RequirementList& requirements) {
    return requirements.empty() ||
           RequirementManager::CheckRequirements(requirements, *GameState::Player, GameTime::Now()).Successful;
}

void SubscribeToTopic(std::string topic) {
    WrapErrors(PushNotificationManager::SubscribeToTopic(topic));
}

} // namespace

void GameEventManager::Init() {
    UpdateManager::Instance().Register(this);
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(
        this, &GameEventManager::OnPlayerCommandProcessed);
    WrapErrors(RegisterIfRequired());
    _outbox.SendWhatIsLeft();
}

void GameEventManager::OnPlayerCommandProcessed() {
    WrapErrors(RegisterIfRequired());
}

bool GameEventManager::IsUnlocked() const {
    return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureEventManager);
}

EventManager* GameEventManager::Service() const {
    return ServiceLocator::Social ? ServiceLocator::Social->Events().Get() : nullptr;
}

bool GameEventManager::Enabled() const {
    const EventManager* service = Service();
    return service && service->Enabled();
}

Task<bool> GameEventManager::RegisterIfRequired() {
    if (!Enabled() || !IsUnlocked() || Service()->HasRegistered() || _didRegister) {
        co_return false;
    }
    _didRegister = true;
    co_await Service()->DoGlobalRegistration();
    SubscribeToTopic(fmt::format("{}_AllEvents", GameConstants::AppId));
    co_return true;
}

std::vector<EventInstancePtr> GameEventManager::FilterEvents(std::vector<EventInstancePtr> events) const {
    std::erase_if(events, [](const EventInstancePtr& event) {
        return !event->IsRegistered() && !RequirementsPass(event->Configuration.Registration.Requirements);
    });
    return events;
}

std::vector<EventInstancePtr> GameEventManager::GetActiveEvents() const {
    if (!Enabled() || !IsUnlocked()) {
        return {};
    }
    return FilterEvents(Service()->GetCurrentActiveEvents());
}

std::vector<EventInstancePtr> GameEventManager::GetEndedEvents() const {
    if (!Enabled() || !IsUnlocked()) {
        return {};
    }
    std::vector<EventInstancePtr> events = FilterEvents(Service()->GetEndedEvents());
    std::ranges::stable_sort(events, std::greater{}, &EventInstance::EndsOn);
    return events;
}

std::vector<EventInstancePtr> GameEventManager::GetUpcomingEvents() const {
    if (!Enabled() || !IsUnlocked()) {
        return {};
    }
    std::vector<EventInstancePtr> events = FilterEvents(Service()->GetUpcomingEvents());
    std::ranges::stable_sort(events, std::less{}, &EventInstance::EndsOn);
    return events;
}

EventInstancePtr GameEventManager::GetEvent(int64_t eventId) const {
    const EventManager* service = Service();
    return service ? service->GetEventInstanceById(eventId) : nullptr;
}

std::optional<std::vector<EventInstancePtr>>
GameEventManager::GetActiveSeasonalEvent(const game::SeasonalAchievementComponent& component) const {
    if (!Enabled()) {
        return std::nullopt;
    }
    std::vector<EventInstancePtr> seasonal;
    for (const EventInstancePtr& event : Service()->GetCurrentActiveEvents()) {
        if (event->Configuration.Scope.Type == EventScopeConfiguration::EventType::Seasonal &&
            RequirementsPass(event->Configuration.Registration.Requirements)) {
            seasonal.push_back(event);
        }
    }
    if (seasonal.empty()) {
        return std::nullopt;
    }
    std::erase_if(seasonal, [&](const EventInstancePtr& event) {
        return std::ranges::find(component.valid_event_template_names(), event->TemplateName) ==
               component.valid_event_template_names().end();
    });
    return seasonal;
}

std::vector<int64_t> GameEventManager::CheckForClaimableEvents(bool checkTeamEvents) const {
    std::vector<int64_t> claimable;
    if (!Enabled() || !IsUnlocked() || !Service()->Me()) {
        return claimable;
    }
    const auto& claimed = GameState::Player->Record().claimed_event_rewards();
    for (const auto& [eventId, state] : Service()->Me()->ActiveEventState) {
        const EventInstancePtr event = GetEvent(state.EventId);
        if (!event || !event->HasEnded() || event->Configuration.TeamConfiguration.has_value() != checkTeamEvents ||
            std::ranges::find(claimed, event->UniqueId) != claimed.end()) {
            continue;
        }
        claimable.push_back(eventId);
    }
    return claimable;
}

Task<std::map<int64_t, EventRewardTier>> GameEventManager::CheckForClaimableThresholdRewards() {
    // The looks take turns. The service grants a tier only above the highest it has granted, and two claims on their
    // way at once may reach it the other way round; a look that went beside another's claim would also read the
    // highest claimed tier before that claim's answer set it.
    Task<std::map<int64_t, EventRewardTier>> look = ClaimReachedTiersAfter(_tierLook);
    _tierLook = look;
    return look;
}

Task<std::map<int64_t, EventRewardTier>> GameEventManager::ClaimReachedTiersAfter(AnyTask earlierLook) {
    if (earlierLook) {
        co_await WhenAny({earlierLook});
    }
    std::map<int64_t, EventRewardTier> claimedTiers;
    if (!Enabled() || !IsUnlocked() || !Service()->Me()) {
        co_return claimedTiers;
    }
    // Claims whose answers never came first: the service may have counted them, and then counts them as claimed.
    for (const game::PendingDeed& deed : Deeds::Kept(TierDeed)) {
        const Json details = Deeds::DetailsOf(deed);
        const int64_t eventId = details.value("EventId", int64_t{0});
        const int number = details.value("Tier", 0);
        const ServiceResponse claimed = co_await Service()->BeginClaimRewardTier(eventId, number, deed.key());
        if (const std::optional<EventRewardTier> tier = co_await BookTier(claimed, eventId, number, deed.key())) {
            claimedTiers.emplace(eventId, *tier);
        }
    }
    std::vector<int64_t> eventIds;
    for (const auto& [eventId, state] : Service()->Me()->ActiveEventState) {
        eventIds.push_back(eventId);
    }
    // The participant may be replaced while a claim is under way, so each state is looked up again.
    for (const int64_t eventId : eventIds) {
        const EventState* state = Service() && Service()->Me() ? Service()->Me()->GetEventState(eventId) : nullptr;
        const EventInstancePtr event = state ? GetEvent(state->EventId) : nullptr;
        if (!event || !event->HasStarted() || event->HasEnded() || !event->Configuration.Scope.IsSolo()) {
            continue;
        }
        const int* score = FindOrNull(state->Scores, event->Configuration.Scoring.PrimaryScoreName);
        if (!score) {
            continue;
        }
        const auto& tiers = event->Configuration.Rewards.PrizeTiers;
        const int highest = state->HighestThresholdClaimed;
        std::optional<std::size_t> chosen;
        for (std::size_t i = std::max(0, highest); i < tiers.size(); ++i) {
            if (tiers[i].EndThreshold <= *score) {
                chosen = i;
                break;
            }
        }
        if (!chosen) {
            continue;
        }
        const int number = static_cast<int>(*chosen) + 1;
        const int scored = *score;
        const std::string subject = fmt::format("{}{} {}", TierDeed, eventId, number);
        if (Deeds::Find(subject)) {
            // Sent above, and still unanswered.
            continue;
        }
        const std::string deedKey = co_await Deeds::Begin(subject, {{"EventId", eventId}, {"Tier", number}});
        const ServiceResponse claimed = co_await Service()->BeginClaimRewardTier(eventId, number, deedKey);
        if (!claimed.Successful && Deeds::IsAnswered(claimed)) {
            Log.Error("Failed to claim event reward for tier {} our existing high tier was {} and our score was {}",
                      number, highest, scored);
        }
        if (const std::optional<EventRewardTier> tier = co_await BookTier(claimed, eventId, number, deedKey)) {
            claimedTiers.emplace(eventId, *tier);
        }
    }
    co_return claimedTiers;
}

Task<std::optional<EventRewardTier>> GameEventManager::BookTier(ServiceResponse claimed, int64_t eventId, int number,
                                                                std::string deedKey) {
    if (!Deeds::IsAnswered(claimed)) {
        // The service may have counted it: the next look sends it again under its key.
        co_return std::nullopt;
    }
    if (EventState* after = Service() && Service()->Me() ? Service()->Me()->GetEventState(eventId) : nullptr) {
        after->HighestThresholdClaimed = std::max(after->HighestThresholdClaimed, number);
    }
    const EventInstancePtr event = GetEvent(eventId);
    const auto& tiers = event ? event->Configuration.Rewards.PrizeTiers : std::vector<EventRewardTier>();
    if (!claimed.Successful || number < 1 || std::cmp_greater(number, tiers.size())) {
        co_await Deeds::Finish(std::move(deedKey));
        co_return std::nullopt;
    }
    const EventRewardTier tier = tiers[number - 1];
    // The prize and the end of the claim's deed reach the save together.
    for (Task<game::PlayerCommandResult>& command : EnqueueTogether(
             {LogEventRewardClaimedCommand::Create({.EventId = eventId, .Grants = tier.Rewards, .Threshold = number}),
              ForgetPendingDeedCommand::Create(deedKey)})) {
        co_await command;
    }
    Stats::Count(StatsAction::event_reward_claimed, GetEventProperties(*event));
    co_return tier;
}

EventInstancePtr GameEventManager::FirstEventOf(const std::vector<EventInstancePtr>& events,
                                                EventScopeConfiguration::EventType scope, EventActionType action) {
    const bool onlyDevelopmentEvents = !GameConstants::IsReleaseBuild() && GameConstants::EnvName() == "dev";
    for (const EventInstancePtr& event : events) {
        if (event->Configuration.Scope.Type != scope ||
            (onlyDevelopmentEvents && event->TemplateName.find("dev") == std::string::npos)) {
            continue;
        }
        const auto& actions = event->Configuration.Registration.RegistrationActions;
        if (std::ranges::any_of(actions, [&](const EventAction& each) { return each.ActionType == action; })) {
            return event;
        }
    }
    return nullptr;
}

bool GameEventManager::ActionMeetsRequirements(EventActionType, const EventActionValues& actionToCheck,
                                               const EventAction& targetAction) {
    const DictionaryRequirementsValueProvider provider(actionToCheck);
    return RequirementManager::CheckRequirements(targetAction.Requirements, provider, GameTime::Now()).Successful;
}

Task<bool> GameEventManager::RecordScoreAction(EventActionType action, EventActionValues actionValues, int scoreAmount,
                                               bool overrideScore) {
    struct Scored {
        int64_t EventId = 0;
        std::string ScoreName;
        int Amount = 0;
        std::string Key;
        /// What this report changed the device's score by, once it has.
        std::optional<int64_t> Change;
        /// The overrides of the event's score that the device had made once this report was made.
        uint64_t Overrides = 0;
        /// The event keeps the best score that it is told, as its service does.
        bool KeepsBest = false;
    };
    // Every event's score is kept before any is sent, so that a kill while one is on its way loses none, and the
    // scores that the device shows change only once all are kept, as the commands that keep them may look at them.
    std::vector<Scored> scored;
    bool didRecord = false;
    for (const EventInstancePtr& event : GetActiveEvents()) {
        if (!event->IsRegistered() || !event->HasStarted() || event->HasEnded()) {
            continue;
        }
        int amount = 0;
        for (const EventAction& scoring : event->Configuration.Scoring.ScoringActions) {
            if (scoring.ActionType == action && ActionMeetsRequirements(action, actionValues, scoring)) {
                didRecord = true;
                amount += scoreAmount;
            }
        }
        if (amount < 1) {
            continue;
        }
        if (const std::shared_ptr<EventLeaderboard> board = event->Leaderboard()) {
            board->MarkDirty();
        }
        game::ServiceOutboxEntry entry;
        game::EventScoreReport& report = *entry.mutable_event_score();
        report.set_event_id(event->UniqueId);
        report.set_score_name(event->Configuration.Scoring.PrimaryScoreName);
        report.set_amount(amount);
        report.set_override_score(overrideScore);
        std::string key = co_await _outbox.Keep(std::move(entry));
        scored.push_back({event->UniqueId,
                          event->Configuration.Scoring.PrimaryScoreName,
                          amount,
                          std::move(key),
                          {},
                          0,
                          event->Configuration.Scope.KeepsBest()});
    }
    std::vector<Task<ServiceOutbox::Delivery>> deliveries;
    for (Scored& each : scored) {
        if (EventState* state = Service()->Me() ? Service()->Me()->GetEventState(each.EventId) : nullptr) {
            int& score = state->Scores[each.ScoreName];
            const int previous = score;
            const int told = overrideScore
                                 ? each.Amount
                                 : static_cast<int>(std::min<int64_t>(INT32_MAX, int64_t{score} + each.Amount));
            score = each.KeepsBest ? std::max(score, told) : told;
            each.Change = int64_t{score} - previous;
            uint64_t& overrides = _scoreOverrides[each.EventId];
            // An override of a board of best games replaces nothing, and takes back nothing that was refused before it.
            overrides += overrideScore && !each.KeepsBest ? 1 : 0;
            each.Overrides = overrides;
        }
        deliveries.push_back(_outbox.Send(each.Key));
    }
    bool wasRefused = false;
    for (std::size_t i = 0; i < scored.size(); ++i) {
        // A score that is not answered yet stays on its way, and the next report builds on it; one that the service
        // refused is not its, so the next report must not build on it. Only its own change is taken back: other
        // reports of the event may have been made since, and those the service took are its score too. An override
        // made since has replaced the score the service holds, and what was refused before it no longer counts.
        if (co_await deliveries[i] == ServiceOutbox::Delivery::Refused) {
            wasRefused = true;
            const Scored& refused = scored[i];
            EventState* state =
                Service() && Service()->Me() ? Service()->Me()->GetEventState(refused.EventId) : nullptr;
            if (state && refused.Change && _scoreOverrides[refused.EventId] == refused.Overrides) {
                int& score = state->Scores[refused.ScoreName];
                score = static_cast<int>(std::clamp<int64_t>(int64_t{score} - *refused.Change, 0, INT32_MAX));
            }
        }
    }
    co_return didRecord && !wasRefused;
}

Task<bool> GameEventManager::RecordRegistrationAction(EventActionType action, EventActionValues actionValues) {
    if (!Enabled() || !IsUnlocked()) {
        co_return false;
    }
    bool didAtleastOnce = false;
    for (const EventInstancePtr& event : GetActiveEvents()) {
        if (event->IsRegistered()) {
            continue;
        }
        const auto& registration = event->Configuration.Registration;
        const bool enters = std::ranges::any_of(registration.RegistrationActions, [&](const EventAction& candidate) {
            return candidate.ActionType == action && ActionMeetsRequirements(action, actionValues, candidate);
        });
        if (!enters || !RequirementsPass(registration.Requirements)) {
            continue;
        }
        didAtleastOnce = true;
        co_await BeginRegister(event);
    }
    co_return didAtleastOnce;
}

Task<bool> GameEventManager::BeginRegister(EventInstancePtr evt) {
    const bool registered = co_await evt->BeginRegister();
    if (registered) {
        SubscribeToTopic(fmt::format("{}_EventParticipants_{}", GameConstants::AppId, evt->UniqueId));
    }
    co_return registered;
}

void GameEventManager::RefreshAllLeaderboards() {
    for (const EventInstancePtr& event : GetActiveEvents()) {
        if (!event->IsRegistered()) {
            continue;
        }
        const std::shared_ptr<EventLeaderboard> board = event->Leaderboard();
        if (!board || board->IsStale()) {
            WrapErrors(Service()->GetLeaderboardForEvent(event));
        }
    }
}

Task<ServiceOutbox::Delivery> GameEventManager::SendKeptScore(game::ServiceOutboxEntry entry) {
    const GameEventManager* events = ServiceLocator::Events.Get();
    const EventManager* service = events ? events->Service() : nullptr;
    if (!service || !service->Catalog()) {
        co_return ServiceOutbox::Delivery::Unanswered;
    }
    const game::EventScoreReport& report = entry.event_score();
    const EventInstancePtr event = service->GetEventInstanceById(report.event_id());
    if (!event) {
        // An event that the service no longer lists takes no score.
        co_return ServiceOutbox::Delivery::Refused;
    }
    const ServiceResponse answer =
        co_await event->ReportScore(report.score_name(), report.amount(), report.override_score(), entry.key());
    co_return ServiceOutbox::Of(answer);
}

} // namespace glimmer
