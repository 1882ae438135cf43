#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/templates.pb.h"
#include "schema/tuning_global.pb.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace glimmer {

class Player;

/// The decoration tasks: which are done, which are open now, and whether the player can do one. A task costs items
/// and may ask for a level; it opens once every task it names is done, and the first it names is the one before it in
/// its chain. Its state changes only through `CompleteTask`, and it never reads the saved list again after `Init`.
class TaskManager final : public Object {
public:
    static constexpr char DecorationCostKey[] = "decoration_cost";

    /// From the content and the active player's completed tasks.
    void Init();

    bool IsTaskComplete(int taskEtid) const { return _completedTasks.contains(taskEtid); }
    /// Not done, and everything it names is; its cost and level do not count.
    bool IsTaskActive(int taskEtid) const;
    /// Open, affordable and within the player's level.
    bool CanTaskBeCompleted(int taskEtid) const;
    /// Refuses, with an error line, what is done, not open or not affordable, unless `force`. Raises
    /// `onTaskCompleted` once the command has succeeded.
    Task<> CompleteTask(int taskEtid, bool force);

    std::vector<int> GetAllTasksInGroup(const std::string& groupId) const;
    std::vector<int> GetActiveTasksInGroup(const std::string& groupId) const;
    /// The chain through the task, root first: back through first prerequisites, then on through first dependents.
    /// A task that is not the first dependent of the task before it is not in its own chain.
    std::vector<int> GetTaskChain(int taskEtid) const;
    void GetTaskChainInformation(int taskEtid, int& chainDepth, int& depthInChain) const;
    bool IsItemNeededForTask(int itemEtid) const;
    bool ItemCompletesTask(int itemEtid) const;

    /// The task done, then the tasks that it opened.
    Event<int, std::vector<int>> onTaskCompleted;

    /// The scaled price of a task, item by item, in the order of its items. Items that are no resource are left out.
    static std::vector<std::pair<int, int>> Price(const Player& player, const game::TaskComponent& task);
    /// One item's amount as the player pays it.
    static int ScaledAmount(const Player& player, int amount);

private:
    const game::TaskComponent& TaskOf(int taskEtid) const;
    int CountPrevChainDepth(int taskEtid, int depth) const;
    int CountNextChainDepth(int taskEtid, int depth) const;

    std::vector<const game::EntityTemplate*> _allTasks;
    std::set<int> _completedTasks;
    std::vector<int> _activeTasks;
    std::map<int, std::vector<int>> _requiredForTasks;
};

/// The decoration worlds in play order, from the global tuning.
namespace DecorationWorlds {
/// The world that the player decorates now: the one after those completed, or the last once all are.
const game::DecorationWorldTuning* Current(const Player& player);
int CurrentIndex(const Player& player);
/// The group of the world's tasks; empty for an unknown world.
std::string GroupOf(int taskWorldEtid);
} // namespace DecorationWorlds

namespace ServiceLocator {
inline Slot<glimmer::TaskManager> Task{"Task"};
} // namespace ServiceLocator

} // namespace glimmer
