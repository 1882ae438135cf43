#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

#include <functional>
#include <vector>

namespace glimmer {

/// One chain of tasks in the list: the step to do next, its price and how far along its chain it lies.
class TaskListItemView final : public Behaviour {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Completed{"completed"}, Active{"active"}, Locked{"locked"};
    };
    struct Tab : LayoutStates<Tab> {
        static constexpr State Complete{"complete"}, Empty{"empty"};
    };

    void Setup(int taskEtid);
    void OnClick();

    int TaskEtid = 0;
    std::function<void(TaskListItemView&)> OnClicked;

    bool Is(Look::State state) const { return StateSwitch.Is(state); }
    /// The states of its chain's tabs, in order.
    std::vector<std::string> TabStates() const;

private:
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> NameLabel{this, "nameLabel"};
    Elements<TextLabel> CostLabel{this, "costLabel"};
    Element<> CostIcon{this, "costIcon"};
    Element<> TaskIcon{this, "taskIcon"};
    Element<> TabContainer{this, "tabContainer"};
    Template TabTemplate{this, "tabTemplate"};
    Tap _button{this, "button", &TaskListItemView::OnClick};
};

/// The open step of every chain of one world's group, ordered by the tasks' display order. A tap on an affordable
/// step completes it, unless completing is switched off.
class TaskListView final : public Behaviour {
public:
    void Setup(const std::string& taskGroupId);
    Ref<TaskListItemView> GetItemView(int index);
    void OnClicked(TaskListItemView& listItem);

    bool DisableCompletingTasks = false;
    /// The tasks shown, in the order of the rows.
    const std::vector<int>& Shown() const { return _shown; }

private:
    Template ItemViewTemplate{this, "itemViewTemplate"};
    Element<> ItemContainer{this, "itemContainer"};
    std::vector<Ref<TaskListItemView>> _itemViewInstances;
    std::vector<int> _shown;
};

} // namespace glimmer
