/*
 * Fills the decoration task list: TaskListView reduces a group's tasks to one per chain, sorts
 * them and binds each to a row, which TaskListItemView draws. Rows are pooled in
 * _itemViewInstances, so a later Setup rebinds them in place. A tap goes from the row's OnClick
 * through its OnClicked callback to the list, which decides whether to complete the task. The
 * player and the task service must be in place before Setup, which dereferences both.
 */
#include "ui/decoration/TaskList.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/EntityTemplate.h"
#include "meta/decoration/TaskManager.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

const game::TaskComponent& TaskOf(int taskEtid) {
    return GameState::Player->RequireEntityTemplate(taskEtid).components().task();
}

} // namespace

GLIMMER_SCRIPT(TaskListItemView);
GLIMMER_SCRIPT(TaskListView);

void TaskListItemView::Setup(int taskEtid) {
    TaskEtid = taskEtid;
    const Player& player = *GameState::Player;
    const game::TaskComponent& task = TaskOf(taskEtid);
    UIManager::SetImage(*TaskIcon, task.presentation().icon_asset());
    // Each step says what it builds, not only what it costs.
    NameLabel->SetText(task.presentation().has_name() ? Loc::alize(task.presentation().name()) : std::string());
    // The price shown is what completing the task spends of its first item: every entry of that item, each scaled.
    if (const std::vector<std::pair<int, int>> price = TaskManager::Price(player, task); !price.empty()) {
        const auto& [item, amount] = price.front();
        for (TextLabel* label : CostLabel) {
            label->SetText(Culture::Current().Grouped(amount));
        }
        UIManager::SetIcon(*CostIcon, item);
    }
    // Old tabs go before the completed case returns below, so a row reused for a finished chain
    // has none left and TabStates gives an empty list.
    for (const Ref<GameObject>& tab : TabContainer->Children()) {
        tab->DestroyImmediate();
    }
    const TaskManager& tasks = *ServiceLocator::Task;
    int chainDepth = 0;
    int depthInChain = 0;
    tasks.GetTaskChainInformation(taskEtid, chainDepth, depthInChain);
    const bool completed = tasks.IsTaskComplete(taskEtid);
    if (completed && depthInChain == chainDepth) {
        StateSwitch.Set(Look::Completed);
        return;
    }
    StateSwitch.Set(tasks.CanTaskBeCompleted(taskEtid) ? Look::Active : Look::Locked);
    // Steps count from 1. With chainDepth 4 and an open task at depthInChain 3, tabs 1 and 2 are
    // complete, 3 and 4 empty.
    for (int index = 1; index <= chainDepth; ++index) {
        const Ref<glimmer::StateSwitch> tab = TabTemplate.Instantiate<glimmer::StateSwitch>(*TabContainer);
        if (tab) {
            tab->SetState(completed || index < depthInChain ? Tab::Complete.Name() : Tab::Empty.Name());
            tab->SetActive(true);
        }
    }
}

std::vector<std::string> TaskListItemView::TabStates() const {
    std::vector<std::string> states;
    for (const Ref<GameObject>& tab : TabContainer->Children()) {
        if (const Ref<glimmer::StateSwitch> look = tab->GetComponent<glimmer::StateSwitch>()) {
            states.push_back(look->State());
        }
    }
    return states;
}

void TaskListItemView::OnClick() {
    if (OnClicked) {
        OnClicked(*this);
    }
}

// Grows the pool by one row when index equals its size, so new rows have to be asked for in
// ascending order; an index further out makes at() throw std::out_of_range. A null instance keeps
// its place too, so later rows stay at their index.
Ref<TaskListItemView> TaskListView::GetItemView(int index) {
    if (index == static_cast<int>(_itemViewInstances.size())) {
        _itemViewInstances.push_back(ItemViewTemplate.Instantiate<TaskListItemView>(*ItemContainer));
    }
    return _itemViewInstances.at(static_cast<std::size_t>(index));
}

void TaskListView::Setup(const std::string& taskGroupId) {
    const TaskManager& tasks = *ServiceLocator::Task;
    std::vector<int> remaining = tasks.GetAllTasksInGroup(taskGroupId);
    _shown.clear();
    while (!remaining.empty()) {
        const int first = remaining.front();
        const std::vector<int> chain = tasks.GetTaskChain(first);
        // The first task goes too: content where it is not the first dependent of the task before it would leave
        // it out of its own chain, and the walk would never end.
        std::erase_if(remaining, [&](int task) { return task == first || Contains(chain, task); });
        // The row stands for the first unfinished step, or the last one when the chain is done: of
        // chain 4, 5, 6 with 4 complete it is 5. The fallback needs a chain that is not empty.
        const auto open = std::ranges::find_if(chain, [&](int task) { return !tasks.IsTaskComplete(task); });
        _shown.push_back(open != chain.end() ? *open : chain.back());
    }
    // The sort is not stable: tasks of equal display order may come out in either order.
    std::ranges::sort(_shown, {}, [](int task) { return TaskOf(task).presentation().display_order(); });
    for (int index = 0; index < static_cast<int>(_shown.size()); ++index) {
        const Ref<TaskListItemView> item = GetItemView(index);
        if (!item) {
            continue;
        }
        item->Setup(_shown[static_cast<std::size_t>(index)]);
        item->SetActive(true);
        item->OnClicked = [list = Ref<TaskListView>(this)](TaskListItemView& clicked) {
            if (list) {
                list->OnClicked(clicked);
            }
        };
    }
    // Rows beyond those of this setup would show a chain of another world.
    for (std::size_t index = _shown.size(); index < _itemViewInstances.size(); ++index) {
        if (_itemViewInstances[index]) {
            _itemViewInstances[index]->SetActive(false);
        }
    }
}

// The row's look dates from its last Setup, so whether the task can be completed is asked again at
// the tap. The tap does not wait for the completion to end.
void TaskListView::OnClicked(TaskListItemView& listItem) {
    if (!DisableCompletingTasks && ServiceLocator::Task->CanTaskBeCompleted(listItem.TaskEtid)) {
        WrapErrors(ServiceLocator::Task->CompleteTask(listItem.TaskEtid, false));
    }
}

} // namespace glimmer
