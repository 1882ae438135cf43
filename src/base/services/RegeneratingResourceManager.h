#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"

#include <vector>

namespace game {
class ResourceChangedModelEvent;
}

namespace glimmer {

class ISimulationManager;

/// Sends the command that refills resources such as energy whenever a unit has come due.
class RegeneratingResourceManager final : public Object {
public:
    /// Binds the manager to the active player and its pipeline. After a restart it sends nothing more.
    void Init();

    void Update();
    void OnResume();
    void ProcessRegenerateResources();

    /// -1 for a resource that is full, 0 when no time is stored yet, and negative for a unit that is overdue.
    int GetSecondsUntilNextResource(int resourceId) const;
    /// Units for each step.
    int GetRegenerateAmount(int resourceId) const;

    /// Queues a reminder for the moment at which each resource will be full.
    void ScheduleLocalNotifications() const;

private:
    bool BelongsToThisRun() const;
    Task<> OnResourceChanged(game::ResourceChangedModelEvent event);
    DateTime TimeUntilFull(int resourceId) const;

    std::weak_ptr<ISimulationManager> _simulation;
    std::vector<int> _regeneratingResources;
    /// The check of each frame runs only while this is set.
    bool _isAnyRefilling = false;
};

} // namespace glimmer
