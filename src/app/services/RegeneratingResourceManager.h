#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"

#include <vector>

namespace game {
class ResourceChangedModelEvent;
}

namespace glimmer {

class Player;

/// Sends the command that refills resources such as energy whenever a unit has come due.
class RegeneratingResourceManager final : public Object {
public:
    /// Binds the manager to the active player. Once another player has taken its place, it does nothing more.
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
    bool IsPlayerActive() const;
    void OnResourceChanged(const game::ResourceChangedModelEvent& event);
    Task<> DelayResume(int milliseconds);
    DateTime TimeUntilFull(int resourceId) const;

    std::weak_ptr<Player> _player;
    std::vector<int> _regeneratingResources;
    /// The check of each frame runs until then.
    DateTime _nextUpdate;
};

} // namespace glimmer
