/*
 * Watches the active player's regenerating resources and enqueues one command for those with a
 * unit due. `Init` lists the resources and subscribes to their changes and to shifts of the clock.
 * These triggers, like a resume, lead to `ProcessRegenerateResources`, which also recomputes
 * `_isAnyRefilling`. While that flag is false `Update` does nothing, so one of the other triggers
 * has to set it going again. The same deficit also feeds the countdown and the reminders for a
 * full resource.
 */
#include "base/services/RegeneratingResourceManager.h"

#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Seconds ChangeSettleTime = 500ms;

const game::ResourceComponent& ResourceOf(int resourceId) {
    return GameState::Player->RequireEntityTemplate(resourceId).components().resource();
}

/// The units that are missing up to the cap.
int64_t Deficit(int resourceId) {
    const Player& player = *GameState::Player;
    // Widened first, so that the subtraction is done in 64 bits. A value above the cap gives a
    // negative deficit, such as 5 - 7 = -2, which counts as full.
    return int64_t{player.GetRegeneratingResourceMaxValue(resourceId)} -
           player.GetResourceValue(resourceId, GameTime::Now());
}

bool IsRefilling(int resourceId) {
    return ResourceOf(resourceId).regenerate_resource_seconds() > 0 && Deficit(resourceId) > 0;
}

std::optional<DateTime> NextUnitTime(int resourceId) {
    const auto* const time = FindOrNull(GameState::Player->Record().regenerating_resource_state(), resourceId);
    return time ? std::optional(ToDateTime(*time)) : std::nullopt;
}

bool IsDue(int resourceId) {
    // A refilling resource with no stored time is due at once, because the earliest possible date
    // stands in for it.
    return IsRefilling(resourceId) && NextUnitTime(resourceId).value_or(DateTime::MinValue()) <= GameTime::Now();
}

} // namespace

void RegeneratingResourceManager::Init() {
    _simulation = ServiceLocator::SimulationManager.Shared();
    _regeneratingResources.clear();
    for (const auto* resource : GameState::Player->GetEntityTemplatesByTag(game::EntityTag::RegeneratingResource)) {
        _regeneratingResources.push_back(resource->entity_template_id());
    }
    ProcessRegenerateResources();

    ModelEventBus& events = GameState::Player->Events();
    // Dropping an earlier subscription first keeps a second `Init` on the same player from making
    // the handler run twice for each event.
    events.Unsubscribe<game::ResourceChangedModelEvent>(this);
    events.Subscribe<game::ResourceChangedModelEvent>(this, &RegeneratingResourceManager::OnResourceChanged);
    ViewEventBus& viewEvents = *ServiceLocator::ViewEvents;
    viewEvents.Unsubscribe<game::TimeOffsetViewEvent>(this);
    viewEvents.Subscribe<game::TimeOffsetViewEvent>(this, &RegeneratingResourceManager::ProcessRegenerateResources);
}

void RegeneratingResourceManager::Update() {
    if (_isAnyRefilling && GameSession::Loaded() && ServiceLocator::Time->HasBeenSynchronized()) {
        ProcessRegenerateResources();
    }
}

void RegeneratingResourceManager::OnResume() {
    if (GameSession::Loaded()) {
        ProcessRegenerateResources();
    }
}

Task<> RegeneratingResourceManager::OnResourceChanged(game::ResourceChangedModelEvent event) {
    if (Contains(_regeneratingResources, TryParseInt(event.resource_changed()))) {
        co_await Delay(ChangeSettleTime);
        ProcessRegenerateResources();
    }
}

bool RegeneratingResourceManager::BelongsToThisRun() const {
    // An expired `_simulation` locks to null, which would equal an empty service slot, so expiry
    // is ruled out separately.
    return !_simulation.expired() && _simulation.lock() == ServiceLocator::SimulationManager.Shared();
}

void RegeneratingResourceManager::ProcessRegenerateResources() {
    // `BelongsToThisRun` comes first, so a manager left over from before a restart neither looks
    // at the resources nor sends anything.
    _isAnyRefilling = BelongsToThisRun() && std::ranges::any_of(_regeneratingResources, IsRefilling);
    if (!_isAnyRefilling) {
        return;
    }
    std::vector<int> due;
    std::ranges::copy_if(_regeneratingResources, std::back_inserter(due), IsDue);
    if (due.empty()) {
        return;
    }
    const auto sent = Enqueue(RegenerateResourcesCommand::Create(due));
    WrapErrors(sent);
    if (WasRefused(sent)) {
        _isAnyRefilling = false; // The game has panicked, and would refuse the command again in every frame.
    }
}

int RegeneratingResourceManager::GetSecondsUntilNextResource(int resourceId) const {
    if (Deficit(resourceId) <= 0) {
        return -1;
    }
    const auto next = NextUnitTime(resourceId);
    return next ? TruncateToInt((*next - GameTime::Now()).TotalSeconds()) : 0;
}

int RegeneratingResourceManager::GetRegenerateAmount(int resourceId) const {
    const game::EntityTemplate* const resource = GameState::Player->GetEntityTemplateById(resourceId);
    // The floor of 1 keeps `TimeUntilFull` from dividing by zero when the template gives no
    // amount.
    return resource ? std::max(1, resource->components().resource().regenerate_resource_amount()) : 1;
}

/// Counts whole periods, whatever part of the current one has passed.
DateTime RegeneratingResourceManager::TimeUntilFull(int resourceId) const {
    // Missing 7 units at 3 for each step takes ceil(2.33) = 3 steps, so with 600 seconds a step
    // the result is now plus 1,800 seconds. The cast comes before the division, since integer
    // division would drop the fraction that `ceil` needs.
    const double steps = std::ceil(static_cast<double>(Deficit(resourceId)) / GetRegenerateAmount(resourceId));
    // A resource without a real cap would be full beyond the end of the calendar.
    return GameTime::Now().AddSeconds(TruncateToInt(steps * ResourceOf(resourceId).regenerate_resource_seconds()));
}

void RegeneratingResourceManager::ScheduleLocalNotifications() const {
    for (const int resourceId : _regeneratingResources) {
        const auto& settings = ResourceOf(resourceId).regenerate_resource_reached_max_notification();
        // The test for an empty list also guards the draw below, which needs at least one text to
        // choose from.
        if (settings.notifications().empty() || !IsRefilling(resourceId) ||
            !RequirementManager::CheckRequirements(settings.requirements())) {
            continue;
        }
        // The seed is the millisecond of the game clock, so the text varies between schedules
        // without any stored state.
        const int choice = Random(GameTime::Now().Millisecond()).Next(settings.notifications_size());
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(
            TimeUntilFull(resourceId), {.Body = Loc::alize(settings.notifications(choice).body())});
    }
}

} // namespace glimmer
