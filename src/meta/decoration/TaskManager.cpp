/*
 * Keeps an in-memory picture of the decoration tasks, with those done, those open and those
 * waiting on each, and answers queries from it. Init builds the picture from the content and the
 * player's record, and must run first, since no task counts as open before it. Prices, holdings
 * and levels are read from the player at each call. CompleteTask sends the command, checks the
 * record to see whether it took effect, and only then moves the picture on and tells the
 * listeners. The world functions at the end keep no state and work from the tuning, the templates
 * and the number of worlds completed.
 */
#include "meta/decoration/TaskManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "content/EntityTemplate.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "meta/decoration/DecorationCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"TaskManager"};

// An id without a template counts as no resource, so Price leaves it out.
bool IsResource(const Player& player, int itemEtid) {
    const game::EntityTemplate* item = player.GetEntityTemplateById(itemEtid);
    return item && HasTag(*item, game::EntityTag::Resource);
}

} // namespace

void TaskManager::Init() {
    // Emptied first so that Init can run again, for instance for another player, without leftovers
    // or doubled entries.
    _completedTasks.clear();
    _activeTasks.clear();
    _requiredForTasks.clear();
    const Player& player = *GameState::Player;
    // Filled before the loop below, because IsTaskActive reads this set to decide which tasks are
    // open.
    _completedTasks.insert(player.Record().completed_tasks().begin(), player.Record().completed_tasks().end());
    _allTasks = player.GetEntityTemplatesByTag(game::EntityTag::Task);
    for (const game::EntityTemplate* task : _allTasks) {
        for (const int prerequisite : task->components().task().required_completed_tasks()) {
            // The prerequisites turned round: from a task to those that wait for it. Dependents
            // stand in the order of _allTasks, and GetTaskChain relies on the first of them.
            _requiredForTasks[prerequisite].push_back(task->entity_template_id());
        }
        if (IsTaskActive(task->entity_template_id())) {
            _activeTasks.push_back(task->entity_template_id());
        }
    }
}

const game::TaskComponent& TaskManager::TaskOf(int taskEtid) const {
    return GameState::Player->RequireEntityTemplate(taskEtid).components().task();
}

bool TaskManager::IsTaskActive(int taskEtid) const {
    if (IsTaskComplete(taskEtid)) {
        return false;
    }
    // A task that names no prerequisites passes at once, so the root of a chain is open until it
    // is done.
    return std::ranges::all_of(TaskOf(taskEtid).required_completed_tasks(),
                               [this](int prerequisite) { return IsTaskComplete(prerequisite); });
}

// Price goes through this for each item, and the completing command charges by Price, so the
// affordability check here and the payment use the same scaling.
int TaskManager::ScaledAmount(const Player& player, int amount) {
    return player.GetValueModifiedByEngagement(amount, KnownETs::EngagementModDeocrationCost, DecorationCostKey);
}

std::vector<std::pair<int, int>> TaskManager::Price(const Player& player, const game::TaskComponent& task) {
    std::vector<std::pair<int, int>> price;
    for (const game::TaskItemReq& item : task.required_items()) {
        if (!IsResource(player, item.item_etid())) {
            continue;
        }
        const int amount = ScaledAmount(player, item.amount());
        // Entries for the same item are added up, since the holdings are compared with one pair at
        // a time. With entries of 10 and 5 and no scaling, a player holding 12 would pass each
        // alone but fails the total of 15.
        const auto same = std::ranges::find(price, item.item_etid(), &std::pair<int, int>::first);
        if (same == price.end()) {
            price.emplace_back(item.item_etid(), amount);
        } else {
            same->second += amount;
        }
    }
    // An amount below zero in the content asks for nothing, rather than paying the player.
    for (auto& [item, amount] : price) {
        // Applied to the sum, not to each entry: 10 and -4 of one item cost 6, while -3 alone
        // costs 0.
        amount = std::max(amount, 0);
    }
    return price;
}

bool TaskManager::CanTaskBeCompleted(int taskEtid) const {
    if (!Contains(_activeTasks, taskEtid)) {
        return false;
    }
    const Player& player = *GameState::Player;
    const game::TaskComponent& task = TaskOf(taskEtid);
    for (const auto& [item, amount] : Price(player, task)) {
        if (player.GetResourceValue(item, GameTime::Now()) < amount) {
            return false;
        }
    }
    // A required level of zero or less means that the task asks for none.
    return task.required_level() <= 0 || player.PlayerLevel() >= task.required_level();
}

Task<> TaskManager::CompleteTask(int taskEtid, bool force) {
    // Force skips the test for open prerequisites too, and the command does not check them, so a
    // forced task may be completed ahead of those before it.
    if (!force) {
        // This only writes the log line; each branch still has to leave the coroutine itself.
        const auto refuse = [taskEtid](std::string_view reason) {
            Log.Error("{}{} - {}", reason, taskEtid, GameState::Player->Templates().GetEntityTemplateName(taskEtid));
        };
        if (IsTaskComplete(taskEtid)) {
            refuse("CompleteTask: Task is already completed, taskEtid: ");
            co_return;
        }
        if (!IsTaskActive(taskEtid)) {
            refuse("CompleteTask: Task is not active, taskEtid: ");
            co_return;
        }
        // This would also catch a task that is not open; the earlier tests exist to give each
        // cause its own message.
        if (!CanTaskBeCompleted(taskEtid)) {
            refuse("CompleteTask: Task does not have the required items/level to complete, taskEtid: ");
            co_return;
        }
    }
    // Saved as it is paid, before its listeners report the purchase: a crash a moment later neither gives the items
    // back and takes the task and its rewards away nor has the task bought and reported again.
    const game::PlayerCommandResult result =
        co_await EnqueueAndSave(CompleteTaskCommand::Create({.TaskEtid = taskEtid, .Force = force}));
    // The record decides: a command that found the task done or unaffordable completed nothing, and a task that
    // another call completed meanwhile has been opened and announced by that call.
    if (!result.successful() || IsTaskComplete(taskEtid) ||
        !Contains(GameState::Player->Record().completed_tasks(), taskEtid)) {
        co_return;
    }
    // Must come before the loop, where IsTaskActive looks for this task among the completed. If
    // task 3 needs 1 and 2, finishing 1 leaves it closed and finishing 2 then opens it.
    _completedTasks.insert(taskEtid);
    std::vector<int> newTaskEtids;
    if (const std::vector<int>* dependents = FindOrNull(_requiredForTasks, taskEtid)) {
        for (const int dependent : *dependents) {
            // A dependent that was already completed by force is not active, so it is neither
            // reopened nor announced.
            if (IsTaskActive(dependent)) {
                _activeTasks.push_back(dependent);
                newTaskEtids.push_back(dependent);
            }
        }
    }
    // Erases by value, and so does nothing for a forced task that was never open.
    std::erase(_activeTasks, taskEtid);
    // Raised last, so that a listener asking this manager sees the task done and its successors
    // open.
    onTaskCompleted.Raise(taskEtid, newTaskEtids);
}

std::vector<int> TaskManager::GetAllTasksInGroup(const std::string& groupId) const {
    std::vector<int> tasks;
    for (const game::EntityTemplate* task : _allTasks) {
        if (task->components().task().group_id() == groupId) {
            tasks.push_back(task->entity_template_id());
        }
    }
    return tasks;
}

std::vector<int> TaskManager::GetActiveTasksInGroup(const std::string& groupId) const {
    std::vector<int> tasks;
    // Tasks come in the order in which they opened, with newly opened ones at the end, whereas
    // GetAllTasksInGroup keeps the order of the content.
    for (const int task : _activeTasks) {
        if (TaskOf(task).group_id() == groupId) {
            tasks.push_back(task);
        }
    }
    return tasks;
}

std::vector<int> TaskManager::GetTaskChain(int taskEtid) const {
    int root = taskEtid;
    // Follows first prerequisites alone. The content must hold no cycle, or this walk would not
    // end; the same goes for the walk forward and the two depth counts.
    while (!TaskOf(root).required_completed_tasks().empty()) {
        root = TaskOf(root).required_completed_tasks(0);
    }
    std::vector<int> chain{root};
    // If 2 and 3 both wait for 1, in that order, and 4 waits for 2, the chain is 1, 2, 4, even
    // when asked for task 3.
    for (const std::vector<int>* next = FindOrNull(_requiredForTasks, root); next && !next->empty();
         next = FindOrNull(_requiredForTasks, chain.back())) {
        chain.push_back(next->front());
    }
    return chain;
}

// The longest way back to a root through all prerequisites, not just the first, so it can exceed
// the task's position in GetTaskChain. Callers start with a depth of 0, and a root returns it
// unchanged.
int TaskManager::CountPrevChainDepth(int taskEtid, int depth) const {
    int deepest = depth;
    for (const int prerequisite : TaskOf(taskEtid).required_completed_tasks()) {
        deepest = std::max(deepest, CountPrevChainDepth(prerequisite, depth + 1));
    }
    return deepest;
}

// The same count forwards, along the longest branch of dependents; a task that nothing waits for
// returns the depth it was given.
int TaskManager::CountNextChainDepth(int taskEtid, int depth) const {
    int deepest = depth;
    if (const std::vector<int>* dependents = FindOrNull(_requiredForTasks, taskEtid)) {
        for (const int dependent : *dependents) {
            deepest = std::max(deepest, CountNextChainDepth(dependent, depth + 1));
        }
    }
    return deepest;
}

void TaskManager::GetTaskChainInformation(int taskEtid, int& chainDepth, int& depthInChain) const {
    const int previous = CountPrevChainDepth(taskEtid, 0);
    const int next = CountNextChainDepth(taskEtid, 0);
    // The task itself is the 1 between the two counts. For the middle one of three in a row both
    // counts are 1, which gives a chain depth of 3 and a place of 2.
    chainDepth = previous + 1 + next;
    depthInChain = previous + 1;
}

// Looks at what the open tasks list, whether or not the player already holds enough, and includes
// items that are no resource and so have no part in the price.
bool TaskManager::IsItemNeededForTask(int itemEtid) const {
    return std::ranges::any_of(_activeTasks, [&](int task) {
        return std::ranges::any_of(TaskOf(task).required_items(),
                                   [&](const game::TaskItemReq& item) { return item.item_etid() == itemEtid; });
    });
}

bool TaskManager::ItemCompletesTask(int itemEtid) const {
    return std::ranges::any_of(_activeTasks, [&](int task) {
        // The item must already be in the player's holdings to count, as CanTaskBeCompleted judges
        // what is held now. The cheaper search comes first, so prices are worked out just for
        // tasks that list the item.
        return std::ranges::any_of(TaskOf(task).required_items(),
                                   [&](const game::TaskItemReq& item) { return item.item_etid() == itemEtid; }) &&
               CanTaskBeCompleted(task);
    });
}

int DecorationWorlds::CurrentIndex(const Player& player) {
    const int count = player.Tuning().decoration_world_sequence_size();
    // With five worlds, two completed give index 2, and all five give 4, the last. An empty
    // sequence gives 0, which is no valid index, so Current tests for that before it uses the
    // result.
    return std::min(player.Record().completed_decoration_worlds_size(), std::max(count - 1, 0));
}

const game::DecorationWorldTuning* DecorationWorlds::Current(const Player& player) {
    const auto& sequence = player.Tuning().decoration_world_sequence();
    return sequence.empty() ? nullptr : &sequence.at(CurrentIndex(player));
}

std::string DecorationWorlds::GroupOf(int taskWorldEtid) {
    const game::EntityTemplate* world = GameState::Player->GetEntityTemplateById(taskWorldEtid);
    // A template that is no task world also gives an empty group, since protobuf reads an unset
    // message as its defaults.
    return world ? world->components().task_world().task_group_id() : std::string();
}

} // namespace glimmer
